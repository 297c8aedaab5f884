// WAV reading: files written by sox and espeak-ng, the layouts other writers use, and files
// the engine refuses, each with the reason it gives.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "engine/sound/sound_test_support.h"
#include "engine/sound/wav_reader.h"

namespace {

using sound_test::readFixture;

// Holds readWav's result together with all its out-parameters, so each case is checked from one
// value.
struct Read {
  bool ok = false;
  KPcmFormat format;
  std::vector<uint8_t> pcm;
  std::string error, warning;
};

// A fresh Read per call makes every out-parameter start empty.
Read read(const std::vector<uint8_t> &file) {
  Read r;
  r.ok = readWav(file.data(), file.size(), r.format, r.pcm, r.error, r.warning);
  return r;
}

// Little-endian, low byte first: 44100 (0xAC44) becomes 0x44, 0xAC, 0, 0.
void put32(std::vector<uint8_t> &v, uint32_t x) {
  for (int i = 0; i < 4; i++) v.push_back(static_cast<uint8_t>(x >> (8 * i)));
}
void put16(std::vector<uint8_t> &v, uint16_t x) {
  v.push_back(static_cast<uint8_t>(x));
  v.push_back(static_cast<uint8_t>(x >> 8));
}
// The size field counts only the body; an odd body gets one pad byte, so a 3-byte body takes 8 + 3
// + 1 = 12 bytes and the next chunk starts on an even offset.
void chunk(std::vector<uint8_t> &v, const char *id, const std::vector<uint8_t> &body) {
  v.insert(v.end(), id, id + 4);
  put32(v, static_cast<uint32_t>(body.size()));
  v.insert(v.end(), body.begin(), body.end());
  if (body.size() & 1) v.push_back(0);
}
std::vector<uint8_t> riff(const std::vector<uint8_t> &chunks) {
  std::vector<uint8_t> v = {'R', 'I', 'F', 'F'};
  // The RIFF size counts the "WAVE" tag plus the chunks; chunks are copied in the order given, so
  // layouts can put data before format.
  put32(v, static_cast<uint32_t>(chunks.size() + 4));
  v.insert(v.end(), {'W', 'A', 'V', 'E'});
  v.insert(v.end(), chunks.begin(), chunks.end());
  return v;
}
// Writes the 16-byte format body with the derived fields: 44100 Hz stereo 16-bit gives 176400
// bytes per second and a block align of 4.
std::vector<uint8_t> formatBody(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits) {
  std::vector<uint8_t> b;
  put16(b, tag);
  put16(b, channels);
  put32(b, rate);
  put32(b, rate * channels * bits / 8);
  put16(b, static_cast<uint16_t>(channels * bits / 8));
  put16(b, bits);
  return b;
}

TEST(WavReader, ReadsWhatAuthoringToolsWrite) {
  const struct {
    const char *file;
    uint16_t channels;
    uint32_t rate;
    uint16_t bits;
    size_t frames;
  } cases[] = {
      {"sine440_s16_stereo_44k.wav", 2, 44100, 16, 4410},
      {"sine1000_u8_mono_22k.wav", 1, 22050, 8, 5512},
      {"voice_hello.wav", 1, 22050, 16, 15798},  // espeak-ng
  };
  for (const auto &c : cases) {
    Read r = read(readFixture(c.file));
    ASSERT_TRUE(r.ok) << c.file << ": " << r.error;
    EXPECT_EQ(r.format.channels, c.channels) << c.file;
    EXPECT_EQ(r.format.sampleRate, c.rate) << c.file;
    EXPECT_EQ(r.format.bitsPerSample, c.bits) << c.file;
    // Block align and byte rate must match the derived values, and the PCM size is frames × block
    // align, e.g. 4410 × 4 = 17640.
    EXPECT_EQ(r.format.blockAlign, c.channels * c.bits / 8) << c.file;
    EXPECT_EQ(r.format.bytesPerSecond, c.rate * r.format.blockAlign) << c.file;
    EXPECT_EQ(r.pcm.size(), c.frames * r.format.blockAlign) << c.file;
    EXPECT_TRUE(r.warning.empty()) << c.file;
  }
}

// The sine's samples come through as written: sox's 440 Hz at half scale, frame 10.
TEST(WavReader, KeepsTheSamples) {
  Read r = read(readFixture("sine440_s16_stereo_44k.wav"));
  ASSERT_TRUE(r.ok);
  int16_t left, right;
  // Frame 10 of 16-bit stereo starts at byte 10 × 4 = 40, with the right channel at 42.
  memcpy(&left, &r.pcm[40], 2);
  memcpy(&right, &r.pcm[42], 2);
  double expected = 0.5 * 32767 * std::sin(2 * M_PI * 440 * 10 / 44100.0);
  EXPECT_NEAR(left, expected, 12.0);  // sox dithers each channel
  EXPECT_NEAR(right, expected, 12.0);
}

TEST(WavReader, RefusesWhatTheMixerCannotPlay) {
  const struct {
    const char *file;
    const char *error;
  } cases[] = {
      {"malformed/sine_24bit.wav", "24-bit samples"},  // sox's extensible layout
      {"malformed/sine_float.wav", "format tag 0x3 is not integer PCM"},
      {"malformed/sine_ima_adpcm.wav", "format tag 0x11 is not integer PCM"},
      {"malformed/sine_3_channels.wav", "3 channels"},
      {"tone330_stereo_44k.ogg", "not a RIFF WAVE file"},
  };
  for (const auto &c : cases) {
    // The Ogg file fails at the RIFF check; every refusal leaves pcm empty.
    Read r = read(readFixture(c.file));
    EXPECT_FALSE(r.ok) << c.file;
    EXPECT_NE(r.error.find(c.error), std::string::npos) << c.file << ": " << r.error;
    EXPECT_TRUE(r.pcm.empty()) << c.file;
  }
}

TEST(WavReader, BuiltLayouts) {
  std::vector<uint8_t> two = {1, 0, 2, 0, 3, 0, 4, 0};  // two stereo frames
  std::vector<uint8_t> extensible = formatBody(0xFFFE, 2, 44100, 16);
  // The extension size 22 counts the 2-byte and 4-byte fields written next plus the 16 bytes
  // inserted after them: 2 + 4 + 16 = 22.
  put16(extensible, 22);
  put16(extensible, 16);
  put32(extensible, 3);
  extensible.insert(extensible.end(), {1, 0, 0, 0, 0, 0, 0x10, 0, 0x80, 0, 0, 0xAA, 0, 0x38, 0x9B, 0x71});
  // Three bytes, so the LIST chunk is padded, and the reader must skip the pad byte to find the
  // format chunk.
  std::vector<uint8_t> odd = {'a', 'b', 'c'};
  const struct {
    const char *what;
    std::vector<uint8_t> chunks;
    bool ok;
    size_t bytes;
    const char *message;
  } cases[] = {
      {"plain", [&] { std::vector<uint8_t> v; chunk(v, "fmt ", formatBody(1, 2, 44100, 16)); chunk(v, "data", two); return v; }(), true, 8, ""},
      {"extensible PCM", [&] { std::vector<uint8_t> v; chunk(v, "fmt ", extensible); chunk(v, "data", two); return v; }(), true, 8, ""},
      {"odd chunk padded", [&] { std::vector<uint8_t> v; chunk(v, "LIST", odd); chunk(v, "fmt ", formatBody(1, 2, 44100, 16)); chunk(v, "data", two); return v; }(), true, 8, ""},
      {"data before format", [&] { std::vector<uint8_t> v; chunk(v, "data", two); chunk(v, "fmt ", formatBody(1, 2, 44100, 16)); return v; }(), true, 8, ""},
      {"part frame dropped", [&] { std::vector<uint8_t> v; chunk(v, "fmt ", formatBody(1, 2, 44100, 16)); chunk(v, "data", {1, 0, 2, 0, 3, 0}); return v; }(), true, 4, ""},
      {"no format", [&] { std::vector<uint8_t> v; chunk(v, "data", two); return v; }(), false, 0, "no format chunk"},
      {"no data", [&] { std::vector<uint8_t> v; chunk(v, "fmt ", formatBody(1, 2, 44100, 16)); return v; }(), false, 0, "no sound data"},
      {"short format", [&] { std::vector<uint8_t> v; chunk(v, "fmt ", {1, 0, 2, 0}); chunk(v, "data", two); return v; }(), false, 0, "format chunk of 4 bytes"},
      {"rate 0", [&] { std::vector<uint8_t> v; chunk(v, "fmt ", formatBody(1, 2, 0, 16)); chunk(v, "data", two); return v; }(), false, 0, "sample rate 0 Hz"},
  };
  // Each chunk list is wrapped in a RIFF header; the PCM size is checked even on refusal (then 0),
  // e.g. a 6-byte data chunk with 4-byte frames keeps 4 bytes, while the message is checked only
  // on refusal.
  for (const auto &c : cases) {
    Read r = read(riff(c.chunks));
    EXPECT_EQ(r.ok, c.ok) << c.what << ": " << r.error;
    EXPECT_EQ(r.pcm.size(), c.bytes) << c.what;
    if (!c.ok) {
      EXPECT_NE(r.error.find(c.message), std::string::npos) << c.what << ": " << r.error;
    }
  }
}

// A file cut inside its data plays what is there and says so; one cut inside the format
// chunk is refused.
TEST(WavReader, CutFiles) {
  Read cut = read(readFixture("malformed/data_chunk_cut.wav"));
  ASSERT_TRUE(cut.ok) << cut.error;
  // The fixture holds 3000 bytes, so after its 44-byte header 2956 bytes of PCM remain of the
  // 17640 that the data chunk declares.
  EXPECT_EQ(cut.pcm.size(), 3000u - 44u);
  EXPECT_EQ(cut.warning, "data chunk ends early (2956 of 17640 bytes)");

  std::vector<uint8_t> file = readFixture("sine440_s16_stereo_44k.wav");
  // Thirty bytes are fewer than the 12-byte RIFF header plus an 8-byte chunk header and a 16-byte
  // format body (36), so the format chunk cannot be complete.
  file.resize(30);
  Read header = read(file);
  EXPECT_FALSE(header.ok);
  EXPECT_EQ(header.error, "format chunk runs past the end of the file");
}

}  // namespace
