// Cached videos: opening through the resource layer (folder or archive), a video that starts
// paused, frames into the picture, an alpha video composed over a background in a screenshot,
// pause-all and resume-all, and a missing file.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/name_table.h"
#include "engine/files/resource.h"
#include "engine/render/graphic.h"
#include "engine/render/render_device.h"
#include "engine/sound/sound.h"
#include "engine/system/system.h"
#include "engine/video/video_clip.h"
#include "engine/video/video_manager.h"
#include "engine/render/render_test_support.h"
#include "media/resource_cache.h"
#include "media/video.h"

namespace {

std::vector<std::string> reported;

void report(void *, const char *text) { reported.push_back(text); }

class VideoRecord : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(render_test::openDevice());
    previousDataPath_ = KSystem::getDataPath();
    KSystem::setDataPath(LUMENFALL_FIXTURES);
    KSystem::setDialogsEnabled(false);
    KSound::setOutput(KSoundOutput::kVirtualClock);
    KVideoManager::setVirtualClock(true);
    manager_ = std::make_unique<KVideoManager>();
    HoVideoServices services;
    services.manager = manager_.get();
    services.report = &report;
    HoVideo::setServices(services);
    cache_ = std::make_unique<HoResourceCache>(names_);
    reported.clear();
  }
  void TearDown() override {
    HoVideo::closeAll();
    manager_.reset();
    cache_.reset();
    KSound::shutdown();
    KVideoManager::setVirtualClock(false);
    KResource::removeAllArchives();
    KSystem::setDataPath(previousDataPath_.c_str());
  }
  HoVideo *acquired(const char *path) {
    HoVideo *video = cache_->getVideo(path);
    cache_->acquire(video);
    return video;
  }
  // Update steps of the element's playing video: the timer, then the frame due.
  void play(HoVideo *video, int steps) {
    for (int s = 0; s < steps; s++) {
      manager_->update(0.01);
      video->uploadFrame();
      KSound::advanceVirtualClock(10);
    }
  }

  HoNameTable names_;
  std::unique_ptr<HoResourceCache> cache_;
  std::unique_ptr<KVideoManager> manager_;
  std::string previousDataPath_;
};

// A freshly loaded video waits, paused; started, its frames reach the picture.
TEST_F(VideoRecord, StartsPausedThenPlays) {
  HoVideo *video = acquired("video/bars.ogv");
  ASSERT_NE(video->clip, nullptr);
  EXPECT_TRUE(video->isPaused());
  EXPECT_FALSE(video->playing);
  EXPECT_FALSE(video->alphaVideo);
  EXPECT_EQ(video->picture, nullptr);
  video->start();
  play(video, 5);
  ASSERT_NE(video->picture, nullptr);
  EXPECT_EQ(video->picture->getWidth(), 72);
  EXPECT_EQ(video->picture->getHeight(), 40);
  play(video, 130);
  EXPECT_TRUE(video->isDone());
  cache_->release(video);
  EXPECT_EQ(video->clip, nullptr);
}

// A missing file is reported to the world and leaves a video that does nothing. (The cache
// does not even try while the file is missing: its time and size match the unknown ones.)
TEST_F(VideoRecord, MissingFile) {
  HoVideo *video = acquired("video/missing.ogv");
  EXPECT_TRUE(reported.empty());
  EXPECT_FALSE(video->load(*cache_));
  EXPECT_EQ(video->clip, nullptr);
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_EQ(reported[0], "Can't open video");
  video->start();
  video->uploadFrame();
  EXPECT_FALSE(video->playing);
  EXPECT_TRUE(video->isDone());
  EXPECT_EQ(video->picture, nullptr);
}

// After pause-all and resume-all a video the player paused stays paused; the others play on.
TEST_F(VideoRecord, PauseAllKeepsThePlayersPause) {
  HoVideo *running = acquired("video/bars.ogv");
  HoVideo *held = acquired("video/bars_silent.ogv");
  running->start();
  held->start();
  play(running, 3);
  held->pause();
  HoVideo::pauseAll();
  EXPECT_TRUE(running->isPaused());
  EXPECT_TRUE(running->halted && running->pausedByPauseAll);
  EXPECT_FALSE(held->pausedByPauseAll);
  HoVideo::resumeAll();
  EXPECT_FALSE(running->isPaused());
  EXPECT_TRUE(running->playing);
  EXPECT_FALSE(running->halted);
  EXPECT_TRUE(held->isPaused());
  EXPECT_TRUE(held->halted);
}

// An "_a.ogv" video inside the archive gives a picture of half the frame width whose alpha
// lets the background through: drawn over a grey background, the transparent corner stays
// grey, the opaque disc is orange, and the half-transparent band is a mix of the two.
TEST_F(VideoRecord, AlphaVideoFromTheArchiveComposed) {
  ASSERT_EQ(KResource::addArchive((std::string(LUMENFALL_FIXTURES) + "/video/data.pak").c_str()), K_RES_OK);
  KSystem::setDataPath("/nonexistent");  // only the archive holds it
  HoVideo *video = acquired("data/movies/disc_a.ogv");
  ASSERT_NE(video->clip, nullptr);
  EXPECT_TRUE(video->alphaVideo);
  video->start();
  play(video, 1);
  ASSERT_NE(video->picture, nullptr);
  EXPECT_EQ(video->picture->getWidth(), 32);
  EXPECT_EQ(video->picture->getHeight(), 24);

  render_test::newFrame(0.5f, 0.5f, 0.5f);
  video->picture->setBlendMode(1);
  // Four times the size at (100, 100): picture pixel (x, y) covers (100 + 4x ... + 3, ...).
  video->picture->drawRegionStretchedFx(0, 0, 32, 24, 100, 100, 228, 196, 1.0f, 0, false, false, 0, 0);
  KImage frame = render_test::captureFrame();
  auto at = [&](int x, int y) { return render_test::pixelAt(frame, 100 + 4 * x + 2, 100 + 4 * y + 2); };
  EXPECT_TRUE(render_test::near(at(30, 20), render_test::argb(255, 128, 128, 128), 6)) << render_test::hex(at(30, 20));
  EXPECT_TRUE(render_test::near(at(8, 12), render_test::argb(255, 255, 128, 32), 8)) << render_test::hex(at(8, 12));
  // The band: #2040ff at alpha 0xa0 (0.63) over grey.
  uint32_t band = at(28, 2);
  EXPECT_TRUE(render_test::near(band, render_test::argb(255, 67, 88, 208), 12)) << render_test::hex(band);
  EXPECT_TRUE(render_test::near(render_test::pixelAt(frame, 300, 300), render_test::argb(255, 128, 128, 128), 2));
}

}  // namespace
