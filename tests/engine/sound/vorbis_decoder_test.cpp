// Ogg Vorbis from memory: files made by oggenc decoded whole and in pieces, seeking, the
// memory source's clamping, and files that are refused.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/sound/sound_test_support.h"
#include "engine/sound/vorbis_decoder.h"

namespace {

using sound_test::readFixture;

// Reinterprets the bytes as host-order 16-bit samples; an odd trailing byte is dropped.
std::vector<int16_t> samples(const std::vector<uint8_t> &pcm) {
  std::vector<int16_t> out(pcm.size() / 2);
  memcpy(out.data(), pcm.data(), out.size() * 2);
  return out;
}

TEST(VorbisDecoder, DecodesOggencOutput) {
  std::vector<uint8_t> file = readFixture("sine660_stereo_48k.ogg");
  KPcmFormat format;
  std::vector<uint8_t> pcm;
  std::string error;
  // 64 << 20 caps the decoded PCM size in bytes, far above this file's 96000.
  ASSERT_TRUE(decodeVorbis(file.data(), file.size(), format, pcm, 64 << 20, error)) << error;
  EXPECT_EQ(format.channels, 2);
  EXPECT_EQ(format.sampleRate, 48000u);
  EXPECT_EQ(format.bitsPerSample, 16);
  // 0.5 s at 48 kHz is 24000 frames of 2 channels × 2 bytes.
  EXPECT_EQ(pcm.size(), 24000u * 4);  // 0.5 s
  std::vector<double> left = sound_test::channel(samples(pcm), 2, 0);
  // The half-scale 660 Hz tone survives the lossy coding within a few per cent.
  EXPECT_NEAR(sound_test::toneAmplitude(left, 660, 48000, 2400, 21600), 16383, 600);
  // The window 2400 to 21600 leaves out the first and last 0.05 s; a small reading at 1320 Hz
  // shows the tone did not pick up energy at its second harmonic.
  EXPECT_LT(sound_test::toneAmplitude(left, 1320, 48000, 2400, 21600), 100);
}

// The whole file is collected through 1002-byte reads, then rewind and seekSeconds are checked
// against those bytes.
TEST(VorbisDecoder, ReadsInPiecesAndSeeks) {
  std::vector<uint8_t> file = readFixture("tone330_stereo_44k.ogg");
  KVorbisDecoder decoder;
  std::string error;
  ASSERT_TRUE(decoder.open(file.data(), file.size(), error)) << error;
  EXPECT_NEAR(decoder.totalSeconds(), 1.0, 1e-6);
  std::vector<uint8_t> whole;
  uint8_t piece[1002];  // not a whole number of frames: reads stop at a frame boundary
  // Each read is cut down to whole 4-byte stereo frames, so a 1002-byte request returns at most
  // 1000.
  for (int32_t n; (n = decoder.read(piece, sizeof piece)) > 0;) {
    EXPECT_EQ(n % 4, 0);
    whole.insert(whole.end(), piece, piece + n);
  }
  EXPECT_EQ(whole.size(), 44100u * 4);
  ASSERT_TRUE(decoder.rewind());
  uint8_t again[1000];
  ASSERT_EQ(decoder.read(again, sizeof again), 1000);
  EXPECT_EQ(memcmp(again, whole.data(), sizeof again), 0);
  ASSERT_TRUE(decoder.seekSeconds(0.5));
  ASSERT_EQ(decoder.read(again, sizeof again), 1000);
  // Half a second at 44100 Hz is frame 22050, byte 22050 × 4 = 88200 of the whole.
  EXPECT_EQ(memcmp(again, whole.data() + 22050 * 4, sizeof again), 0);
}

TEST(VorbisDecoder, RefusesWhatItCannotPlay) {
  const struct {
    const char *file;
    const char *error;
  } cases[] = {
      {"malformed/wave_not_vorbis.ogg", "not an Ogg Vorbis file"},
      {"malformed/headers_cut.ogg", "Vorbis"},
      {"malformed/three_channels.ogg", "3 channels"},
  };
  // Each refusal must name its reason and leave pcm empty.
  for (const auto &c : cases) {
    std::vector<uint8_t> file = readFixture(c.file);
    KPcmFormat format;
    std::vector<uint8_t> pcm;
    std::string error;
    EXPECT_FALSE(decodeVorbis(file.data(), file.size(), format, pcm, 64 << 20, error)) << c.file;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.file << ": " << error;
    EXPECT_TRUE(pcm.empty()) << c.file;
  }
}

// A file cut inside its only audio page has headers but no sound; a result above the limit
// is refused whole.
TEST(VorbisDecoder, CutFilesAndTheSizeLimit) {
  std::vector<uint8_t> file = readFixture("malformed/data_cut.ogg");
  KPcmFormat format;
  std::vector<uint8_t> pcm;
  std::string error;
  EXPECT_FALSE(decodeVorbis(file.data(), file.size(), format, pcm, 64 << 20, error));
  // The headers decode, but the cut page yields no frames.
  EXPECT_EQ(error, "no sound data");

  std::vector<uint8_t> full = readFixture("tone330_stereo_44k.ogg");
  // The file decodes to 44100 × 4 = 176400 bytes, above the 100000 limit, so nothing is returned.
  EXPECT_FALSE(decodeVorbis(full.data(), full.size(), format, pcm, 100000, error));
  EXPECT_NE(error.find("decodes to more than"), std::string::npos) << error;
  EXPECT_TRUE(pcm.empty());
}

TEST(MemorySource, ReadsAndSeeksWithinTheData) {
  const uint8_t data[10] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  const struct {
    int64_t offset;
    int whence;
    size_t position;
  } seeks[] = {
      {4, 0, 4}, {-20, 0, 0}, {3, 1, 3}, {-2, 2, 8}, {5, 2, 10}, {-100, 1, 0},
  };
  KMemorySource source{data, sizeof data, 0};
  // Traced cases: whence 0 counts from the start, 1 from the current position, 2 from the end (10
  // − 2 = 8), and results clamp into [0, 10], so −20 gives 0 and end + 5 gives 10.
  for (const auto &s : seeks) {
    source.seek(s.offset, s.whence);
    EXPECT_EQ(source.position, s.position) << s.offset << " " << s.whence;
  }
  source.seek(7, 0);
  uint8_t out[8] = {};
  // From position 7 only 3 of the 10 bytes remain, and a read at the end returns 0.
  EXPECT_EQ(source.read(out, sizeof out), 3u);
  EXPECT_EQ(out[0], 7);
  EXPECT_EQ(source.read(out, sizeof out), 0u);
}

}  // namespace
