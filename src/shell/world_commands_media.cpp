// HoWorldCommands: the commands sound, music, pause_all_voice and pause_sounds on the world's
// cached sounds and music state; a voiced line starts its subtitle.
#include "core/configuration.h"
#include "media/music.h"
#include "media/sound.h"
#include "media/sound_play.h"
#include "script/script_context.h"
#include "shell/world_commands.h"
#include "shell/world_media.h"

namespace {

// The sound command plays at volumes above this; lower ones stop a sound.
constexpr float kSilent = 0.001f;

}  // namespace

void HoWorldCommands::playSound(HoSound *sound, float volume, bool ignoreFade, bool stop) {
  if (!media_ || !media_->cache()) return;
  soundCommand(*media_->cache(), sound, volume, ignoreFade, stop, media_->levels());
  if (sound && sound->voice && volume > kSilent) {
    float seconds = context_.gameConfig ? context_.gameConfig->getReal("hud.msg.default_time", 6.0f) : 6.0f;
    media_->startSubtitle(sound, localization_, seconds);
  }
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
