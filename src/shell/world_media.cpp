// HoWorldMedia: the video manager's life, the music step, the sound levels.
#include "shell/world_media.h"

#include "core/numbers.h"
#include "engine/sound/sound.h"
#include "engine/video/video_manager.h"
#include "media/resource_cache.h"
#include "media/sound.h"
#include "media/video.h"
#include "script/script_context.h"
#include "shell/ho_game.h"
#include "text/localization.h"

namespace {

// The length of one update step. advanceVideos moves the videos' clocks by this much per call.
constexpr double kStepSeconds = 0.01;
constexpr double kSubtitleAfterSeconds = 0.75;
constexpr int32_t kUtf8 = 1;

// The length of the line a voice plays: its own sample's, or with variants that of the
// variant it played last.
double voiceSeconds(const HoSound *voice) {
  // A negative lastVariant means no variant has played yet, so the voice's own sample is used.
  if (voice->variants.count() > 0 && voice->lastVariant >= 0) voice = voice->variants[voice->lastVariant];
  // Zero means the length is unknown, and startSubtitle then falls back to defaultSeconds.
  return voice && voice->sound ? voice->sound->getSampleSeconds() : 0.0;
}

}  // namespace

HoWorldMedia::HoWorldMedia(HoGame &game, HoScriptContext &context) : game_(game), context_(context) {}

HoWorldMedia::~HoWorldMedia() { close(); }

void HoWorldMedia::start(HoResourceCache *cache) {
  cache_ = cache;
  videos_ = std::make_unique<KVideoManager>(1);
  HoVideoServices services;
  services.manager = videos_.get();
  services.report = &HoWorldMedia::reportVideo;
  services.reportData = this;
  // The services are set globally, so start must run before any video opens. Videos then report
  // errors through this object.
  HoVideo::setServices(services);
}

void HoWorldMedia::reportVideo(void *data, const char *text) {
  // data is the this pointer registered in start.
  static_cast<HoWorldMedia *>(data)->context_.reportError(text);
}

void HoWorldMedia::advanceVideos() {
  if (videos_) videos_->update(kStepSeconds);
}

HoSoundLevels HoWorldMedia::levels() const {
  HoSoundLevels levels;
  levels.musicVolume = game_.options.musicVolume;
  levels.soundVolume = game_.options.soundVolume;
  levels.voiceVolume = game_.options.voiceVolume;
  levels.screenFade = screenFade_;
  return levels;
}

void HoWorldMedia::startSubtitle(const HoSound *voice, HoLocalization *texts, float defaultSeconds) {
  if (!voice || !voice->voice || !texts || optionAsInteger(game_.options.subtitles) == 0) return;
  std::string key = subtitleKey(voice->loadPath);
  if (!texts->text(key.c_str(), kUtf8)) return;
  double seconds = voiceSeconds(voice);
  // For example, a 2.0 s line gives 2.75 s. An unknown length uses defaultSeconds, e.g. 6.
  seconds = seconds > 0.0 ? seconds + kSubtitleAfterSeconds : defaultSeconds;
  // The duration is passed in hundredths of a second: 2.75 s becomes 275.
  showSubtitle(subtitle, context_.intern(key.c_str()), roundToInteger(static_cast<float>(seconds * 100.0)));
}

void HoWorldMedia::stepMusic(const HoMusicScene &scene) {
  if (cache_) ::stepMusic(music, *cache_, levels(), scene);
}

void HoWorldMedia::pauseVideos() { HoVideo::pauseAll(); }

void HoWorldMedia::resumeVideos() { HoVideo::resumeAll(); }

void HoWorldMedia::close() {
  // close also runs from the destructor. Resetting videos_ keeps a second call from closing the
  // clips again, but the music is stopped again whenever cache_ is set.
  if (videos_) {
    HoVideo::closeAll();
    videos_.reset();
  }
  if (cache_) ::stopMusic(music, *cache_);
}
