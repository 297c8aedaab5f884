// HoMusicState: the world's background music — the cross-fade from one music to the next, the
// music following the screen fade, and the music ducking under voices.
#pragma once

#include <cstdint>

#include "media/sound_levels.h"

class HoSound;
class HoResourceCache;

struct HoMusicState {
  HoSound *current = nullptr;    // acquired while current
  float currentVolume = 0.0f;
  uint8_t switchRequested = 0;
  uint8_t followsScreenFade = 0;
  HoSound *pending = nullptr;
  uint8_t randomSeek = 0;        // for the pending music
  float targetFactor = 1.0f;
};

// What the step needs to know of the scenes this step.
struct HoMusicScene {
  bool gameplayScene = false;       // the current scene is a gameplay scene
  bool sceneLeaving = false;        // a scene change is leaving its old scene
  bool sceneChangeRunning = false;  // a scene change is in progress
};

// The `music` command: a track other than the current one is asked for (none fades the music
// out); a given track's volume factor is kept.
void requestMusic(HoMusicState &state, HoSound *track, float volume, bool randomSeek);
// A scene's background music (null: none): asked for when it differs from the music playing
// and from the one asked for already; the music then follows the screen fade.
void requestSceneMusic(HoMusicState &state, HoSound *track, bool randomSeek);
// One update step: the looping sounds and the voices take their volumes again; the music fades
// out toward a requested switch (0.02 a step, 0.0025 when a gameplay scene is left in silence),
// the next one starts once no scene is being left, and otherwise the music moves toward its
// target (0.005 a step, 0.02 while the screen is faded), at most a fifth of the voice volume
// while a voice plays.
void stepMusic(HoMusicState &state, HoResourceCache &cache, const HoSoundLevels &levels, const HoMusicScene &scene);
// Stops and releases the current music (the world's end).
void stopMusic(HoMusicState &state, HoResourceCache &cache);
