// KImageHandler's type table and dispatch, and KImage ownership.
#include <gtest/gtest.h>

#include "engine/codecs/codecs_test_support.h"
#include "engine/codecs/image.h"
#include "engine/system/system.h"

namespace {

// The type numbers are bmp 0, jpg 1, tga 2, png 3, gif 4 and dds 5, otherwise -1. Only the text
// after the last dot counts, compared without case. So "folder.png/file" has the unknown extension
// "png/file", "a.jpeg" is unknown, and ".gif" with no base name still gives 4.
TEST(ImageHandler, TypeComesFromTheLastExtensionIgnoringCase) {
  const struct {
    const char *name;
    int32_t type;
  } cases[] = {
      {"a.bmp", 0},          {"a.jpg", 1},          {"a.tga", 2},
      {"a.png", 3},          {"a.gif", 4},          {"a.dds", 5},
      {"data/Pic.PNG", 3},   {"x.tar.gz.Tga", 2},   {"a.jpeg", -1},
      {"noextension", -1},   {"a.png.txt", -1},     {"", -1},
      {"folder.png/file", -1}, {".gif", 4},         {"a.pngx", -1},
  };
  for (const auto &c : cases) EXPECT_EQ(KImageHandler::getImageType(c.name), c.type) << c.name;
}

TEST(ImageHandler, OnlyThe259FirstCharactersOfANameCount) {
  std::string name(255, 'a');
  // 255 characters plus ".png" makes 259 and keeps the extension whole. One more 'a' makes 260,
  // the cut at 259 leaves ".pn", and the type is -1.
  EXPECT_EQ(KImageHandler::getImageType((name + ".png").c_str()), 3);  // 259 characters
  EXPECT_EQ(KImageHandler::getImageType((name + "a.png").c_str()), -1);  // extension cut
}

TEST(ImageHandler, UnknownTypesFailWithoutAHandler) {
  std::vector<uint8_t> bytes = codecs_test::readFixture("png/rgb8.png");
  KImage image;
  // Both -1 and 6 fall outside the types 0 to 5, so no handler is called.
  EXPECT_FALSE(KImageHandler::decodeImage(-1, bytes.data(), uint32_t(bytes.size()), &image));
  EXPECT_FALSE(KImageHandler::decodeImage(6, bytes.data(), uint32_t(bytes.size()), &image));
  EXPECT_EQ(image.pixels, nullptr);
  uint32_t word = 0xFF112233;
  KImage source;
  source.width = source.height = 1;
  // A real 1x1 picture, so the refusal can only come from the type and not from missing pixels.
  source.pixels = new uint32_t[1]{word};
  uint8_t *out = nullptr;
  uint32_t size = 0;
  EXPECT_FALSE(KImageHandler::encodeImage(-1, &source, &out, &size));
  EXPECT_EQ(out, nullptr);
}

TEST(ImageHandler, GifAndDdsCannotEncode) {
  KImage source;
  source.width = source.height = 1;
  source.pixels = new uint32_t[1]{0xFF000000};
  const struct {
    int32_t type;
    const char *line;
  } cases[] = {{K_IMAGE_GIF, "GIF: encoding isn't supported"},
               {K_IMAGE_DDS, "DDS: encoding of DDS images is not supported yet"}};
  for (const auto &c : cases) {
    KSystem::clearMemoryLog();
    // out and size start with non-zero junk, which proves a refusal resets them to null and 0
    // rather than leaving them as they were.
    uint8_t *out = reinterpret_cast<uint8_t *>(1);
    uint32_t size = 7;
    EXPECT_FALSE(KImageHandler::encodeImage(c.type, &source, &out, &size));
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(size, 0u);
    EXPECT_TRUE(codecs_test::logHasLine(c.line)) << KSystem::getMemoryLog();
  }
}

TEST(ImageHandler, EncodersRefuseAPictureWithoutPixels) {
  // Width and height are set but pixels are null. Every encoding type must refuse and log a line
  // containing "nothing to encode".
  KImage empty;
  empty.width = 4;
  empty.height = 4;
  for (int32_t type : {K_IMAGE_BMP, K_IMAGE_JPG, K_IMAGE_TGA, K_IMAGE_PNG}) {
    KSystem::clearMemoryLog();
    uint8_t *out = nullptr;
    uint32_t size = 0;
    EXPECT_FALSE(KImageHandler::encodeImage(type, &empty, &out, &size)) << type;
    EXPECT_NE(KSystem::getMemoryLog().find("nothing to encode"), std::string::npos) << type;
  }
}

TEST(ImageHandler, ADecodeReplacesWhatTheRecordHeldAndAFailureLeavesNoPixels) {
  KImage image;
  // The same record is reused. The BMP decode must reset hasAlpha from the TGA's true, and the
  // failed decode must leave no pixels even though the record held a picture.
  ASSERT_TRUE(codecs_test::decodeFixture(K_IMAGE_TGA, "tga/rgba32.tga", &image));
  EXPECT_TRUE(image.hasAlpha);
  ASSERT_TRUE(codecs_test::decodeFixture(K_IMAGE_BMP, "bmp/rgb24.bmp", &image));
  EXPECT_FALSE(image.hasAlpha);
  EXPECT_FALSE(codecs_test::decodeFixture(K_IMAGE_BMP, "malformed/bmp_rows_truncated.bmp",
                                          &image));
  EXPECT_EQ(image.pixels, nullptr);
}

// Pixel data is 4 bytes per pixel, so 5x3 gives 60. DXT rounds up to whole 4x4 blocks: 6x6 DXT1 is
// 2x2 blocks of 8 bytes, or 32. A zero width gives 0.
TEST(ImageHandler, DataSizeCountsWordsOrWholeBlocks) {
  const struct {
    int32_t format, width, height;
    uint32_t bytes;
  } cases[] = {{KImage::kFormatPixels, 5, 3, 60}, {KImage::kFormatDxt1, 8, 8, 32},
               {KImage::kFormatDxt5, 8, 8, 64},   {KImage::kFormatDxt1, 6, 6, 32},
               {KImage::kFormatDxt5, 1, 1, 16},   {KImage::kFormatDxt1, 0, 4, 0}};
  for (const auto &c : cases) {
    KImage image;
    image.format = c.format;
    image.width = c.width;
    image.height = c.height;
    EXPECT_EQ(image.dataSize(), c.bytes) << c.format << " " << c.width << "x" << c.height;
  }
}

TEST(ImageHandler, MovingARecordMovesItsPixels) {
  KImage a;
  a.width = a.height = 1;
  a.pixels = new uint32_t[1]{42};
  // The rvalue cast selects the move constructor. The source's pointer is then null, so only b
  // holds the buffer.
  KImage b(static_cast<KImage &&>(a));
  EXPECT_EQ(a.pixels, nullptr);
  ASSERT_NE(b.pixels, nullptr);
  EXPECT_EQ(b.pixels[0], 42u);
}

}  // namespace
