// HoVideo: a cached video (kind 4), an Ogg Theora file played by a scene element: its clip in
// the video kit, the picture that receives the frames, and the playback state the element keeps.
#pragma once

#include <cstdint>

#include "core/resource_record.h"

class KGraphic;
class KVideoClip;
class KVideoManager;
class HoTheoraVanduDataSource;

// What the world lends the videos while it lives: the kit's manager, and its error reporter
// ("Can't open video").
struct HoVideoServices {
  KVideoManager *manager = nullptr;
  void (*report)(void *data, const char *text) = nullptr;
  void *reportData = nullptr;
};

class HoVideo : public HoResource {
 public:
  static constexpr uint8_t kKind = kResourceVideo;

  HoVideo();
  ~HoVideo() override;

  // Opens the clip (paused; side-by-side alpha when the path contains "_a.ogv"); a file that
  // cannot be opened is reported and leaves the video without a clip.
  bool load(HoResourceCache &cache) override;
  void unload(HoResourceCache &cache) override;
  void releasePayload() override;
  bool hasPayload() const override { return clip != nullptr; }

  // Playback for the scene element; each does nothing without a clip.
  void start();
  void pause();
  bool isPaused() const;
  bool isDone() const;
  void setLooping(bool looping);
  // The frame due, if any, into the picture (made on first use), then dropped from the queue.
  void uploadFrame();

  // Window deactivation and activation: videos that play are paused and marked; the marked
  // ones play again (a video the player paused stays paused).
  static void pauseAll();
  static void resumeAll();
  // Set by the world when it is built. Before its manager goes, closeAll destroys every clip
  // through it and forgets the services.
  static void setServices(const HoVideoServices &services);
  static void closeAll();

  HoTheoraVanduDataSource *dataSource = nullptr;
  KVideoClip *clip = nullptr;
  bool playing = false;
  bool pausedByPauseAll = false;
  bool halted = false;  // paused by the element or by pauseAll; cleared when it plays again
  KGraphic *picture = nullptr;
  bool alphaVideo = false;

  // Every video record, for pauseAll and resumeAll.
  HoVideo *nextVideo = nullptr;
  HoVideo *previousVideo = nullptr;
};
