// YCbCr (BT.601, video range) to 32-bit pixels, a row at a time in plain loops the compiler
// turns into vector code.
#pragma once

#include <cstdint>

// Three planes of 8-bit samples; the chroma planes are subsampled by 2 horizontally when
// chromaShiftX is 1 and vertically when chromaShiftY is 1 (4:2:0, 4:2:2 or 4:4:4).
struct KYuvPlanes {
  const uint8_t *y = nullptr, *cb = nullptr, *cr = nullptr;
  int32_t yStride = 0, cbStride = 0, crStride = 0;
  int32_t chromaShiftX = 1, chromaShiftY = 1;
};

// The rectangle (x0, y0, width, height) of the planes as opaque pixels (alpha 255) in the
// picture layout (alpha 24-31, red 16-23, green 8-15, blue 0-7); out rows are outStride pixels.
void convertYuvToPixels(const KYuvPlanes &planes, int32_t x0, int32_t y0, int32_t width, int32_t height,
                        uint32_t *out, int32_t outStride);

// Side-by-side alpha: the colour comes from the rectangle's left half and the alpha from the
// luma of its right half (black transparent, white opaque); out is width / 2 pixels wide.
void convertYuvToPixelsWithAlpha(const KYuvPlanes &planes, int32_t x0, int32_t y0, int32_t width,
                                 int32_t height, uint32_t *out, int32_t outStride);
