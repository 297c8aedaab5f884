// The video kit on the virtual clock: a clip made by lumenfall-theora decoded frame by frame
// against its source pictures, frames due on the timer, late frames dropped, loops, side-by-side
// alpha, a clip's sound heard through the mixer, and damaged files.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <chrono>
#include <memory>
#include <thread>

#include "engine/sound/sound.h"
#include "engine/system/system.h"
#include "engine/video/ogg_decoder.h"
#include "engine/video/video_clip.h"
#include "engine/video/video_data_source.h"
#include "engine/video/video_manager.h"
#include "engine/video/video_test_support.h"

namespace {

using video_test::loadPicture;
using video_test::meanDifference;
using video_test::readFixture;

std::string frameName(int i) {
  char name[64];
  snprintf(name, sizeof name, "frames/frame_%02d.png", i);
  return name;
}

// Every picture of the clip comes back close to the picture it was made from, and closer to
// it than to any other picture of the clip.
TEST(OggDecoder, PicturesMatchTheirSources) {
  std::vector<uint8_t> file = readFixture("bars_silent.ogv");
  KVideoMemorySource source(file.data(), file.size());
  KOggDecoder decoder;
  std::string error;
  ASSERT_TRUE(decoder.open(&source, KOggStream::kPictures, error)) << error;
  EXPECT_EQ(decoder.width(), 72);
  EXPECT_EQ(decoder.height(), 40);
  EXPECT_DOUBLE_EQ(decoder.framesPerSecond(), 10.0);
  EXPECT_EQ(decoder.soundChannels(), 0);
  std::vector<KImage> sources(12);
  for (int i = 0; i < 12; i++) ASSERT_TRUE(loadPicture(frameName(i), sources[i]));
  std::vector<uint32_t> pixels(72 * 40);
  for (int i = 0; i < 12; i++) {
    KYuvPlanes planes;
    int32_t x0, y0;
    int64_t number;
    ASSERT_TRUE(decoder.decodeFrame(planes, x0, y0, number)) << i;
    EXPECT_EQ(number, i);
    convertYuvToPixels(planes, x0, y0, 72, 40, pixels.data(), 72);
    double own = meanDifference(pixels.data(), sources[i], false);
    EXPECT_LT(own, 4.0) << i;
    for (int j = 0; j < 12; j++) {
      if (j != i) {
        EXPECT_LT(own, meanDifference(pixels.data(), sources[j], false)) << i << " against " << j;
      }
    }
  }
  KYuvPlanes planes;
  int32_t x0, y0;
  int64_t number;
  EXPECT_FALSE(decoder.decodeFrame(planes, x0, y0, number));
  EXPECT_TRUE(decoder.ended());
  EXPECT_DOUBLE_EQ(decoder.passSeconds(), 1.2);
}

class VirtualClockClip : public testing::Test {
 protected:
  void SetUp() override {
    KVideoManager::setVirtualClock(true);
    KSound::setOutput(KSoundOutput::kVirtualClock);
    KSystem::setDialogsEnabled(false);
    manager_ = std::make_unique<KVideoManager>();
  }
  void TearDown() override {
    if (clip_) manager_->destroyClip(clip_);
    manager_.reset();
    KSound::shutdown();
    KVideoManager::setVirtualClock(false);
  }
  KVideoClip *open(const char *name, int32_t mode = K_VIDEO_OUTPUT_RGB) {
    file_ = readFixture(name);
    source_ = std::make_unique<KVideoMemorySource>(file_.data(), file_.size());
    clip_ = manager_->createClip(source_.get(), mode);
    return clip_;
  }
  // One 10 ms update step: the timer, then the frame due (popped); its number or -1.
  int64_t step() {
    manager_->update(0.01);
    KVideoFrame *frame = clip_->getNextFrame();
    if (!frame) return -1;
    int64_t number = frame->number;
    clip_->popFrame();
    return number;
  }

