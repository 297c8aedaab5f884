// YCbCr to pixels: reference colours, chroma layouts, picture offsets and side-by-side alpha.
#include <gtest/gtest.h>

#include <vector>

#include "engine/video/yuv_convert.h"

namespace {

uint32_t pixel(int a, int r, int g, int b) {
  return static_cast<uint32_t>(a) << 24 | static_cast<uint32_t>(r) << 16 | static_cast<uint32_t>(g) << 8 |
         static_cast<uint32_t>(b);
}

// One colour over a whole 4:2:0 plane set.
uint32_t convertOne(uint8_t y, uint8_t cb, uint8_t cr) {
  std::vector<uint8_t> luma(16, y), blue(4, cb), red(4, cr);
  KYuvPlanes planes{luma.data(), blue.data(), red.data(), 4, 2, 2, 1, 1};
  std::vector<uint32_t> out(16);
  convertYuvToPixels(planes, 0, 0, 4, 4, out.data(), 4);
  for (uint32_t p : out) EXPECT_EQ(p, out[0]);
  return out[0];
}

TEST(YuvConvert, ReferenceColours) {
  const struct {
    uint8_t y, cb, cr;
    uint32_t expected;
  } cases[] = {
      {16, 128, 128, pixel(255, 0, 0, 0)},
      {235, 128, 128, pixel(255, 255, 255, 255)},
      {126, 128, 128, pixel(255, 128, 128, 128)},
      {82, 90, 240, pixel(255, 255, 1, 0)},     // BT.601 red, within rounding
      {145, 54, 34, pixel(255, 0, 255, 1)},     // green
      {41, 240, 110, pixel(255, 0, 0, 255)},    // blue
      {0, 0, 0, pixel(255, 0, 135, 0)},         // out of range: clamped, not wrapped
      {255, 255, 255, pixel(255, 255, 125, 255)},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(convertOne(c.y, c.cb, c.cr), c.expected) << int(c.y) << " " << int(c.cb) << " " << int(c.cr);
  }
}

// Each output pixel takes the chroma sample that covers it, for every layout and for odd
// picture offsets; rows are written at the output stride.
TEST(YuvConvert, ChromaLayoutsAndOffsets) {
  const int w = 8, h = 4;
  std::vector<uint8_t> luma(w * h, 126);
  for (int shiftX : {0, 1}) {
    for (int shiftY : {0, 1}) {
      int cw = w >> shiftX, ch = h >> shiftY;
      std::vector<uint8_t> cb(cw * ch), cr(cw * ch, 128);
      for (int i = 0; i < cw * ch; i++) cb[i] = static_cast<uint8_t>(100 + 10 * i);
      KYuvPlanes planes{luma.data(), cb.data(), cr.data(), w, cw, cw, shiftX, shiftY};
      for (int x0 : {0, 1}) {
        for (int y0 : {0, 1}) {
          int width = w - x0 - 1, height = h - y0;
          std::vector<uint32_t> out(static_cast<size_t>(10) * height, 0xDEADBEEF);
          convertYuvToPixels(planes, x0, y0, width, height, out.data(), 10);
          for (int y = 0; y < height; y++) {
            for (int x = 0; x < width; x++) {
              int sample = cb[((y0 + y) >> shiftY) * cw + ((x0 + x) >> shiftX)] - 128;
              int blue = std::clamp(((126 - 16) * 298 + 128 + 516 * sample) >> 8, 0, 255);
              ASSERT_EQ(out[y * 10 + x] & 0xFF, static_cast<uint32_t>(blue))
                  << shiftX << shiftY << " offset " << x0 << "," << y0 << " at " << x << "," << y;
            }
            ASSERT_EQ(out[y * 10 + width], 0xDEADBEEFu);
          }
        }
      }
    }
  }
}

// Colour from the left half, alpha from the right half's luma (video range to full range).
TEST(YuvConvert, SideBySideAlpha) {
  const int w = 8, h = 2;
  std::vector<uint8_t> luma = {82, 82, 82, 82, 16, 126, 235, 255,  //
                               82, 82, 82, 82, 16, 126, 235, 255};
  std::vector<uint8_t> cb(4 * 1, 90), cr(4 * 1, 240);
  KYuvPlanes planes{luma.data(), cb.data(), cr.data(), w, 4, 4, 1, 1};
  std::vector<uint32_t> out(8);
  convertYuvToPixelsWithAlpha(planes, 0, 0, w, h, out.data(), 4);
  EXPECT_EQ(out[0], pixel(0, 255, 1, 0));
  EXPECT_EQ(out[1], pixel(128, 255, 1, 0));
  EXPECT_EQ(out[2], pixel(255, 255, 1, 0));
  EXPECT_EQ(out[3], pixel(255, 255, 1, 0));
  EXPECT_EQ(out[7], out[3]);
}

}  // namespace
