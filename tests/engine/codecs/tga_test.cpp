// TGA decoding of every pixel form and row order, and run-length packets.
#include <gtest/gtest.h>

#include "engine/codecs/codecs_test_support.h"
#include "engine/codecs/image.h"

using codecs_test::Form;

namespace {

TEST(Tga, GoodFilesDecodeToThePattern) {
  const struct {
    const char *file;
    Form form;
    bool hasAlpha;
  } cases[] = {
      {"tga/rgb24_bottom_up.tga", Form::kOpaque, false},
      {"tga/rgb24_top_down.tga", Form::kOpaque, false},  // with an ID field
      {"tga/rgb24_right_to_left.tga", Form::kOpaque, false},
      {"tga/rgba32.tga", Form::kWithAlpha, true},
      {"tga/rgb16.tga", Form::k555, false},  // bit 15 set and ignored
      {"tga/rgb15.tga", Form::k555, false},
      {"tga/mapped8.tga", Form::kOpaque, false},
      {"tga/grey8.tga", Form::kGrey, false},
      {"tga/rle24.tga", Form::kPairedOpaque, false},
      {"tga/rle32_top_down.tga", Form::kPaired, true},
      {"tga/rle_mapped8.tga", Form::kPairedOpaque, false},
  };
  for (const auto &c : cases) {
    KImage image;
    ASSERT_TRUE(codecs_test::decodeFixture(K_IMAGE_TGA, c.file, &image)) << c.file;
    EXPECT_TRUE(codecs_test::pixelsAre(image, 5, 3, codecs_test::expected(c.form))) << c.file;
    EXPECT_EQ(image.hasAlpha, c.hasAlpha) << c.file;
    EXPECT_TRUE(image.highQuality) << c.file;
  }
}

// Grey pictures (image types 3 and 11) as ImageMagick and Pillow write them: 8-bit levels,
// and 16-bit level and alpha, raw and run-length.
TEST(Tga, GreyFilesOfOtherToolsDecodeAsGrey) {
  auto level = [](int x, int y) { return uint32_t(5 + 30 * x + 60 * y); };
  const struct {
    const char *file;
    bool hasAlpha;
  } cases[] = {
      {"tga/magick_grey8.tga", false},
      {"tga/magick_grey8_rle.tga", false},
      {"tga/pillow_grey_alpha16.tga", true},
      {"tga/pillow_grey_alpha16_rle.tga", true},
  };
  for (const auto &c : cases) {
    KImage image;
    ASSERT_TRUE(codecs_test::decodeFixture(K_IMAGE_TGA, c.file, &image)) << c.file;
    EXPECT_TRUE(codecs_test::pixelsAre(image, 5, 3, [&](int x, int y) {
      uint32_t v = level(x, y);
      return codecs_test::decoded(v, v, v, c.hasAlpha ? 40 + 40 * x + 5 * y : 255);
    })) << c.file;
    EXPECT_EQ(image.hasAlpha, c.hasAlpha) << c.file;
  }
}

// A grey picture that carries a colour map still holds levels, not indices into the map.
TEST(Tga, GreyPixelsIgnoreAColourMap) {
  std::vector<uint8_t> file = {0, 1, 3, 0, 0, 1, 0, 24, 0, 0, 0, 0, 2, 0, 1, 0, 8, 0x20};
  file.insert(file.end(), {1, 2, 3, 200, 7});  // one map entry, then two levels
  KImage image;
  ASSERT_TRUE(KImageHandler::decodeImage(K_IMAGE_TGA, file.data(), uint32_t(file.size()),
                                         &image));
  EXPECT_EQ(image.pixels[0], codecs_test::decoded(200, 200, 200));
  EXPECT_EQ(image.pixels[1], codecs_test::decoded(7, 7, 7));
}

// A colour map may be longer than 256 entries; 8-bit indices only reach the first 256.
TEST(Tga, ALongColourMapIsSkippedPastItsEnd) {
  std::vector<uint8_t> file = {0, 1, 1, 0, 0, 0x2C, 1, 24, 0, 0, 0, 0, 2, 0, 1, 0, 8, 0x20};
  for (int i = 0; i < 300; ++i) file.insert(file.end(), {uint8_t(i), uint8_t(i * 2), 7});
  file.insert(file.end(), {255, 3});
  KImage image;
  ASSERT_TRUE(KImageHandler::decodeImage(K_IMAGE_TGA, file.data(), uint32_t(file.size()),
                                         &image));
  EXPECT_EQ(image.pixels[0], codecs_test::decoded(7, 254, 255));
  EXPECT_EQ(image.pixels[1], codecs_test::decoded(7, 6, 3));
}

}  // namespace