  std::unique_ptr<KVideoManager> manager_;
  std::vector<uint8_t> file_;
  std::unique_ptr<KVideoMemorySource> source_;
  KVideoClip *clip_ = nullptr;
};

// Frame n is shown in the step whose timer reaches n / 10 s; the clip is done after the last.
TEST_F(VirtualClockClip, FramesComeDueOnTheTimer) {
  ASSERT_NE(open("bars_silent.ogv"), nullptr);
  EXPECT_EQ(clip_->getWidth(), 72);
  EXPECT_TRUE(clip_->getTimer()->isPaused());
  clip_->getTimer()->play();
  std::vector<int> stepOf(12, -1);
  for (int s = 1; s <= 130; s++) {
    int64_t number = step();
    if (number >= 0) stepOf[number] = s;
  }
  for (int n = 0; n < 12; n++) EXPECT_EQ(stepOf[n], n == 0 ? 1 : 10 * n) << n;
  EXPECT_TRUE(clip_->isDone());
  EXPECT_EQ(clip_->getDroppedFrames(), 0);
}

// With the timer far ahead of the queue, frames more than 0.1 s late are skipped and counted.
TEST_F(VirtualClockClip, LateFramesAreDropped) {
  ASSERT_NE(open("bars_silent.ogv"), nullptr);
  clip_->getTimer()->play();
  manager_->update(0.55);
  KVideoFrame *frame = clip_->getNextFrame();
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->number, 5);  // 0.5 s: 0.05 s late, shown
  EXPECT_EQ(clip_->getDroppedFrames(), 5);
}

// A looping clip starts over after its last frame, its frames' times going on from there.
TEST_F(VirtualClockClip, LoopsStartOver) {
  ASSERT_NE(open("bars_silent.ogv"), nullptr);
  clip_->setLooping(true);
  clip_->getTimer()->play();
  std::vector<int64_t> shown;
  double lastTime = -1;
  for (int s = 1; s <= 300; s++) {
    manager_->update(0.01);
    if (KVideoFrame *frame = clip_->getNextFrame()) {
      EXPECT_GT(frame->time, lastTime);
      lastTime = frame->time;
      shown.push_back(frame->number);
      clip_->popFrame();
    }
  }
  ASSERT_EQ(shown.size(), 31u);  // 0 to 3 s at 10 frames a second
  for (size_t i = 0; i < shown.size(); i++) EXPECT_EQ(shown[i], static_cast<int64_t>(i % 12)) << i;
  EXPECT_FALSE(clip_->isDone());
  EXPECT_EQ(clip_->getDroppedFrames(), 0);
}

// An "_a" video gives pictures half its width whose alpha comes from the right half; switching
// the mode after decoding began still gives every frame in the new mode.
TEST_F(VirtualClockClip, SideBySideAlpha) {
  ASSERT_NE(open("disc_a.ogv"), nullptr);
  clip_->getTimer()->play();
  manager_->update(0.01);
  ASSERT_NE(clip_->getNextFrame(), nullptr);  // decoded in mode 1
  clip_->setOutputMode(K_VIDEO_OUTPUT_SIDE_ALPHA);
  for (int i = 0; i < 6; i++) {
    KVideoFrame *frame = clip_->getNextFrame();
    ASSERT_NE(frame, nullptr) << i;
    ASSERT_EQ(frame->width, 32);
    ASSERT_EQ(frame->height, 24);
    EXPECT_EQ(frame->number, i);
    KImage source;
    char name[64];
    snprintf(name, sizeof name, "alpha_frames/alpha_%02d.png", i);
    ASSERT_TRUE(loadPicture(name, source));
    // Alpha everywhere, colour where the picture is opaque.
    double alphaError = 0;
    for (int p = 0; p < 32 * 24; p++) alphaError += std::abs(int(frame->pixels[p] >> 24) - int(source.pixels[p] >> 24));
    EXPECT_LT(alphaError / (32 * 24), 4.0) << i;
    EXPECT_LT(meanDifference(frame->getBuffer(), source, false, 250), 6.0) << i;
    clip_->popFrame();
    manager_->update(0.1);
  }
}

