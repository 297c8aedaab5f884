// The music state's requests and its step: cross-fade, fade following and voice ducking.
#include "media/music.h"

#include <algorithm>

#include "engine/sound/sound.h"
#include "media/resource_cache.h"
#include "media/sound.h"
#include "media/sound_play.h"

namespace {

constexpr float kSwitchStep = 0.02f;        // fading out for a switch
constexpr float kSilentLeaveStep = 0.0025f;  // fading out of a gameplay scene into no music
constexpr float kRiseStep = 0.005f;          // toward the target, screen not faded
constexpr float kFadedStep = 0.02f;          // toward the target while the screen fades
constexpr float kDucking = 0.2f;             // share of the voice volume the music keeps
constexpr float kStopLevel = 0.01f;
constexpr float kStartVolume = 0.001f;

// Every looping sound and every loaded voice take their volumes again (the options and the
// screen fade may have changed); true when a voice is playing (ignored below 0.01 voice volume).
bool refreshVolumes(HoResourceCache &cache, const HoSoundLevels &levels) {
  for (HoSound *sound : cache.playingSounds) setSoundVolume(sound, sound->volume, levels);
  bool voicePlaying = false;
  forEachLoadedSound(cache, [&](HoSound *sound) {
    if (!sound->voice) return;
    setSoundVolume(sound, sound->volume, levels);
    if (sound->sound->isPlaying()) voicePlaying = true;
  });
  return voicePlaying && levels.voiceVolume >= 0.01f;
}

void switchMusic(HoMusicState &state, HoResourceCache &cache, const HoSoundLevels &levels, const HoMusicScene &scene) {
  if (state.current) {
    float step = !state.pending && scene.gameplayScene ? kSilentLeaveStep : kSwitchStep;
    state.currentVolume = std::max(0.0f, state.currentVolume - step);
    if (state.currentVolume > kStopLevel) {
      setSoundVolume(state.current, state.currentVolume, levels);
    } else {
      stopMusic(state, cache);
    }
  }
  if (state.current || scene.sceneLeaving) return;
  state.current = state.pending;
  state.switchRequested = 0;
  state.currentVolume = 0.0f;
  if (HoSound *music = state.current) {
    cache.acquire(music);
    music->volume = kStartVolume;
    playSound(music, !music->loop, state.randomSeek != 0, levels);
  }
  state.pending = nullptr;
  state.randomSeek = 0;
}

void followTarget(HoMusicState &state, const HoSoundLevels &levels, const HoMusicScene &scene, bool voicePlaying) {
  float target = levels.musicVolume * state.targetFactor;
  if (state.followsScreenFade) target *= levels.screenFade;
  if (voicePlaying) target = std::min(target, levels.voiceVolume * kDucking);
  float step = levels.screenFade == 1.0f ? kRiseStep : kFadedStep;
  bool reached = state.currentVolume == target;
  if (state.currentVolume < target) {
    state.currentVolume = std::min(target, state.currentVolume + step);
  } else {
    state.currentVolume = std::max(target, state.currentVolume - step);
  }
  setSoundVolume(state.current, state.currentVolume, levels);
  if (reached && !scene.sceneChangeRunning) state.followsScreenFade = 0;
}

}  // namespace

void requestMusic(HoMusicState &state, HoSound *track, float volume, bool randomSeek) {
  if (track != state.current) {
    state.switchRequested = 1;
    state.pending = track;
    state.randomSeek = randomSeek ? 1 : 0;
  }
  if (track) state.targetFactor = volume;
}

void requestSceneMusic(HoMusicState &state, HoSound *track, bool randomSeek) {
  if (track == state.current || (state.switchRequested && track == state.pending)) return;
  state.switchRequested = 1;
  state.pending = track;
  state.randomSeek = randomSeek ? 1 : 0;
  if (track) state.followsScreenFade = 1;
}

void stepMusic(HoMusicState &state, HoResourceCache &cache, const HoSoundLevels &levels, const HoMusicScene &scene) {
  bool voicePlaying = refreshVolumes(cache, levels);
  if (state.switchRequested) {
    switchMusic(state, cache, levels, scene);
  } else if (state.current) {
    followTarget(state, levels, scene, voicePlaying);
  }
}

void stopMusic(HoMusicState &state, HoResourceCache &cache) {
  if (!state.current) return;
  stopSound(state.current);
  cache.release(state.current);
  state.current = nullptr;
}
