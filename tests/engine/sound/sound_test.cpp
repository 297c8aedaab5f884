// KSound on the virtual clock, heard through the capture: samples at their time and volume,
// overlapping buffers, streams that end or loop, pausing, pause-all, callback streams; and
// the device paths (unavailable, SDL's dummy driver) with their log lines.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "engine/sound/sound.h"
#include "engine/sound/sound_test_support.h"
#include "engine/sound/volume_table.h"
#include "engine/sound/wav_reader.h"
#include "engine/system/system.h"

namespace {

using sound_test::channel;
using sound_test::fixturePath;
using sound_test::toneAmplitude;

constexpr uint32_t kRate = 44100;
constexpr uint32_t kFramesPerMs = 44;  // 44.1; whole 10 ms steps give 441 frames

class VirtualClock : public testing::Test {
 protected:
  void SetUp() override {
    capture_ = temp_.path() + "/mix.wav";
    KSound::setOutput(KSoundOutput::kVirtualClock, capture_.c_str());
    KSystem::setDialogsEnabled(false);
  }
  void TearDown() override {
    KSound::shutdown();
    KSound::setOutput(KSoundOutput::kDevice);
  }
  // Runs the virtual clock in 10 ms frames, like the headless frame loop.
  static void advance(int milliseconds) {
    for (int t = 0; t < milliseconds; t += 10) KSound::advanceVirtualClock(10);
  }
  std::vector<int16_t> captured() {
    KSound::endVirtualOutput();
    return sound_test::readCapture(capture_);
  }
  static size_t frameOf(int milliseconds) { return static_cast<size_t>(milliseconds) * 441 / 10; }
  // First and one past the last frame of left channel with a sample beyond threshold.
  static std::pair<size_t, size_t> sounding(const std::vector<double> &left, double threshold = 1.0) {
    size_t first = left.size(), last = 0;
    for (size_t i = 0; i < left.size(); i++) {
      if (std::fabs(left[i]) >= threshold) {
        first = std::min(first, i);
        last = i + 1;
      }
    }
    return {first, last};
  }

