// Helpers shared by the codecs: byte readers, size limits, pixel allocation, encoder checks.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

#include "engine/codecs/image.h"

// Pixel words are stored and handed to the renderer as bytes B,G,R,A.
static_assert(std::endian::native == std::endian::little, "codecs assume a little-endian host");

namespace kimage {

// Largest width or height any decoder accepts, and the largest picture in pixels (256 MB of
// 32-bit words). Formats whose few bytes can describe a huge picture (BMP runs, GIF canvases,
// PNG) are bounded only by these. Fuzzing builds use a smaller picture limit so that each
// input stays fast; the checks are the same.
constexpr int64_t kMaxDimension = 16384;
#ifdef LUMENFALL_CODEC_FUZZ_LIMITS
constexpr int64_t kMaxPixels = int64_t{1} << 20;
#else
constexpr int64_t kMaxPixels = int64_t{1} << 26;
#endif

inline uint16_t readLe16(const uint8_t *p) { return uint16_t(p[0] | (p[1] << 8)); }
inline uint32_t readLe32(const uint8_t *p) {
  return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

inline uint32_t makePixel(uint32_t red, uint32_t green, uint32_t blue, uint32_t alpha = 255) {
  return (alpha << 24) | (red << 16) | (green << 8) | blue;
}

// True when width and height are positive and within the limits; otherwise logs
// "<tag>: unsupported picture size of WxH" and returns false.
bool checkSize(const char *tag, int64_t width, int64_t height);

// A new array for width x height words (sizes already checked), or null with a log line.
uint32_t *allocatePixels(const char *tag, int64_t width, int64_t height);

// Empties the record before a decode: frees old pixels, resets the fields to a picture of
// 32-bit pixels.
void resetImage(KImage *image);

// True when image holds 32-bit pixels an encoder can write; otherwise logs
// "<tag>: nothing to encode ..." and returns false.
bool checkEncodable(const char *tag, const KImage *image);

// Copies bytes into a new array for an encoder's caller.
uint8_t *copyOut(const uint8_t *bytes, size_t size);

}  // namespace kimage
