// Hover sounds: gain steps, the per-step volume and restart, and replacing an element's sound.
#include "media/hover_sound.h"

#include <algorithm>

#include "media/sound.h"
#include "media/sound_play.h"

namespace {

constexpr float kGainUp = 0.01f;
constexpr float kGainDown = 0.005f;

}  // namespace

// Gain rises twice as fast as it falls: from 0, full gain takes about 100 steps up, while falling
// back from 1 takes about 200 steps.
float stepHoverGain(float gain, uint8_t target) {
  return target ? std::min(1.0f, gain + kGainUp) : std::max(0.0f, gain - kGainDown);
}

void stepHoverSound(HoSound *sound, const HoElement *element, float volume, float gain, float sceneFactor,
                    const HoSoundLevels &levels) {
  // A sound claimed by another element is left alone, so only its owner's step sets the volume or
  // restarts it.
  if (!sound || sound->hoverOwner != element) return;
  float v = volume * gain * sceneFactor;
  if (soundIsPlaying(sound)) {
    setSoundVolume(sound, v, levels);
    return;
  }
  // A stopped sound gets its volume stored on it before playSound, instead of through
  // setSoundVolume, which is used only while it plays.
  sound->volume = v;
  playSound(sound, false, false, levels);
}

HoSound *replaceHoverSound(HoSound *previous, HoSound *sound) {
  // The old sound stops first; a null new sound returns null, leaving the element with no hover
  // sound.
  if (previous) stopSound(previous);
  return sound ? chooseSound(sound) : nullptr;
}
