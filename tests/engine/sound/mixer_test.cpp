// The mixer's arithmetic on generated buffers: volume and pan gains, sums and clipping, mono
// sources, looping, the end of a buffer and of a stream, the played-frame counter.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/sound/mixer.h"
#include "engine/sound/volume_table.h"

namespace {

std::shared_ptr<KPcmBlock> block(int32_t channels, std::vector<int16_t> samples) {
  auto b = std::make_shared<KPcmBlock>();
  b->channels = channels;
  b->samples = std::move(samples);
  return b;
}

std::vector<int16_t> mix(KMixer &mixer, uint32_t frames) {
  std::vector<int16_t> out(frames * 2, 1234);
  mixer.mix(out.data(), frames);
  return out;
}

TEST(VolumeTable, HundredthsOfADecibel) {
  const struct {
    int32_t volume, hundredths;
  } cases[] = {{0, -10000}, {1, -5523}, {50, -831}, {99, -12}, {100, -12}, {150, -12}, {-5, -10000}};
  for (const auto &c : cases) EXPECT_EQ(volumeHundredths(c.volume), c.hundredths) << c.volume;
  EXPECT_EQ(panHundredths(0), 0);
  EXPECT_EQ(panHundredths(-50), -831);  // the right side 8.31 dB down
  EXPECT_EQ(panHundredths(50), 831);
  EXPECT_EQ(panHundredths(100), 10000);
  EXPECT_FLOAT_EQ(gainOfHundredths(-600), 0.5011872f);
  EXPECT_EQ(gainOfHundredths(-10000), 0.0f);
}

// Each buffer's samples times its side's gain, summed, rounded and clipped.
TEST(Mixer, SumsBuffersAtTheirGains) {
  KMixer mixer;
  auto a = mixer.createBuffer(block(2, std::vector<int16_t>(200, 10000)));
  auto b = mixer.createBuffer(block(1, std::vector<int16_t>(100, -8000)));
  mixer.setVolumePan(a.get(), -600, 0);      // 0.501187
  mixer.setVolumePan(b.get(), 0, 10000);     // left silenced
  mixer.play(a.get(), false);
  mixer.play(b.get(), false);
  std::vector<int16_t> out = mix(mixer, 10);
  EXPECT_EQ(out[0], 5012);                   // 10000 × 0.501187
  EXPECT_EQ(out[1], 5012 - 8000);
  EXPECT_EQ(mixer.playingCount(), 2);

  const struct {
    int32_t volume, pan;
    int16_t left, right;
  } gains[] = {
      {0, 0, 10000, 10000},
      {volumeHundredths(100), 0, 9863, 9863},
      {0, panHundredths(-50), 10000, 3841},
      {0, panHundredths(50), 3841, 10000},
      {-10000, 0, 0, 0},
  };
  mixer.stop(b.get());
  for (const auto &g : gains) {
    mixer.setVolumePan(a.get(), g.volume, g.pan);
    std::vector<int16_t> o = mix(mixer, 2);
    EXPECT_EQ(o[0], g.left) << g.volume << " " << g.pan;
    EXPECT_EQ(o[1], g.right) << g.volume << " " << g.pan;
  }
}

TEST(Mixer, ClipsTheSum) {
  KMixer mixer;
  auto a = mixer.createBuffer(block(2, {30000, -30000, 30000, -30000}));
  auto b = mixer.createBuffer(block(2, {30000, -30000, 100, -100}));
  mixer.play(a.get(), false);
  mixer.play(b.get(), false);
  std::vector<int16_t> out = mix(mixer, 3);
  EXPECT_EQ(out, (std::vector<int16_t>{32767, -32768, 30100, -30100, 0, 0}));
}

// A looping buffer wraps; a plain one stops at its end and leaves the playing list; a buffer
// with an end frame stops there, even after wrapping; the counter counts mixed frames.
TEST(Mixer, LoopsEndsAndCounts) {
  KMixer mixer;
  auto loop = mixer.createBuffer(block(1, {1, 2, 3}));
  mixer.play(loop.get(), true);
  std::vector<int16_t> out = mix(mixer, 7);
  EXPECT_EQ(out, (std::vector<int16_t>{1, 1, 2, 2, 3, 3, 1, 1, 2, 2, 3, 3, 1, 1}));
  EXPECT_EQ(mixer.getPosition(loop.get()), 1u);
  EXPECT_EQ(mixer.getFramesPlayed(loop.get()), 7u);

  mixer.stop(loop.get());
  auto once = mixer.createBuffer(block(1, {5, 6}));
  mixer.play(once.get(), false);
  out = mix(mixer, 4);
  EXPECT_EQ(out, (std::vector<int16_t>{5, 5, 6, 6, 0, 0, 0, 0}));
  EXPECT_FALSE(mixer.isPlaying(once.get()));
  EXPECT_EQ(mixer.playingCount(), 0);

  auto stream = mixer.createBuffer(block(1, {1, 2, 3, 4}));
  mixer.setPosition(stream.get(), 2);
  mixer.setEndFrame(stream.get(), 1);
  mixer.play(stream.get(), true);
  out = mix(mixer, 5);
  EXPECT_EQ(out, (std::vector<int16_t>{3, 3, 4, 4, 1, 1, 0, 0, 0, 0}));
  EXPECT_FALSE(mixer.isPlaying(stream.get()));
  EXPECT_EQ(mixer.getPosition(stream.get()), 1u);
}

// Mixing runs in blocks; a long request gives the same frames as many short ones.
TEST(Mixer, LongRequestsMatchShortOnes) {
  std::vector<int16_t> tone(3000 * 2);
  for (size_t i = 0; i < tone.size(); i++) tone[i] = static_cast<int16_t>(std::lround(9000 * std::sin(i * 0.01)));
  std::vector<int16_t> longMix, shortMix;
  for (uint32_t piece : {2500u, 37u}) {
    KMixer mixer;
    auto a = mixer.createBuffer(block(2, tone));
    mixer.setVolumePan(a.get(), -300, 200);
    mixer.play(a.get(), true);
    std::vector<int16_t> &into = piece == 2500 ? longMix : shortMix;
    while (into.size() < 5000u * 2) {
      std::vector<int16_t> o = mix(mixer, piece);
      into.insert(into.end(), o.begin(), o.end());
    }
    into.resize(5000 * 2);
  }
  EXPECT_EQ(longMix, shortMix);
}

}  // namespace
