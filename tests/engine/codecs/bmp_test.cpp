// BMP decoding of every header, depth and compression, run-length escapes included.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/codecs/codecs_test_support.h"
#include "engine/codecs/image.h"
#include "engine/system/system.h"

using codecs_test::decoded;
using codecs_test::Form;

namespace {

TEST(Bmp, GoodFilesDecodeToThePattern) {
  const struct {
    const char *file;
    Form form;
    bool hasAlpha;
  } cases[] = {
      {"bmp/rgb24.bmp", Form::kOpaque, false},
      {"bmp/rgb24_top_down.bmp", Form::kOpaque, false},
      {"bmp/rgba32.bmp", Form::kWithAlpha, true},
      {"bmp/rgb16.bmp", Form::k555, false},
      {"bmp/bitfields555.bmp", Form::k555, false},
      {"bmp/bitfields565.bmp", Form::k565, false},
      {"bmp/bitfields32_argb.bmp", Form::kWithAlpha, true},
      {"bmp/bitfields32_rgbx.bmp", Form::kOpaque, false},
      {"bmp/pal8.bmp", Form::kOpaque, false},
      {"bmp/pal4.bmp", Form::kOpaque, false},
      {"bmp/pal1.bmp", Form::kTwoColours, false},
      {"bmp/core8.bmp", Form::kOpaque, false},
      {"bmp/core24.bmp", Form::kOpaque, false},
  };
  for (const auto &c : cases) {
    KImage image;
    ASSERT_TRUE(codecs_test::decodeFixture(K_IMAGE_BMP, c.file, &image)) << c.file;
    EXPECT_TRUE(codecs_test::pixelsAre(image, 5, 3, codecs_test::expected(c.form))) << c.file;
    EXPECT_EQ(image.hasAlpha, c.hasAlpha) << c.file;
  }
}

// A 2x1 32-bit BMP, uncompressed or with the bit-field masks of words taken as they stand.
std::vector<uint8_t> bmp32(int compression, std::vector<uint8_t> pixels) {
  uint32_t offset = compression == 3 ? 66 : 54;
  std::vector<uint8_t> file(offset);
  auto put32 = [&](int at, uint32_t v) { memcpy(&file[at], &v, 4); };
  file[0] = 'B';
  file[1] = 'M';
  put32(10, offset);
  put32(14, 40);
  put32(18, 2);
  put32(22, 1);
  file[26] = 1;
  file[28] = 32;
  put32(30, uint32_t(compression));
  if (compression == 3) {
    put32(54, 0xFF0000);
    put32(58, 0xFF00);
    put32(62, 0xFF);
  }
  file.insert(file.end(), pixels.begin(), pixels.end());
  return file;
}

// Writers mostly leave the fourth byte of 32-bit pixels unused, as 0: a picture whose alpha
// bytes are all 0 is opaque. One non-zero alpha byte keeps every alpha as stored.
TEST(Bmp, ThirtyTwoBitPicturesWithoutAnyAlphaAreOpaque) {
  const struct {
    const char *name;
    int compression;
    std::vector<uint8_t> pixels;  // B, G, R, A of the two pixels
    uint32_t first, second;
    bool hasAlpha;
  } cases[] = {
      {"all zero", 0, {1, 2, 3, 0, 4, 5, 6, 0}, decoded(3, 2, 1), decoded(6, 5, 4), false},
      {"all zero, bit fields", 3, {1, 2, 3, 0, 4, 5, 6, 0}, decoded(3, 2, 1), decoded(6, 5, 4),
       false},
      {"one set", 0, {1, 2, 3, 0, 4, 5, 6, 7}, decoded(3, 2, 1, 0), decoded(6, 5, 4, 7), true},
  };
  for (const auto &c : cases) {
    std::vector<uint8_t> file = bmp32(c.compression, c.pixels);
    KImage image;
    ASSERT_TRUE(KImageHandler::decodeImage(K_IMAGE_BMP, file.data(), uint32_t(file.size()),
                                           &image))
        << c.name;
    EXPECT_EQ(image.pixels[0], c.first) << c.name;
    EXPECT_EQ(image.pixels[1], c.second) << c.name;
    EXPECT_EQ(image.hasAlpha, c.hasAlpha) << c.name;
  }
}

// A bottom-up run-length BMP 4 pixels wide with palette entries red, green, blue, white;
// entry 0 is stored with 0x80 in its fourth byte, which becomes the alpha of pixels no run
// reaches.
std::vector<uint8_t> runLengthBmp(int compression, int depth, int height,
                                  std::vector<uint8_t> runs) {
  std::vector<uint8_t> file(54 + 16);
  auto put32 = [&](int at, uint32_t v) { memcpy(&file[at], &v, 4); };
  file[0] = 'B';
  file[1] = 'M';
  put32(10, 70);
  put32(14, 40);
  put32(18, 4);
  put32(22, uint32_t(height));
  file[26] = 1;
  file[28] = uint8_t(depth);
  put32(30, uint32_t(compression));
  put32(46, 4);
  const uint8_t palette[16] = {0, 0, 255, 0x80, 0, 255, 0, 0, 255, 0, 0, 0, 255, 255, 255, 0};
  memcpy(&file[54], palette, 16);
  file.insert(file.end(), runs.begin(), runs.end());
  return file;
}

const uint32_t kFill = decoded(255, 0, 0, 0x80), kRed = decoded(255, 0, 0),
               kGreen = decoded(0, 255, 0), kBlue = decoded(0, 0, 255),
               kWhite = decoded(255, 255, 255);

TEST(Bmp, RunLengthEscapesAndRunsAcrossRows) {
  const struct {
    const char *name;
    int compression, depth, height;
    std::vector<uint8_t> runs;
    std::vector<uint32_t> rows;  // top row first
  } cases[] = {
      // Bottom row: a run of 6 greens wraps into the middle row; end of row; move right 1
      // and down 0; an absolute run of 3 (padded); end of picture.
      {"rle8",
       1,
       8,
       3,
       {6, 1, 0, 0, 0, 2, 1, 0, 0, 3, 2, 3, 0, 0, 0, 1},
       {kFill, kBlue, kWhite, kRed, kGreen, kGreen, kFill, kFill, kGreen, kGreen, kGreen,
        kGreen}},
      // RLE4: a run of 5 alternating indices 2 and 3, an absolute run of 3 indices
      // (2 bytes), the end of the picture.
      {"rle4",
       2,
       4,
       3,
       {5, 0x23, 0, 3, 0x12, 0x30, 0, 1},
       {kFill, kFill, kFill, kFill, kBlue, kGreen, kBlue, kWhite, kBlue, kWhite, kBlue,
        kWhite}},
      // RLE4: an absolute run of 5 indices takes 3 bytes and a padding byte.
      {"rle4 padded",
       2,
       4,
       3,
       {0, 5, 0x12, 0x31, 0x20, 0, 0, 1},
       {kFill, kFill, kFill, kFill, kBlue, kFill, kFill, kFill, kGreen, kBlue, kWhite,
        kGreen}},
      // Top-down (negative height): the first stored row is the top one.
      {"rle8 top-down",
       1,
       8,
       -3,
       {4, 3, 0, 1},
       {kWhite, kWhite, kWhite, kWhite, kFill, kFill, kFill, kFill, kFill, kFill, kFill,
        kFill}},
      // Runs that fill each row exactly, each followed by the end-of-row escape that
      // encoders write: the escape ends that row and skips none.
      {"rle8 full rows", 1, 8, 2, {4, 1, 0, 0, 4, 2, 0, 1},
       {kBlue, kBlue, kBlue, kBlue, kGreen, kGreen, kGreen, kGreen}},
      {"rle4 full rows", 2, 4, 3, {4, 0x12, 0, 0, 0, 4, 0x33, 0x33, 0, 0, 2, 0x11, 0, 1},
       {kGreen, kGreen, kFill, kFill, kWhite, kWhite, kWhite, kWhite, kGreen, kBlue, kGreen,
        kBlue}},
      // A run past the last row is dropped; no end marker is needed once the picture is full.
      {"rle8 overflowing",
       1,
       8,
       3,
       {12, 2, 9, 3},
       {kBlue, kBlue, kBlue, kBlue, kBlue, kBlue, kBlue, kBlue, kBlue, kBlue, kBlue, kBlue}},
  };
  for (const auto &c : cases) {
    std::vector<uint8_t> file = runLengthBmp(c.compression, c.depth, c.height, c.runs);
    KImage image;
    ASSERT_TRUE(KImageHandler::decodeImage(K_IMAGE_BMP, file.data(), uint32_t(file.size()),
                                           &image))
        << c.name << ": " << KSystem::getMemoryLog();
    EXPECT_TRUE(codecs_test::pixelsAre(image, 4, int(c.rows.size() / 4), [&](int x, int y) {
      return c.rows[size_t(y) * 4 + x];
    })) << c.name;
    EXPECT_FALSE(image.hasAlpha);
  }
}

// RLE8 files written by ImageMagick decode like the same pictures stored uncompressed. It ends
// every row with the end-of-row escape and, when the width is not a multiple of 4, writes
// each row's padding indices too.
TEST(Bmp, RunLengthFilesOfAnotherEncoderMatchTheirUncompressedTwins) {
  const struct {
    const char *rle, *plain;
  } cases[] = {
      {"bmp/magick_rle8_8x4.bmp", "bmp/magick_rgb24_8x4.bmp"},
      {"bmp/magick_rle8_7x5.bmp", "bmp/magick_rgb24_7x5.bmp"},
  };
  for (const auto &c : cases) {
    KImage rle, plain;
    ASSERT_TRUE(codecs_test::decodeFixture(K_IMAGE_BMP, c.plain, &plain)) << c.plain;
    ASSERT_TRUE(codecs_test::decodeFixture(K_IMAGE_BMP, c.rle, &rle))
        << c.rle << ": " << KSystem::getMemoryLog();
    EXPECT_TRUE(codecs_test::pixelsAre(rle, plain.width, plain.height, [&](int x, int y) {
      return plain.pixels[size_t(y) * plain.width + x];
    })) << c.rle;
  }
}

TEST(Bmp, RunLengthIndexPastThePaletteFails) {
  std::vector<uint8_t> file = runLengthBmp(1, 8, 3, {2, 9, 0, 1});
  KImage image;
  KSystem::clearMemoryLog();
  EXPECT_FALSE(
      KImageHandler::decodeImage(K_IMAGE_BMP, file.data(), uint32_t(file.size()), &image));
  EXPECT_TRUE(codecs_test::logHasLine("BMP: palette index 9 is out of range (the palette has "
                                      "4 entries)"))
      << KSystem::getMemoryLog();
  EXPECT_EQ(image.pixels, nullptr);
}

}  // namespace
