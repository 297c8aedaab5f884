// Subtitles: the text of a voiced line, shown at the bottom of the screen while the line
// plays, on a dark band that keeps it readable over any picture; it fades in and out.
#pragma once

#include <cstdint>
#include <string>

class HoLocalization;
class KGraphic;
class KText;

constexpr int32_t kSubtitleFadeSteps = 25;

struct HoSubtitleState {
  const char *key = nullptr;  // the text key (kept by the caller), null when none is shown
  int32_t elapsed = 0;        // update steps
  int32_t duration = 0;       // update steps, the fades included
};

// The text key of a voice file's subtitle: "voice_" and the file's name without its folder,
// its extension and a variant's ":N" ("data/voice/door_locked.wav" gives voice_door_locked).
std::string subtitleKey(const char *voicePath);
// Shows the text of key for steps update steps (at least both fades), replacing the one shown.
void showSubtitle(HoSubtitleState &subtitle, const char *key, int32_t steps);
// One update step: the subtitle ends at its duration.
void stepSubtitle(HoSubtitleState &subtitle);
// Rises over the first fade steps, falls over the last; 0 when none is shown.
float subtitleAlpha(const HoSubtitleState &subtitle);
// The text wrapped within 760 pixels, centred, its last line ending 124 pixels above the
// screen's bottom (clear of the inventory bar and the search's list), over a band of black
// at 70 % drawn through band (a plain picture; without one the text stands alone).
void drawSubtitle(const HoSubtitleState &subtitle, KText *font, HoLocalization &texts, KGraphic *band);
