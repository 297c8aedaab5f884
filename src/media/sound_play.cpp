// Playing cached sounds: volumes, variants, the sound command, pausing by kind.
#include "media/sound_play.h"

#include "core/configuration.h"
#include "core/numbers.h"
#include "core/random.h"
#include "engine/files/resource.h"
#include "engine/sound/sound.h"
#include "engine/system/system.h"

namespace {

// Volumes at or below this count as silence: the sound command stops rather than plays.
constexpr float kAudible = 0.001f;

// "placeholder_sound.ignore" above 0 and a file of exactly "placeholder_sound.size" bytes.
bool isPlaceholder(HoResourceCache &cache, const HoSound *sound) {
  const HoConfiguration *config = cache.gameConfig();
  if (!config || config->getInteger("placeholder_sound.ignore", 0) <= 0) return false;
  KResourceStat stat;
  // The file is checked with stat on every sound command. If stat fails, the sound is not treated
  // as a placeholder.
  if (!KResource::stat(KSystem::makeDataPath(sound->loadPath), &stat)) return false;
  return static_cast<int64_t>(stat.size) == config->getInteger("placeholder_sound.size", 0);
}

}  // namespace

void setSoundVolume(HoSound *sound, float volume, const HoSoundLevels &levels) {
  // The unscaled volume is stored, so a later call that reapplies it scales from it again rather
  // than compounding. For example, 0.5 with an entry of 0.8, effects at 0.5 and fade 1 gives 0.2,
  // sent as 20.
  sound->volume = volume;
  float v = volume;
  if (sound->volumeEntry) v *= sound->volumeEntry->real;
  if (!sound->stream) {
    v *= sound->voice ? levels.voiceVolume : levels.soundVolume;
    if (!sound->ignoreFade) v *= levels.screenFade;
  }
  if (sound->sound) sound->sound->setVolume(roundToInteger(v * 100.0f));
}

void playSound(HoSound *sound, bool ignoreFade, bool randomSeek, const HoSoundLevels &levels) {
  if (!sound->sound) return;
  sound->ignoreFade = ignoreFade ? 1 : 0;
  // Current levels are applied before starting, so option or fade changes since the last play take
  // effect. The ignoreFade flag stays on the sound for later volume calls.
  setSoundVolume(sound, sound->volume, levels);
  if (sound->stream) {
    sound->sound->play(sound->loop != 0, randomSeek);
  } else {
    sound->sound->playSample();
  }
}

void stopSound(HoSound *sound) {
  if (!sound->sound) return;
  if (sound->stream) {
    sound->sound->stop();
  } else {
    sound->sound->stopSample();
  }
}

bool soundIsPlaying(const HoSound *sound) { return sound->sound && sound->sound->isPlaying(); }

// The first pick is random(n − 1, 0); a repeat of the last pick is drawn again.
HoSound *chooseSound(HoSound *sound) {
  int32_t n = sound->variants.count();
  if (n == 0) return sound;
  int32_t index = randomIndex(n);
  while (n > 1 && index == sound->lastVariant) index = randomIndex(n);
  sound->lastVariant = index;
  return sound->variants[index];
}

void soundCommand(HoResourceCache &cache, HoSound *requested, float volume, bool ignoreFade, bool stop,
                  const HoSoundLevels &levels) {
  HoSound *sound = chooseSound(requested);
  // The placeholder check applies to the chosen variant, not to the requested sound.
  if (!sound || isPlaceholder(cache, sound)) return;
  if (volume > kAudible) {
    if (sound->loop) {
      if (soundIsPlaying(sound)) {
        setSoundVolume(sound, volume, levels);
      } else {
        // The volume is stored first because playSound plays at the stored volume. Loop sounds
        // always play with the fade applied.
        sound->volume = volume;
        playSound(sound, false, false, levels);
      }
      // The indexOf check keeps a loop sound in the list once, however often the command repeats.
      if (cache.playingSounds.indexOf(sound) < 0) cache.playingSounds.append(sound);
    } else {
      sound->volume = volume;
      playSound(sound, ignoreFade, false, levels);
    }
    return;
  }
  // A non-loop sound below the threshold without stop is left playing.
  if (sound->loop || stop) {
    stopSound(sound);
    if (sound->loop) cache.playingSounds.remove(sound);
  }
}

void pauseLoadedSounds(HoResourceCache &cache, bool voices, bool pause) {
  forEachLoadedSound(cache, [&](HoSound *sound) {
    if ((sound->voice != 0) != voices) return;
    // Resuming calls pause(false) on every matching loaded sound. Pausing touches only those that
    // are playing.
    if (!pause) {
      sound->sound->pause(false);
    } else if (sound->sound->isPlaying()) {
      sound->sound->pause(true);
    }
  });
}

void stopLoopingSounds(HoResourceCache &cache) {
  for (HoSound *sound : cache.playingSounds) stopSound(sound);
  cache.playingSounds.clear();
}
