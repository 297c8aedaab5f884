// HoSoundLevels: what scales every sound this step — the player's three volume options and the
// screen fade.
#pragma once

struct HoSoundLevels {
  float musicVolume = 1.0f;  // the options, 0 to 1
  float soundVolume = 1.0f;
  float voiceVolume = 1.0f;
  float screenFade = 1.0f;   // 1 when the screen is not faded
};
