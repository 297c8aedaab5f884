// PNG decoding through libpng: every colour type we accept, interlacing and CgBI files.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/codecs/codecs_test_support.h"
#include "engine/codecs/image.h"
#include "engine/system/system.h"

using codecs_test::decoded;
using codecs_test::Form;
using codecs_test::pattern;

namespace {

// CgBI colour is stored premultiplied (rounded down) and divided back on decoding.
uint32_t cgbi(int x, int y) {
  codecs_test::Rgba c = pattern(x, y);
  // Colour is premultiplied with integer division, which rounds down, then multiplied back by 255
  // and divided by alpha, capped at 255. For v = 200 and a = 100: 200*100/255 = 78, then
  // 78*255/100 = 198, so a stored 200 is expected back as 198.
  auto back = [&](uint32_t v) { return std::min(255u, v * c.a / 255 * 255 / c.a); };
  return decoded(back(c.r), back(c.g), back(c.b), c.a);
}

// Every case is a fixture file. It must decode to its expected colours at its size, report whether
// it has alpha, and be marked high quality.
TEST(Png, GoodFilesDecodeToThePattern) {
  const struct {
    const char *file;
    int width, height;
    codecs_test::Expected want;
    bool hasAlpha;
  } cases[] = {
      {"png/rgb8.png", 5, 3, codecs_test::expected(Form::kOpaque), false},
      {"png/rgba8.png", 5, 3, codecs_test::expected(Form::kWithAlpha), true},
      {"png/rgba16.png", 5, 3, codecs_test::expected(Form::kWithAlpha), true},
      {"png/grey8.png", 5, 3, codecs_test::expected(Form::kGrey), false},
      {"png/grey_alpha8.png", 5, 3,
       [](int x, int y) {
         // For grey with alpha, the pattern's red channel serves as the grey level and its alpha
         // is kept.
         codecs_test::Rgba c = pattern(x, y);
         return decoded(c.r, c.r, c.r, c.a);
       },
       true},
      {"png/magick_grey_alpha8.png", 5, 3,  // written by ImageMagick
       [](int x, int y) {
         // This file uses its own levels rather than the shared pattern. At (4,2) the grey is
         // 5+120+120 = 245 and alpha is 40+160+10 = 210.
         uint32_t v = 5 + 30 * x + 60 * y;
         return decoded(v, v, v, 40 + 40 * x + 5 * y);
       },
       true},
      {"png/palette8.png", 5, 3, codecs_test::expected(Form::kOpaque), false},
      {"png/palette_trns.png", 5, 3, codecs_test::expected(Form::kWithAlpha), true},
      {"png/grey1.png", 5, 3,
       [](int x, int y) {
         // A one-bit checkerboard: (0,0) is black, (1,0) is white, and the colours alternate
         // whenever x+y changes parity.
         uint32_t v = (x + y) % 2 ? 255 : 0;
         return decoded(v, v, v);
       },
       false},
      {"png/rgb8_interlaced.png", 9, 10, codecs_test::expected(Form::kOpaque), false},
      {"png/cgbi.png", 5, 3, cgbi, true},
  };
  for (const auto &c : cases) {
    KImage image;
    // Each decode failure message carries the engine's memory log, so the decoder's own messages
    // appear next to the file name.
    ASSERT_TRUE(codecs_test::decodeFixture(K_IMAGE_PNG, c.file, &image))
        << c.file << ": " << KSystem::getMemoryLog();
    EXPECT_TRUE(codecs_test::pixelsAre(image, c.width, c.height, c.want)) << c.file;
    EXPECT_EQ(image.hasAlpha, c.hasAlpha) << c.file;
    EXPECT_TRUE(image.highQuality) << c.file;
  }
}

}  // namespace
