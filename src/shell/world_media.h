// HoWorldMedia: the world's sound and video — its music state and its video manager — and
// their place in the world's life: made with the world, stepped by it, paused with the window,
// closed before everything else goes.
#pragma once

#include <memory>

#include "gameplay/subtitle.h"
#include "media/music.h"
#include "media/sound_levels.h"

class HoGame;
class HoLocalization;
class HoResourceCache;
class HoSound;
class HoScriptContext;
class KVideoManager;

class HoWorldMedia {
 public:
  HoWorldMedia(HoGame &game, HoScriptContext &context);
  ~HoWorldMedia();
  HoWorldMedia(const HoWorldMedia &) = delete;
  HoWorldMedia &operator=(const HoWorldMedia &) = delete;

  // Construction: the video manager, lent to every video with the world's error reporter.
  void start(HoResourceCache *cache);
  // The update step's first work: the videos' clocks advance 10 ms.
  void advanceVideos();
  // Near the step's end: the music's cross-fade and ducking.
  void stepMusic(const HoMusicScene &scene);
  // The options and the screen fade, as every sound is scaled by them this step.
  HoSoundLevels levels() const;
  // A voiced line that starts shows its subtitle, the text of its key (see subtitleKey), while
  // the option is on and the workbook has the key: as long as the line plays and 0.75 s
  // more, or "hud.msg.default_time" (6 s) when its length is not known.
  void startSubtitle(const HoSound *voice, HoLocalization *texts, float defaultSeconds);
  // Every sound follows the screen fade of scene changes.
  void setScreenFade(float fade) { screenFade_ = fade; }
  void pauseVideos();
  void resumeVideos();
  // Teardown, first of all: every clip and the manager, then the music.
  void close();

  HoResourceCache *cache() const { return cache_; }
  HoMusicState music;
  HoSubtitleState subtitle;

 private:
  static void reportVideo(void *data, const char *text);

  HoGame &game_;
  HoScriptContext &context_;
  HoResourceCache *cache_ = nullptr;
  float screenFade_ = 1.0f;
  std::unique_ptr<KVideoManager> videos_;
};