  sound_test::TempFolder temp_;
  std::string capture_;
};

int16_t scaled(int16_t sample, float gain) {
  float v = sample * gain;
  return static_cast<int16_t>(static_cast<int32_t>(v + (v >= 0 ? 0.5f : -0.5f)));
}

// The sample starts in the frame it is played, sample for sample at the volume table's gain,
// and stops at its end.
TEST_F(VirtualClock, SampleAtItsTimeAndVolume) {
  std::vector<uint8_t> file = sound_test::readFixture("sine440_s16_stereo_44k.wav");
  KPcmFormat format;
  std::vector<uint8_t> pcm;
  std::string error, warning;
  ASSERT_TRUE(readWav(file.data(), file.size(), format, pcm, error, warning));
  std::vector<int16_t> source(pcm.size() / 2);
  memcpy(source.data(), pcm.data(), pcm.size());

  KSound sound;
  ASSERT_TRUE(sound.loadSample(fixturePath("sine440_s16_stereo_44k.wav").c_str()));
  advance(50);
  sound.setVolume(50);
  sound.playSample();
  EXPECT_TRUE(sound.isPlaying());
  advance(150);
  EXPECT_FALSE(sound.isPlaying());
  std::vector<int16_t> out = captured();
  ASSERT_EQ(out.size(), frameOf(200) * 2);
  float gain = gainOfHundredths(volumeHundredths(50));
  size_t start = frameOf(50);
  for (size_t i = 0; i < start * 2; i++) ASSERT_EQ(out[i], 0) << i;
  for (size_t i = 0; i < source.size(); i++) ASSERT_EQ(out[start * 2 + i], scaled(source[i], gain)) << i;
  for (size_t i = start * 2 + source.size(); i < out.size(); i++) ASSERT_EQ(out[i], 0) << i;
}

// With two buffers a second play sounds over the first; with one it starts it again.
TEST_F(VirtualClock, BuffersPlayOverEachOther) {
  for (int16_t buffers : {int16_t(2), int16_t(1)}) {
    SCOPED_TRACE(buffers);
    KSound::setOutput(KSoundOutput::kVirtualClock, capture_.c_str());
    KSound sound;
    ASSERT_TRUE(sound.loadSample(fixturePath("sine440_s16_stereo_44k.wav").c_str(), false, buffers));
    sound.playSample();
    advance(20);
    sound.playSample();
    advance(200);
    std::vector<double> left = channel(captured(), 2, 0);
    auto [first, last] = sounding(left);
    EXPECT_EQ(first, 0u);
    EXPECT_NEAR(static_cast<double>(last), static_cast<double>(frameOf(20) + 4410), 2);
    // While both play, the sum exceeds what one buffer ever reaches.
    double peak = 0;
    for (size_t i = frameOf(20); i < 4410; i++) peak = std::max(peak, std::fabs(left[i]));
    if (buffers == 2) {
      EXPECT_GT(peak, 17000);
    } else {
      EXPECT_LT(peak, 16400);
    }
  }
}

// An 8-bit mono 22050 Hz file plays at the output rate on both sides with its pitch and length.
TEST_F(VirtualClock, ResampledMonoSample) {
  KSound sound;
  ASSERT_TRUE(sound.loadSample(fixturePath("sine1000_u8_mono_22k.wav").c_str()));
  sound.playSample();
  advance(300);
  std::vector<int16_t> out = captured();
  std::vector<double> left = channel(out, 2, 0), right = channel(out, 2, 1);
  EXPECT_EQ(left, right);
  auto [first, last] = sounding(left, 200);
  EXPECT_LE(first, 2u);
  EXPECT_NEAR(static_cast<double>(last), 11024, 30);
  float gain = gainOfHundredths(volumeHundredths(100));
  EXPECT_NEAR(toneAmplitude(left, 1000, kRate, 1000, 10000), 0.5 * 32768 * gain, 300);
  EXPECT_LT(toneAmplitude(left, 2000, kRate, 1000, 10000), 50);
}

// A stream that does not loop plays its whole file and leaves the playing state within 20 ms
// of its last frame.
TEST_F(VirtualClock, StreamPlaysToItsEndAndStops) {
  KSound sound;
  ASSERT_TRUE(sound.loadStream(fixturePath("tone330_stereo_44k.ogg").c_str()));
  ASSERT_TRUE(sound.play(false));
  int stoppedAt = -1;
  for (int t = 10; t <= 1300; t += 10) {
    KSound::advanceVirtualClock(10);
    if (stoppedAt < 0 && !sound.isPlaying()) stoppedAt = t;
  }
  std::vector<double> left = channel(captured(), 2, 0);
  auto [first, last] = sounding(left, 50);
  EXPECT_LE(first, 10u);
  EXPECT_NEAR(static_cast<double>(last), 44100, 60);
  EXPECT_GT(stoppedAt, 1000);
  EXPECT_LE(stoppedAt, 1000 + 20 + 10);
  EXPECT_NEAR(toneAmplitude(left, 330, kRate, 2000, 42000), 0.5 * 32768 * gainOfHundredths(-12), 800);
}

// A looping stream starts over without a gap and keeps its level across the loop point.
TEST_F(VirtualClock, LoopingStreamHasNoGap) {
  KSound sound;
  ASSERT_TRUE(sound.loadStream(fixturePath("tone330_stereo_44k.ogg").c_str()));
  ASSERT_TRUE(sound.play(true));
  advance(2500);
  EXPECT_TRUE(sound.isPlaying());
  EXPECT_EQ(sound.getLoopCount(), 2);
  std::vector<double> left = channel(captured(), 2, 0);
  double steady = toneAmplitude(left, 330, kRate, 10000, 30000);
  for (size_t loop : {44100u, 88200u}) {
    EXPECT_NEAR(toneAmplitude(left, 330, kRate, loop - 2000, loop + 2000), steady, steady * 0.03) << loop;
  }
  // Every 10 ms window has sound.
  for (size_t at = 0; at + 441 < left.size(); at += 441) ASSERT_GT(sound_test::rms(left, at, at + 441), 3000) << at;
}

// Pausing keeps the place of a sample and of a stream; resuming carries on from it.
TEST_F(VirtualClock, PauseKeepsThePlace) {
  KSound sample, stream;
  ASSERT_TRUE(sample.loadSample(fixturePath("sine440_s16_stereo_44k.wav").c_str()));
  ASSERT_TRUE(stream.loadStream(fixturePath("tone330_stereo_44k.ogg").c_str()));
  sample.setPan(-100);  // left only
  stream.setPan(100);   // right only
  sample.playSample();
  ASSERT_TRUE(stream.play(false));
  advance(30);
  sample.pause(true);
  stream.pause(true);
  EXPECT_FALSE(sample.isPlaying());
  EXPECT_FALSE(stream.isPlaying());
  sample.playSample();  // a paused sample does not start
  EXPECT_FALSE(stream.play(false));
  advance(50);
  sample.pause(false);
  stream.pause(false);
  EXPECT_TRUE(stream.isPlaying());
  advance(1500);
  std::vector<int16_t> out = captured();
  std::vector<double> left = channel(out, 2, 0), right = channel(out, 2, 1);
  for (size_t i = frameOf(30); i < frameOf(80); i++) {
    ASSERT_EQ(left[i], 0) << i;
    ASSERT_EQ(right[i], 0) << i;
  }
  // Both play their whole length, less the 50 ms pause.
  EXPECT_NEAR(static_cast<double>(sounding(left).second), 4410 + frameOf(50), 2);
  EXPECT_NEAR(static_cast<double>(sounding(right, 50).second), 44100 + frameOf(50), 60);
}

// Pause-all pauses what plays and resume-all resumes exactly that: a sound the player paused
// stays paused, and nothing starts in between.
TEST_F(VirtualClock, PauseAllAndResumeAll) {
  KSound playing, pausedBefore, idle;
  for (KSound *s : {&playing, &pausedBefore, &idle}) {
    ASSERT_TRUE(s->loadSample(fixturePath("sine440_s16_stereo_44k.wav").c_str(), true));
  }
  playing.playSample();
  pausedBefore.playSample();
  pausedBefore.pause(true);
  KSound::pauseAll();
  EXPECT_FALSE(playing.isPlaying());
  idle.playSample();
  playing.pause(false);
  EXPECT_FALSE(idle.isPlaying());
  EXPECT_FALSE(playing.isPlaying());
  KSound::resumeAll();
  EXPECT_TRUE(playing.isPlaying());
  EXPECT_FALSE(pausedBefore.isPlaying());
  EXPECT_TRUE(pausedBefore.isPaused());
  EXPECT_FALSE(idle.isPlaying());
}

// A sound stopped while paused stays stopped when sounds are resumed.
TEST_F(VirtualClock, StoppedWhilePausedStaysStopped) {
  KSound sample, stream;
  ASSERT_TRUE(sample.loadSample(fixturePath("sine440_s16_stereo_44k.wav").c_str(), true));
  ASSERT_TRUE(stream.loadStream(fixturePath("tone330_stereo_44k.ogg").c_str()));
  sample.playSample();
  ASSERT_TRUE(stream.play(true));
  sample.pause(true);
  stream.pause(true);
  sample.stopSample();
  stream.stop();
  sample.pause(false);
  stream.pause(false);
  EXPECT_FALSE(sample.isPlaying());
  EXPECT_FALSE(stream.isPlaying());
  EXPECT_FALSE(sample.isPaused());
}

struct Feed {
  int32_t bytesLeft = 0;
  int32_t total = 0;
  int rewinds = 0;
  int calls = 0;
  bool fail = false;
};

// 8-bit mono ramp: 128 + (n mod 64).
int32_t fillRamp(void *userData, uint8_t *buffer, int32_t bytes) {
  auto *feed = static_cast<Feed *>(userData);
  feed->calls++;
  if (feed->fail) return -1;
  int32_t n = std::min(bytes, feed->bytesLeft);
  for (int32_t i = 0; i < n; i++) buffer[i] = static_cast<uint8_t>(128 + (feed->total - feed->bytesLeft + i) % 64);
  feed->bytesLeft -= n;
  return n;
}

void rewindFeed(void *userData) {
  auto *feed = static_cast<Feed *>(userData);
  feed->rewinds++;
  feed->bytesLeft = feed->total;
}

// A stream fed by the game: told to rewind when it starts, plays what it was given at the
// output rate, and ends when the feed does; a failing feed stops it.
TEST_F(VirtualClock, CallbackStreams) {
  Feed feed;
  feed.total = 44100;  // one second of 8-bit mono at 44.1 kHz
  KSound sound;
  ASSERT_TRUE(sound.openStream(1, 8, 44100, &rewindFeed, &fillRamp, &feed, 4096));
  ASSERT_TRUE(sound.play(false));
  EXPECT_EQ(feed.rewinds, 1);
  advance(1100);
  EXPECT_FALSE(sound.isPlaying());
  EXPECT_NEAR(sound.getPlayedSeconds(), 1.0, 0.001);
  std::vector<double> left = channel(captured(), 2, 0);
  float gain = gainOfHundredths(-12);
  for (size_t i = 0; i < 44100; i += 997) ASSERT_EQ(left[i], scaled(static_cast<int16_t>((i % 64) * 256), gain)) << i;
  EXPECT_EQ(sounding(left).second, 44100u);

  Feed broken;
  broken.total = 1 << 20;
  KSound bad;
  ASSERT_TRUE(bad.openStream(2, 16, 22050, &rewindFeed, &fillRamp, &broken, 8192));
  ASSERT_TRUE(bad.play(true));
  broken.fail = true;
  advance(500);
  EXPECT_FALSE(bad.isPlaying());
  EXPECT_NE(KSystem::getMemoryLog().find("Sound: stream: decoding failed, WARNING"), std::string::npos);
}

TEST_F(VirtualClock, LoadFailuresNameTheFile) {
  const struct {
    const char *file;
    bool stream;
    const char *line;
  } cases[] = {
      {"missing.wav", false, "Sound: cannot read "},
      {"malformed/sine_float.wav", false, "sine_float.wav: format tag 0x3 is not integer PCM, ERROR"},
      {"malformed/wave_not_vorbis.ogg", false, "wave_not_vorbis.ogg: not an Ogg Vorbis file, ERROR"},
      {"malformed/three_channels.ogg", true, "three_channels.ogg: 3 channels (mono or stereo only), ERROR"},
      {"malformed/data_chunk_cut.wav", false, "data_chunk_cut.wav: data chunk ends early (2956 of 17640 bytes), WARNING"},
      {"voice_hello.txt", false, "voice_hello.txt: not a .wav or .ogg file, ERROR"},
  };
  for (const auto &c : cases) {
    KSystem::clearMemoryLog();
    KSound sound;
    std::string path = fixturePath(c.file);
    bool ok = c.stream ? sound.loadStream(path.c_str()) : sound.loadSample(path.c_str());
    EXPECT_EQ(ok, std::string(c.line).find("WARNING") != std::string::npos) << c.file;
    EXPECT_NE(KSystem::getMemoryLog().find(c.line), std::string::npos) << KSystem::getMemoryLog();
  }
}

// Shutdown unloads every sound and logs in its order; the next sound starts the system again.
TEST_F(VirtualClock, ShutdownAndRestart) {
  KSystem::clearMemoryLog();
  KSound sound;
  ASSERT_TRUE(sound.loadStream(fixturePath("tone330_stereo_44k.ogg").c_str()));
  ASSERT_TRUE(sound.play(true));
  KSound::shutdown();
  EXPECT_FALSE(sound.isLoaded());
  EXPECT_FALSE(sound.isPlaying());
  std::string log = KSystem::getMemoryLog();
  size_t a = log.find("Sound: DirectSound initialized"), b = log.find("Sound: primary buffer started"),
         c = log.find("Sound: primary buffer released"), d = log.find("Sound: DirectSound released");
  ASSERT_NE(d, std::string::npos) << log;
  EXPECT_TRUE(a < b && b < c && c < d) << log;
  KSound again;
  EXPECT_TRUE(again.loadSample(fixturePath("sine440_s16_stereo_44k.wav").c_str()));
  EXPECT_NE(KSystem::getMemoryLog().find("Sound: DirectSound initialized", d), std::string::npos);
}

class Device : public testing::Test {
 protected:
  void SetUp() override {
    KSound::setOutput(KSoundOutput::kDevice);
    KSystem::setDialogsEnabled(false);
    KSystem::clearMemoryLog();
  }
  void TearDown() override {
    KSound::shutdown();
    unsetenv("SDL_AUDIODRIVER");
  }
};

// Without a usable device the game runs silent: one error line, nothing loads or plays.
TEST_F(Device, UnavailableMeansSilent) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  KSound sound;
  EXPECT_TRUE(KSound::isUnavailable());
  EXPECT_FALSE(sound.loadSample(fixturePath("sine440_s16_stereo_44k.wav").c_str()));
  sound.playSample();
  EXPECT_FALSE(sound.isPlaying());
  std::string log = KSystem::getMemoryLog();
  EXPECT_NE(log.find("Sound: cannot open an audio device ("), std::string::npos) << log;
  EXPECT_NE(log.find("Sound card is disabled or not available"), std::string::npos) << log;
  EXPECT_EQ(log.find("Sound: DirectSound initialized"), std::string::npos) << log;
}

// On a real device (SDL's dummy driver, which runs in real time) the streaming thread keeps
// a stream fed until its data ends, and then retires it.
TEST_F(Device, StreamingThreadFeedsAStream) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  Feed feed;
  feed.total = 2 * 11025 / 5;  // 0.2 s of 8-bit mono at 11025 Hz
  KSound sound;
  ASSERT_FALSE(KSound::isUnavailable()) << KSystem::getMemoryLog();
  ASSERT_TRUE(sound.openStream(1, 8, 11025, &rewindFeed, &fillRamp, &feed, 256));
  ASSERT_TRUE(sound.play(false));
  auto start = std::chrono::steady_clock::now();
  while (sound.isPlaying() && std::chrono::steady_clock::now() - start < std::chrono::seconds(5)) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_FALSE(sound.isPlaying());
  EXPECT_EQ(feed.bytesLeft, 0);
  EXPECT_GT(feed.calls, 5);  // refilled chunk by chunk, not all at the start
  EXPECT_NE(KSystem::getMemoryLog().find("Sound: audio device opened (dummy driver"), std::string::npos);
}

}  // namespace
