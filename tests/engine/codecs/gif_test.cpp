// GIF decoding: colour tables, canvas size, interlacing, LZW table growth and partial data.
#include <gtest/gtest.h>

#include "engine/codecs/codecs_test_support.h"
#include "engine/codecs/image.h"
#include "engine/system/system.h"

using codecs_test::decoded;
using codecs_test::Form;
using codecs_test::pattern;

namespace {

uint32_t noise(int x, int y) {
  uint32_t i = uint32_t(codecs_test::noiseIndex(x, y));
  return decoded(i, 255 - i, (i * 3) % 256);
}

TEST(Gif, GoodFilesDecodeToTheirPictures) {
  const struct {
    const char *file;
    int width, height;
    codecs_test::Expected want;
  } cases[] = {
      {"gif/global_table.gif", 5, 3, codecs_test::expected(Form::kOpaque)},
      {"gif/local_table.gif", 5, 3, codecs_test::expected(Form::kOpaque)},
      // Extensions (graphic control with a transparency index, a comment) are skipped.
      {"gif/transparent_index.gif", 5, 3, codecs_test::expected(Form::kOpaque)},
      {"gif/interlaced.gif", 5, 10, codecs_test::expected(Form::kOpaque)},
      // Without colour tables the palette is a grey ramp.
      {"gif/no_table.gif", 5, 3,
       [](int x, int y) { return decoded(x * 40 + y, x * 40 + y, x * 40 + y); }},
      // The table fills up: one file clears it, the other goes on with the full table.
      {"gif/noise_clears.gif", 64, 64, noise},
      {"gif/noise_full_table.gif", 64, 64, noise},
      // A 3x2 screen with the 5x3 image at (1, 1): a 6x4 canvas, the rest background (2).
      {"gif/larger_than_screen.gif", 6, 4,
       [](int x, int y) {
         codecs_test::Rgba c = x >= 1 && y >= 1 ? pattern(x - 1, y - 1) : pattern(2, 0);
         return decoded(c.r, c.g, c.b);
       }},
  };
  for (const auto &c : cases) {
    KImage image;
    ASSERT_TRUE(codecs_test::decodeFixture(K_IMAGE_GIF, c.file, &image))
        << c.file << ": " << KSystem::getMemoryLog();
    EXPECT_TRUE(codecs_test::pixelsAre(image, c.width, c.height, c.want)) << c.file;
    EXPECT_FALSE(image.hasAlpha) << c.file;
    EXPECT_TRUE(image.highQuality) << c.file;
  }
}

// Data that stops early keeps what was decoded; the rest stays background.
TEST(Gif, CutDataKeepsTheDecodedPart) {
  std::vector<uint8_t> file = codecs_test::readFixture("gif/noise_clears.gif");
  file.resize(2000);
  KImage image;
  ASSERT_TRUE(KImageHandler::decodeImage(K_IMAGE_GIF, file.data(), uint32_t(file.size()),
                                         &image));
  ASSERT_EQ(image.width, 64);
  EXPECT_EQ(image.pixels[0], noise(0, 0));
  EXPECT_EQ(image.pixels[64 * 10 + 5], noise(5, 10));
  EXPECT_EQ(image.pixels[64 * 64 - 1], decoded(0, 255, 0));  // background: entry 0
}

}  // namespace
