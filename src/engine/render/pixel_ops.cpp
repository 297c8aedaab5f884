// Resampling and channel-order conversion of captured pixels.
#include "engine/render/pixel_ops.h"

#include <algorithm>

// Each of the four 8-bit channels is averaged on its own with truncating division. A channel sum
// is at most 1020, so it never spills into the next channel's bits. Example: channel values 10,
// 11, 12 and 13 sum to 46, giving 11.
static uint32_t average4(uint32_t p, uint32_t q, uint32_t r, uint32_t s) {
  uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    uint32_t sum = (p >> shift & 0xff) + (q >> shift & 0xff) + (r >> shift & 0xff) +
                   (s >> shift & 0xff);
    out |= (sum / 4) << shift;
  }
  return out;
}

void resampleAverage(const uint32_t *src, int32_t sw, int32_t sh, uint32_t *dst, int32_t dw,
                     int32_t dh) {
  // The step is source pixels per output pixel in 16.16 fixed point, shifted in 64 bits so wide
  // sources do not overflow. Example: sw 640 and dw 320 give 131072, which is 2.0.
  uint32_t stepX = static_cast<uint32_t>((static_cast<uint64_t>(sw) << 16) / dw);
  uint32_t stepY = static_cast<uint32_t>((static_cast<uint64_t>(sh) << 16) / dh);
  uint32_t fy = 0x8000;
  for (int32_t y = 0; y < dh; y++, fy += stepY) {
    // The integer part of fy picks the upper row, and y1 is the row below it, clamped to the last
    // row. Example: sh 480 and dh 240 give a step of 2.0. Output row 0 samples from 0.5, so rows 0
    // and 1; row 239 samples from 478.5, so rows 478 and 479.
    int32_t y0 = std::min<int32_t>(fy >> 16, sh - 1), y1 = std::min(y0 + 1, sh - 1);
    const uint32_t *row0 = src + static_cast<int64_t>(y0) * sw;
    const uint32_t *row1 = src + static_cast<int64_t>(y1) * sw;
    uint32_t fx = 0x8000;
    for (int32_t x = 0; x < dw; x++, fx += stepX) {
      int32_t x0 = std::min<int32_t>(fx >> 16, sw - 1), x1 = std::min(x0 + 1, sw - 1);
      dst[static_cast<int64_t>(y) * dw + x] = average4(row0[x0], row0[x1], row1[x0], row1[x1]);
    }
  }
}

void swapRedBlue(uint32_t *pixels, int64_t count) {
  for (int64_t i = 0; i < count; i++) {
    uint32_t p = pixels[i];
    // Bits 8-15 and 24-31 stay in place while bits 16-23 and 0-7 trade places, so applying it
    // twice restores the pixel. Example: 0x11223344 becomes 0x11443322.
    pixels[i] = (p & 0xff00ff00u) | (p >> 16 & 0xff) | (p & 0xff) << 16;
  }
}
