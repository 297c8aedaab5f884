// HoVideo: the clip opened and closed through the world's video manager, frames into the
// picture, and the process-wide pause and resume.
#include "media/video.h"

#include <cstring>

#include "engine/render/graphic.h"
#include "engine/video/video_clip.h"
#include "engine/video/video_manager.h"
#include "media/video_data_source.h"

namespace {

HoVideoServices gServices;
HoVideo *gFirstVideo = nullptr;

}  // namespace

void HoVideo::setServices(const HoVideoServices &services) { gServices = services; }

void HoVideo::closeAll() {
  for (HoVideo *video = gFirstVideo; video; video = video->nextVideo) video->releasePayload();
  gServices = HoVideoServices{};
}

HoVideo::HoVideo() {
  kind = kKind;
  nextVideo = gFirstVideo;
  if (gFirstVideo) gFirstVideo->previousVideo = this;
  gFirstVideo = this;
}

HoVideo::~HoVideo() {
  releasePayload();
  delete picture;
  if (previousVideo) previousVideo->nextVideo = nextVideo;
  if (nextVideo) nextVideo->previousVideo = previousVideo;
  if (gFirstVideo == this) gFirstVideo = nextVideo;
}

bool HoVideo::load(HoResourceCache &) {
  if (clip) return true;
  // A data source left behind when createClip failed on an earlier load is deleted here before a
  // new one is made.
  delete dataSource;
  dataSource = new HoTheoraVanduDataSource(loadPath);
  // The file is opened before the manager is checked. Either failure drops the source and reports
  // through the lent reporter, but only while one is set, so after closeAll a failed load stays
  // silent.
  if (!dataSource->open() || !gServices.manager) {
    delete dataSource;
    dataSource = nullptr;
    if (gServices.report) gServices.report(gServices.reportData, "Can't open video");
    return false;
  }
  clip = gServices.manager->createClip(dataSource, K_VIDEO_OUTPUT_RGB);
  // On this path the open data source is kept; the next load or releasePayload deletes it.
  if (!clip) return false;  // the kit said why
  // strstr matches anywhere in the path, so "intro_a.ogv" and "x/intro_a.ogv.bak" both select
  // side-by-side alpha.
  alphaVideo = loadPath && strstr(loadPath, "_a.ogv") != nullptr;
  if (alphaVideo) clip->setOutputMode(K_VIDEO_OUTPUT_SIDE_ALPHA);
  // A new clip starts paused with every flag cleared; only start() sets its timer running.
  clip->getTimer()->pause();
  playing = halted = pausedByPauseAll = false;
  return true;
}

void HoVideo::unload(HoResourceCache &) { releasePayload(); }

void HoVideo::releasePayload() {
  // Without a manager the clip pointer is only dropped and the kit is not asked to destroy it;
  // closeAll relies on running this before it clears the services.
  if (clip && gServices.manager) gServices.manager->destroyClip(clip);
  clip = nullptr;
  delete dataSource;
  dataSource = nullptr;
  playing = pausedByPauseAll = halted = false;
}

void HoVideo::start() {
  if (!clip) return;
  clip->getTimer()->play();
  playing = true;
  halted = false;
}

void HoVideo::pause() {
  if (!clip) return;
  clip->getTimer()->pause();
  playing = false;
  halted = true;
}

bool HoVideo::isPaused() const { return !clip || clip->getTimer()->isPaused(); }

bool HoVideo::isDone() const { return !clip || clip->isDone(); }

void HoVideo::setLooping(bool looping) {
  if (clip) clip->setLooping(looping);
}

void HoVideo::uploadFrame() {
  if (!clip) return;
  KVideoFrame *frame = clip->getNextFrame();
  if (!frame) return;
  if (!picture) picture = KGraphic::create();
  if (picture) picture->loadFromPixels(frame->getBuffer(), frame->width, frame->height, true, alphaVideo);
  // The frame leaves the queue only after it has been copied into the picture. Without a picture
  // it is still dropped, so the next call gets the following frame.
  clip->popFrame();
}

void HoVideo::pauseAll() {
  for (HoVideo *video = gFirstVideo; video; video = video->nextVideo) {
    // A video the element paused has playing false and is skipped, so it is never marked and
    // resumeAll leaves it paused.
    if (!video->clip || !video->playing || video->isPaused() || video->isDone()) continue;
    video->pause();
    // The mark is set after pause(), which clears playing and sets halted.
    video->pausedByPauseAll = true;
  }
}

void HoVideo::resumeAll() {
  for (HoVideo *video = gFirstVideo; video; video = video->nextVideo) {
    if (!video->pausedByPauseAll) continue;
    video->pausedByPauseAll = false;
    // A marked video the element started again in the meantime, or one that has finished, is only
    // unmarked.
    if (!video->playing && !video->isDone()) video->start();
  }
}
