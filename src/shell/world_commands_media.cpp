// HoWorldCommands: the commands sound, music, pause_all_voice and pause_sounds on the world's
// cached sounds and music state.
#include "media/music.h"
#include "media/sound_play.h"
#include "shell/world_commands.h"
#include "shell/world_media.h"

void HoWorldCommands::playSound(HoSound *sound, float volume, bool ignoreFade, bool stop) {
  if (!media_ || !media_->cache()) return;
  soundCommand(*media_->cache(), sound, volume, ignoreFade, stop, media_->levels());
}

void HoWorldCommands::playMusic(HoSound *track, float volume, bool randomSeek) {
  if (media_) requestMusic(media_->music, track, volume, randomSeek);
}

void HoWorldCommands::pauseVoices(bool pause) {
  if (media_ && media_->cache()) pauseLoadedSounds(*media_->cache(), true, pause);
}

void HoWorldCommands::pauseEffects(bool pause) {
  if (media_ && media_->cache()) pauseLoadedSounds(*media_->cache(), false, pause);
}
