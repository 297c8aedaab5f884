// Playing cached sounds: volume rules, variants, and the media side of the commands `sound`,
// `pause_all_voice` and `pause_sounds`.
#pragma once

#include <cstdint>

#include "media/resource_cache.h"
#include "media/sound.h"
#include "media/sound_levels.h"

// Stored volume := volume; the KSound plays at volume × the file's entry in
// "data/sounds/volumes.cfg", and a sample (not a stream) also × the voice or effects option
// and, unless it ignores the fade, × the screen fade; as a whole number from 0 to 100.
void setSoundVolume(HoSound *sound, float volume, const HoSoundLevels &levels);
// Starts a stream (looping by its name) or the next buffer of a sample at the stored volume.
void playSound(HoSound *sound, bool ignoreFade, bool randomSeek, const HoSoundLevels &levels);
void stopSound(HoSound *sound);
bool soundIsPlaying(const HoSound *sound);
// A sound with variants gives one of them at random, never the one it gave last (unless it
// has only one); any other sound gives itself.
HoSound *chooseSound(HoSound *sound);

// The `sound` command: a volume above 0.001 plays the sound (a loop sound that plays already
// only takes the volume, and loop sounds join the playing-sounds list); a lower one stops a
// loop sound, or any sound when stop is set. With "placeholder_sound.ignore" above 0, a sound
// whose file has exactly "placeholder_sound.size" bytes does nothing.
void soundCommand(HoResourceCache &cache, HoSound *sound, float volume, bool ignoreFade, bool stop,
                  const HoSoundLevels &levels);
// `pause_all_voice` (voices) and `pause_sounds` (the others): pauses every loaded one that is
// playing, or resumes every loaded one.
void pauseLoadedSounds(HoResourceCache &cache, bool voices, bool pause);
// Every sound of the playing-sounds list is stopped and the list emptied.
void stopLoopingSounds(HoResourceCache &cache);

// Calls visit for every cached sound that holds a KSound, in creation order.
template <typename Visit>
void forEachLoadedSound(HoResourceCache &cache, Visit visit) {
  for (HoResource *record = cache.first(); record; record = record->listLink) {
    if (record->kind != HoSound::kKind) continue;
    auto *sound = static_cast<HoSound *>(record);
    if (sound->sound) visit(sound);
  }
}
