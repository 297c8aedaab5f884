// YCbCr to pixels: each chroma row becomes per-pixel red, green and blue terms once (shared
// by the luma rows it covers), then one branch-free loop of 32-bit integer arithmetic per row
// makes the pixels; the compiler turns both loops into vector code.
#include "engine/video/yuv_convert.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace {

// BT.601 video range in 8.8 fixed point: 1.164 (Y - 16), 1.596 Cr, 0.391 Cb, 0.813 Cr, 2.018 Cb.
constexpr int32_t kLuma = 298, kRedCr = 409, kGreenCb = 100, kGreenCr = 208, kBlueCb = 516;

inline int32_t clampByte(int32_t v) { return v < 0 ? 0 : v > 255 ? 255 : v; }

// The row loops are built for AVX2 too (twice the lanes) and the processor's best is chosen
// when the program starts.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define LUMENFALL_ROW_LOOP __attribute__((target_clones("avx2", "default")))
#else
#define LUMENFALL_ROW_LOOP
#endif

// The chroma terms of one row, one per output pixel (rounding included).
struct ChromaTerms {
  std::vector<int32_t> red, green, blue;
  void resize(int32_t width) {
    red.resize(static_cast<size_t>(width));
    green.resize(static_cast<size_t>(width));
    blue.resize(static_cast<size_t>(width));
  }
};

LUMENFALL_ROW_LOOP void termsOfSamples(const uint8_t *cb, const uint8_t *cr, int32_t count, int32_t *red,
                                       int32_t *green, int32_t *blue) {
  for (int32_t i = 0; i < count; i++) {
    int32_t d = cb[i] - 128, e = cr[i] - 128;
    red[i] = kRedCr * e + 128;
    green[i] = 128 - kGreenCb * d - kGreenCr * e;
    blue[i] = kBlueCb * d + 128;
  }
}

LUMENFALL_ROW_LOOP void doubleTerms(const int32_t *from, int32_t pairs, int32_t *to) {
  for (int32_t i = 0; i < pairs; i++) {
    to[2 * i] = from[i];
    to[2 * i + 1] = from[i];
  }
}

// Terms for width pixels from x0: computed per sample, then spread over the pixels a sample
// covers when chroma is halved horizontally.
void chromaTerms(const uint8_t *cb, const uint8_t *cr, int32_t x0, int32_t width, int32_t shiftX,
                 ChromaTerms &out, ChromaTerms &samples) {
  if (shiftX == 0) {
    termsOfSamples(cb + x0, cr + x0, width, out.red.data(), out.green.data(), out.blue.data());
    return;
  }
  int32_t first = x0 >> 1, last = (x0 + width - 1) >> 1, count = last - first + 1;
  samples.resize(count + 1);
  termsOfSamples(cb + first, cr + first, count, samples.red.data(), samples.green.data(), samples.blue.data());
  if (x0 & 1) {  // an odd picture offset: rare, so the plain form does
    for (int32_t x = 0; x < width; x++) {
      int32_t i = ((x0 + x) >> 1) - first;
      out.red[x] = samples.red[i];
      out.green[x] = samples.green[i];
      out.blue[x] = samples.blue[i];
    }
    return;
  }
  int32_t pairs = width >> 1;
  doubleTerms(samples.red.data(), pairs, out.red.data());
  doubleTerms(samples.green.data(), pairs, out.green.data());
  doubleTerms(samples.blue.data(), pairs, out.blue.data());
  if (width & 1) {
    out.red[width - 1] = samples.red[pairs];
    out.green[width - 1] = samples.green[pairs];
    out.blue[width - 1] = samples.blue[pairs];
  }
}

template <bool kSideAlpha>
LUMENFALL_ROW_LOOP void convertRow(const uint8_t *luma, const int32_t *red, const int32_t *green,
                                   const int32_t *blue, const uint8_t *alphaLuma, int32_t width, uint32_t *out) {
  for (int32_t x = 0; x < width; x++) {
    int32_t c = (luma[x] - 16) * kLuma;
    uint32_t r = static_cast<uint32_t>(clampByte((c + red[x]) >> 8));
    uint32_t g = static_cast<uint32_t>(clampByte((c + green[x]) >> 8));
    uint32_t b = static_cast<uint32_t>(clampByte((c + blue[x]) >> 8));
    uint32_t a = kSideAlpha ? static_cast<uint32_t>(clampByte(((alphaLuma[x] - 16) * kLuma + 128) >> 8)) : 255u;
    out[x] = a << 24 | r << 16 | g << 8 | b;
  }
}

void convert(const KYuvPlanes &p, int32_t x0, int32_t y0, int32_t width, int32_t height, bool sideAlpha,
             uint32_t *out, int32_t outStride) {
  int32_t colourWidth = sideAlpha ? width / 2 : width;
  if (colourWidth <= 0 || height <= 0) return;
  thread_local ChromaTerms terms, samples;
  terms.resize(colourWidth);
  int32_t termsRow = -1;
  for (int32_t row = 0; row < height; row++) {
    int32_t y = y0 + row, cy = y >> p.chromaShiftY;
    if (cy != termsRow) {
      chromaTerms(p.cb + static_cast<ptrdiff_t>(cy) * p.cbStride, p.cr + static_cast<ptrdiff_t>(cy) * p.crStride, x0,
                  colourWidth, p.chromaShiftX, terms, samples);
      termsRow = cy;
    }
    const uint8_t *luma = p.y + static_cast<ptrdiff_t>(y) * p.yStride + x0;
    uint32_t *line = out + static_cast<ptrdiff_t>(row) * outStride;
    if (sideAlpha) {
      convertRow<true>(luma, terms.red.data(), terms.green.data(), terms.blue.data(), luma + colourWidth, colourWidth,
                       line);
    } else {
      convertRow<false>(luma, terms.red.data(), terms.green.data(), terms.blue.data(), nullptr, colourWidth, line);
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
