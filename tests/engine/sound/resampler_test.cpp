// Resampling generated tones: lengths, passband gain, alias rejection, and pieces that
// resample exactly as the whole.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/sound/resampler.h"
#include "engine/sound/sound_test_support.h"

namespace {

using sound_test::channel;
using sound_test::sine;
using sound_test::toneAmplitude;

std::vector<int16_t> resampleAll(const std::vector<int16_t> &in, int32_t channels, uint32_t from, uint32_t to) {
  KResampler r;
  r.configure(channels, from, to);
  r.push(in.data(), in.size() / channels);
  r.finish();
  std::vector<int16_t> out((KResampler::outputFramesFor(in.size() / channels, from, to) + 10) * channels);
  size_t got = r.pull(out.data(), out.size() / channels);
  out.resize(got * channels);
  return out;
}

TEST(Resampler, EqualRatesPassFramesUnchanged) {
  std::vector<int16_t> in = sine(1234, 30000, 44100, 2, 1000);
  in[7] = -32768;
  EXPECT_EQ(resampleAll(in, 2, 44100, 44100), in);
}

// A tone keeps its frequency and level through the common rate changes; the output has the
// converted length; a tone above the new Nyquist frequency is filtered out, not folded back.
TEST(Resampler, TonesAcrossRates) {
  const struct {
    uint32_t from, to;
    double frequency;
    double expectedAmplitude;  // of the same frequency after conversion
  } cases[] = {
      {22050, 44100, 1000, 16000},
      {11025, 44100, 3000, 16000},
      {48000, 44100, 1000, 16000},
      {32000, 44100, 12000, 16000},
      {48000, 44100, 23000, 0},  // above 22050 Hz: removed
      {44100, 22050, 15000, 0},
      {8000, 44100, 3000, 16000},
  };
  for (const auto &c : cases) {
    size_t frames = c.from / 2;
    std::vector<int16_t> out = resampleAll(sine(c.frequency, 16000, c.from, 1, frames), 1, c.from, c.to);
    ASSERT_EQ(out.size(), KResampler::outputFramesFor(frames, c.from, c.to)) << c.from << "->" << c.to;
    std::vector<double> signal = channel(out, 1, 0);
    size_t margin = out.size() / 10;
    double amplitude = toneAmplitude(signal, c.frequency, c.to, margin, out.size() - margin);
    if (c.expectedAmplitude > 0) {
      EXPECT_NEAR(amplitude, c.expectedAmplitude, c.expectedAmplitude * 0.01) << c.from << "->" << c.to;
    } else {
      // Nothing is left of it anywhere: 60 dB below the input.
      EXPECT_LT(sound_test::rms(signal, margin, out.size() - margin), 16000 * 0.001) << c.from << "->" << c.to;
    }
  }
}

// Stereo channels stay apart, and a stream pushed and pulled in odd pieces comes out exactly
// as one push would give.
TEST(Resampler, PiecesResampleAsTheWhole) {
  std::vector<int16_t> in = sine(700, 20000, 22050, 2, 5000);
  for (size_t i = 0; i < 5000; i++) in[2 * i + 1] = static_cast<int16_t>(-in[2 * i] / 2);
  std::vector<int16_t> whole = resampleAll(in, 2, 22050, 44100);

  KResampler r;
  r.configure(2, 22050, 44100);
  std::vector<int16_t> pieces;
  int16_t out[2 * 333];
  for (size_t at = 0; at < 5000; at += 77) {
    r.push(&in[2 * at], std::min<size_t>(77, 5000 - at));
    for (size_t n; (n = r.pull(out, 333)) > 0;) pieces.insert(pieces.end(), out, out + 2 * n);
  }
  r.finish();
  for (size_t n; (n = r.pull(out, 333)) > 0;) pieces.insert(pieces.end(), out, out + 2 * n);
  EXPECT_EQ(pieces, whole);
  std::vector<double> left = channel(whole, 2, 0), right = channel(whole, 2, 1);
  EXPECT_NEAR(toneAmplitude(right, 700, 44100, 1000, 9000), toneAmplitude(left, 700, 44100, 1000, 9000) / 2, 20);
}

// A constant level stays constant (every phase of the filter has unit gain), including the
// extremes, which do not overflow.
TEST(Resampler, ConstantLevelsAndExtremes) {
  for (int16_t level : {int16_t(32767), int16_t(-32768), int16_t(1000)}) {
    std::vector<int16_t> in(4000, level);
    std::vector<int16_t> out = resampleAll(in, 1, 48000, 44100);
    for (size_t i = 100; i + 100 < out.size(); i++) ASSERT_NEAR(out[i], level, 1) << i;
  }
}

}  // namespace
