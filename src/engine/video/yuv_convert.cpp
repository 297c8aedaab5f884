// YCbCr to pixels: the chroma of a row is first spread to full width, then one branch-free
// loop of 32-bit integer arithmetic makes the pixels (vectorised by the compiler).
#include "engine/video/yuv_convert.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace {

// BT.601 video range in 8.8 fixed point: 1.164 (Y - 16), 1.596 Cr, 0.391 Cb, 0.813 Cr, 2.018 Cb.
constexpr int32_t kLuma = 298, kRedCr = 409, kGreenCb = 100, kGreenCr = 208, kBlueCb = 516;

inline int32_t clampByte(int32_t v) { return v < 0 ? 0 : v > 255 ? 255 : v; }

// Chroma samples of one output row spread to one per pixel.
void spreadChroma(const uint8_t *from, int32_t x0, int32_t width, int32_t shiftX, int16_t *to) {
  if (shiftX == 0) {
    for (int32_t x = 0; x < width; x++) to[x] = static_cast<int16_t>(from[x0 + x] - 128);
    return;
  }
  if (x0 & 1) {  // an odd picture offset: rare, so the plain form does
    for (int32_t x = 0; x < width; x++) to[x] = static_cast<int16_t>(from[(x0 + x) >> 1] - 128);
    return;
  }
  const uint8_t *c = from + (x0 >> 1);
  int32_t pairs = width >> 1;
  for (int32_t i = 0; i < pairs; i++) {
    int16_t v = static_cast<int16_t>(c[i] - 128);
    to[2 * i] = v;
    to[2 * i + 1] = v;
  }
  if (width & 1) to[width - 1] = static_cast<int16_t>(c[pairs] - 128);
}

template <bool kSideAlpha>
void convertRow(const uint8_t *luma, const int16_t *cb, const int16_t *cr, const uint8_t *alphaLuma,
                int32_t width, uint32_t *out) {
  for (int32_t x = 0; x < width; x++) {
    int32_t c = (luma[x] - 16) * kLuma + 128;
    int32_t d = cb[x], e = cr[x];
    int32_t r = clampByte((c + kRedCr * e) >> 8);
    int32_t g = clampByte((c - kGreenCb * d - kGreenCr * e) >> 8);
    int32_t b = clampByte((c + kBlueCb * d) >> 8);
    int32_t a = kSideAlpha ? clampByte(((alphaLuma[x] - 16) * kLuma + 128) >> 8) : 255;
    out[x] = static_cast<uint32_t>(a) << 24 | static_cast<uint32_t>(r) << 16 | static_cast<uint32_t>(g) << 8 |
             static_cast<uint32_t>(b);
  }
}

void convert(const KYuvPlanes &p, int32_t x0, int32_t y0, int32_t width, int32_t height, bool sideAlpha,
             uint32_t *out, int32_t outStride) {
  int32_t colourWidth = sideAlpha ? width / 2 : width;
  if (colourWidth <= 0 || height <= 0) return;
  thread_local std::vector<int16_t> chroma;
  chroma.resize(static_cast<size_t>(colourWidth) * 2);
  int16_t *cb = chroma.data(), *cr = cb + colourWidth;
  for (int32_t row = 0; row < height; row++) {
    int32_t y = y0 + row, cy = y >> p.chromaShiftY;
    spreadChroma(p.cb + static_cast<ptrdiff_t>(cy) * p.cbStride, x0, colourWidth, p.chromaShiftX, cb);
    spreadChroma(p.cr + static_cast<ptrdiff_t>(cy) * p.crStride, x0, colourWidth, p.chromaShiftX, cr);
    const uint8_t *luma = p.y + static_cast<ptrdiff_t>(y) * p.yStride + x0;
    uint32_t *line = out + static_cast<ptrdiff_t>(row) * outStride;
    if (sideAlpha) {
      convertRow<true>(luma, cb, cr, luma + colourWidth, colourWidth, line);
    } else {
      convertRow<false>(luma, cb, cr, nullptr, colourWidth, line);
    }
  }
}

}  // namespace

void convertYuvToPixels(const KYuvPlanes &planes, int32_t x0, int32_t y0, int32_t width, int32_t height,
                        uint32_t *out, int32_t outStride) {
  convert(planes, x0, y0, width, height, false, out, outStride);
}

void convertYuvToPixelsWithAlpha(const KYuvPlanes &planes, int32_t x0, int32_t y0, int32_t width,
                                 int32_t height, uint32_t *out, int32_t outStride) {
  convert(planes, x0, y0, width, height, true, out, outStride);
}