// The clip's sound reaches the mixer at the output rate, and the timer keeps with it.
TEST_F(VirtualClockClip, SoundPlaysWithThePictures) {
  std::string capture = testing::TempDir() + "clip_sound.wav";
  KSound::setOutput(KSoundOutput::kVirtualClock, capture.c_str());
  ASSERT_NE(open("bars.ogv"), nullptr);
  ASSERT_TRUE(clip_->hasAudio());
  clip_->getTimer()->play();
  int shown = 0;
  for (int s = 1; s <= 140; s++) {
    if (step() >= 0) shown++;
    KSound::advanceVirtualClock(10);
    double heard = 0.01 * s;
    if (s < 110) {
      EXPECT_NEAR(clip_->getTimer()->getTime(), heard, 0.02) << s;
    }
  }
  EXPECT_EQ(shown, 12);
  EXPECT_TRUE(clip_->isDone());

  // 1.2 s of the 440 Hz tone at half scale from the first step on, then silence.
  KSound::endVirtualOutput();
  std::vector<uint8_t> wav = video_test::readFile(capture);
  ASSERT_GT(wav.size(), 44u);
  std::vector<double> left((wav.size() - 44) / 4);
  for (size_t i = 0; i < left.size(); i++) left[i] = static_cast<int16_t>(wav[44 + 4 * i] | wav[45 + 4 * i] << 8);
  auto tone = [&](size_t from, size_t to) {
    double w = 2 * M_PI * 440 / 44100, c = 2 * std::cos(w), s1 = 0, s2 = 0;
    for (size_t i = from; i < to; i++) {
      double s0 = left[i] + c * s1 - s2;
      s2 = s1;
      s1 = s0;
    }
    return 2 * std::sqrt(s1 * s1 + s2 * s2 - c * s1 * s2) / static_cast<double>(to - from);
  };
  EXPECT_NEAR(tone(2000, 50000), 16384 * 0.986, 800);
  EXPECT_LT(tone(54000, 60000), 50);
  EXPECT_EQ(std::remove(capture.c_str()), 0);
}

// A loop lasts as long as the longer of the pictures (1.2 s) and the sound: the next pass's
// first frame and its sound start together, with silence after a shorter sound.
TEST_F(VirtualClockClip, LoopsKeepPicturesAndSoundTogether) {
  const struct {
    const char *file;
    double pass;
    double soundSeconds;
  } cases[] = {{"bars_short_sound.ogv", 1.2, 0.7}, {"bars_long_sound.ogv", 1.5, 1.5}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.file);
    std::string capture = testing::TempDir() + "loop_sound.wav";
    KSound::setOutput(KSoundOutput::kVirtualClock, capture.c_str());
    ASSERT_NE(open(c.file), nullptr);
    clip_->setLooping(true);
    clip_->getTimer()->play();
    std::vector<double> firstFrames;
    for (int s = 1; s <= 330; s++) {
      manager_->update(0.01);
      if (KVideoFrame *frame = clip_->getNextFrame()) {
        if (frame->number == 0) firstFrames.push_back(frame->time);
        clip_->popFrame();
      }
      KSound::advanceVirtualClock(10);
    }
    ASSERT_EQ(firstFrames.size(), 3u);
    EXPECT_NEAR(firstFrames[1], c.pass, 1e-9);
    EXPECT_NEAR(firstFrames[2], 2 * c.pass, 1e-9);
    EXPECT_EQ(clip_->getDroppedFrames(), 0);

    // The sound: each pass's tone begins at the pass's start (the first step mixes from 0).
    manager_->destroyClip(clip_);
    clip_ = nullptr;
    KSound::endVirtualOutput();
    std::vector<uint8_t> wav = video_test::readFile(capture);
    ASSERT_GT(wav.size(), 44u);
    std::vector<double> left((wav.size() - 44) / 4);
    for (size_t i = 0; i < left.size(); i++) left[i] = static_cast<int16_t>(wav[44 + 4 * i] | wav[45 + 4 * i] << 8);
    auto loud = [&](double from, double to) {
      double sum = 0;
      size_t a = static_cast<size_t>(from * 44100), b = static_cast<size_t>(to * 44100);
      for (size_t i = a; i < b; i++) sum += left[i] * left[i];
      return std::sqrt(sum / static_cast<double>(b - a));
    };
    for (int pass = 0; pass < 2; pass++) {
      double start = pass * c.pass;
      EXPECT_GT(loud(start + 0.01, start + c.soundSeconds - 0.05), 8000) << pass;
      if (c.soundSeconds < c.pass) {
        EXPECT_LT(loud(start + c.soundSeconds + 0.05, start + c.pass - 0.01), 100) << pass;
      }
    }
    EXPECT_EQ(std::remove(capture.c_str()), 0);
  }
}

