// RIFF WAVE reading: chunk walk, format checks and data gathering.
#include "engine/sound/wav_reader.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr uint16_t kTagPcm = 1;
constexpr uint16_t kTagExtensible = 0xFFFE;

// Fields are little-endian.
uint16_t u16(const uint8_t *p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
uint32_t u32(const uint8_t *p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
         static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

// The helper returns false so callers can return its result directly.
bool fail(std::string &error, std::string text) {
  error = std::move(text);
  return false;
}

// A refused file leaves no data behind.
bool refuse(std::vector<uint8_t> &pcm, std::string &error, std::string text) {
  pcm.clear();
  return fail(error, std::move(text));
}

// The format chunk: the tag (or the extensible layout's sub-format), channels, rate, bits.
bool readFormat(const uint8_t *body, uint32_t length, KPcmFormat &format, std::string &error) {
  // 16 bytes is the plain PCM layout: tag, channels, rate, byte rate, block align and bits.
  if (length < 16) return fail(error, "format chunk of " + std::to_string(length) + " bytes");
  uint16_t tag = u16(body);
  // With a length below 40 the tag stays 0xFFFE and is refused as not PCM.
  if (tag == kTagExtensible && length >= 40) tag = u16(body + 24);  // the sub-format GUID's first field
  if (tag != kTagPcm) {
    char text[64];
    snprintf(text, sizeof text, "format tag 0x%X is not integer PCM", tag);
    return fail(error, text);
  }
  uint16_t channels = u16(body + 2);
  uint32_t rate = u32(body + 4);
  // The file's byte rate and block align are not read; makePcmFormat derives its own from
  // channels, rate and bits.
  uint16_t bits = u16(body + 14);
  if (channels != 1 && channels != 2) {
    return fail(error, std::to_string(channels) + " channels (mono or stereo only)");
  }
  if (bits != 8 && bits != 16) return fail(error, std::to_string(bits) + "-bit samples (8 or 16 only)");
  if (rate < kMinSampleRate || rate > kMaxSampleRate) {
    return fail(error, "sample rate " + std::to_string(rate) + " Hz out of range");
  }
  format = makePcmFormat(channels, rate, bits);
  return true;
}

}  // namespace

bool readWav(const uint8_t *data, size_t size, KPcmFormat &format, std::vector<uint8_t> &pcm,
             std::string &error, std::string &warning) {
  pcm.clear();
  error.clear();
  warning.clear();
  if (size < 12 || memcmp(data, "RIFF", 4) != 0 || memcmp(data + 8, "WAVE", 4) != 0) {
    return fail(error, "not a RIFF WAVE file");
  }
  // The RIFF size counts bytes after the first 8; for example, a size of 1000 in a 2000-byte
  // buffer ends the walk at 1008.
  size_t end = std::min<size_t>(size, static_cast<size_t>(u32(data + 4)) + 8);
  bool formatSeen = false, dataSeen = false;
  size_t at = 12;
  // The walk stops once both are seen, so later chunks, including further data chunks, are not
  // read.
  while (at + 8 <= end && !(formatSeen && dataSeen)) {
    const uint8_t *id = data + at;
    uint32_t length = u32(data + at + 4);
    const uint8_t *body = data + at + 8;
    size_t room = end - (at + 8);
    if (memcmp(id, "fmt ", 4) == 0) {
      if (length > room) return refuse(pcm, error, "format chunk runs past the end of the file");
      // The error that readFormat wrote is passed back through refuse so that pcm is cleared as
      // well.
      if (!readFormat(body, length, format, error)) return refuse(pcm, error, error);
      formatSeen = true;
    } else if (memcmp(id, "data", 4) == 0) {
      size_t take = length;
      if (take > room) {
        warning = "data chunk ends early (" + std::to_string(room) + " of " + std::to_string(length) + " bytes)";
        take = room;
      }
      pcm.insert(pcm.end(), body, body + take);
      dataSeen = true;
    }
    // Chunks are padded to an even length.
    at += 8 + static_cast<size_t>(length) + (length & 1);
  }
  if (!formatSeen) return refuse(pcm, error, "no format chunk");
  // formatSeen guarantees blockAlign is set; a trailing partial frame is cut, so 1027 bytes at
  // blockAlign 4 become 1024.
  pcm.resize(pcm.size() - pcm.size() % format.blockAlign);
  // This also covers a file whose data chunk was missing or empty.
  if (pcm.empty()) return refuse(pcm, error, "no sound data");
  return true;
}