TEST_F(VirtualClockClip, DamagedFiles) {
  const struct {
    const char *file;
    const char *line;
  } refused[] = {
      {"malformed/not_ogg.ogv", "Video: memory: no Theora stream, ERROR"},
      {"malformed/sound_only.ogv", "Video: memory: no Theora stream, ERROR"},
      {"malformed/headers_cut.ogv", "Video: memory: the file ends in its headers, ERROR"},
      {"malformed/huge_picture.ogv", "Video: memory: picture of 4864x3200 pixels is too large, ERROR"},
  };
  for (const auto &c : refused) {
    KSystem::clearMemoryLog();
    EXPECT_EQ(open(c.file), nullptr) << c.file;
    std::string log = KSystem::getMemoryLog();
    EXPECT_NE(log.find("Creating video from data source: memory"), std::string::npos) << log;
    EXPECT_NE(log.find(c.line), std::string::npos) << log;
  }
  // Garbage inside the pictures' data: the clip plays to its end without crashing.
  ASSERT_NE(open("malformed/data_damaged.ogv"), nullptr);
  clip_->getTimer()->play();
  for (int s = 0; s < 200 && !clip_->isDone(); s++) {
    step();
    KSound::advanceVirtualClock(10);
  }
  EXPECT_TRUE(clip_->isDone());
}

}  // namespace

namespace {

// Without the virtual clock the worker thread decodes ahead: every frame turns up, in order,
// while the timer is moved on one frame at a time, and the sound is fed as it plays.
TEST(VideoWorker, DecodesAhead) {
  KVideoManager::setVirtualClock(false);
  KSound::setOutput(KSoundOutput::kVirtualClock);
  KVideoManager manager;
  std::vector<uint8_t> file = readFixture("bars.ogv");
  KVideoMemorySource source(file.data(), file.size());
  KVideoClip *clip = manager.createClip(&source, K_VIDEO_OUTPUT_RGB, 4);
  ASSERT_NE(clip, nullptr);
  clip->getTimer()->play();
  for (int n = 0; n < 12; n++) {
    KVideoFrame *frame = nullptr;
    for (int wait = 0; wait < 2000 && !frame; wait++) {
      frame = clip->getNextFrame();
      if (!frame) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_NE(frame, nullptr) << n;
    EXPECT_EQ(frame->number, n);
    clip->popFrame();
    // The sound first, so that the timer and what was heard agree and no frame is late.
    KSound::advanceVirtualClock(100);
    manager.update(0.1);
  }
  EXPECT_EQ(clip->getDroppedFrames(), 0);
  for (int wait = 0; wait < 2000 && !clip->isDone(); wait++) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_TRUE(clip->isDone());
  manager.destroyClip(clip);
  KSound::shutdown();
}

}  // namespace
