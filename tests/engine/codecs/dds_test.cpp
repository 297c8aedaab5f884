// DDS: the top level of DXT1 and DXT5 files copied as blocks; everything else refused.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/codecs/codecs_test_support.h"
#include "engine/codecs/image.h"
#include "engine/system/system.h"

namespace {

// A header for width x height with the given pixel-format flags and code, then blockBytes
// bytes counting 0, 1, 2 ... and a second (mipmap) level of 0xEE bytes.
std::vector<uint8_t> dds(uint32_t width, uint32_t height, uint32_t flags, const char *code,
                         size_t blockBytes) {
  // Builds a 128-byte header: magic "DDS ", header size 124 at offset 4, height at 12, width at
  // 16, pixel-format flags at 80 and the four-character code at 84. Every other field is zero.
  std::vector<uint8_t> file(128);
  memcpy(&file[0], "DDS ", 4);
  uint32_t headerSize = 124;
  memcpy(&file[4], &headerSize, 4);
  memcpy(&file[12], &height, 4);
  memcpy(&file[16], &width, 4);
  memcpy(&file[80], &flags, 4);
  memcpy(&file[84], code, 4);
  // Counting bytes (wrapping at 256) make a copy taken from the wrong offset show up in the
  // memcmp.
  for (size_t i = 0; i < blockBytes; ++i) file.push_back(uint8_t(i));
  // The 0xEE bytes follow the top level. A decoder that took more than the top level would make
  // dataSize exceed the expected byte count.
  file.insert(file.end(), 16, 0xEE);
  return file;
}

TEST(Dds, TheTopLevelIsCopiedAsBlocks) {
  // Sizes count whole 4x4 blocks, 8 bytes for DXT1 and 16 for DXT5. So 8x4 DXT1 is 2 blocks, or 16
  // bytes. 6x2 rounds up to 2 blocks, also 16 bytes. 1x1 DXT5 is one 16-byte block.
  const struct {
    uint32_t width, height;
    const char *code;
    int32_t format;
    uint32_t bytes;
    bool hasAlpha;
  } cases[] = {
      {8, 4, "DXT1", KImage::kFormatDxt1, 16, false},
      {4, 8, "DXT5", KImage::kFormatDxt5, 32, true},
      {6, 2, "DXT1", KImage::kFormatDxt1, 16, false},  // partial blocks count whole
      {1, 1, "DXT5", KImage::kFormatDxt5, 16, true},
  };
  for (const auto &c : cases) {
    std::vector<uint8_t> file = dds(c.width, c.height, 4, c.code, c.bytes);
    KImage image;
    ASSERT_TRUE(KImageHandler::decodeImage(K_IMAGE_DDS, file.data(), uint32_t(file.size()),
                                           &image))
        << c.code << " " << c.width << "x" << c.height;
    EXPECT_EQ(image.format, c.format);
    EXPECT_EQ(image.width, int32_t(c.width));
    EXPECT_EQ(image.height, int32_t(c.height));
    EXPECT_EQ(image.hasAlpha, c.hasAlpha);
    EXPECT_FALSE(image.highQuality);
    // This is an ASSERT so the memcmp below never reads past a shorter buffer.
    ASSERT_EQ(image.dataSize(), c.bytes);
    EXPECT_EQ(memcmp(image.pixels, &file[128], c.bytes), 0);
  }
}

TEST(Dds, OtherFilesAreRefused) {
  // Header-level refusals (the wrong flags, codes or magic, or a header under 128 bytes) log
  // nothing. Only the size problems write a line.
  const struct {
    const char *name;
    std::vector<uint8_t> file;
    const char *line;  // null: refused without a log line
  } cases[] = {
      {"flags 0x41 (uncompressed)", dds(4, 4, 0x41, "DXT1", 8), nullptr},
      {"flags 5", dds(4, 4, 5, "DXT1", 8), nullptr},
      {"code DXT3", dds(4, 4, 4, "DXT3", 16), nullptr},
      {"bad magic", [] {
         std::vector<uint8_t> f = dds(4, 4, 4, "DXT1", 8);
         // Changes the last magic byte, giving "DDSX".
         f[3] = 'X';
         return f;
       }(), nullptr},
      {"header cut", [] {
         std::vector<uint8_t> f = dds(4, 4, 4, "DXT1", 8);
         // One byte short of the 128-byte header.
         f.resize(127);
         return f;
       }(), nullptr},
      {"blocks cut", dds(8, 8, 4, "DXT1", 0), "DDS: file is too short for a 8x8 picture"},
      {"zero width", dds(0, 4, 4, "DXT5", 16), "DDS: unsupported picture size of 0x4"},
      {"huge", dds(0x40000000, 0x40000000, 4, "DXT5", 16),
       "DDS: unsupported picture size of 1073741824x1073741824"},
  };
  for (const auto &c : cases) {
    KSystem::clearMemoryLog();
    KImage image;
    EXPECT_FALSE(KImageHandler::decodeImage(K_IMAGE_DDS, c.file.data(),
                                            uint32_t(c.file.size()), &image))
        << c.name;
    EXPECT_EQ(image.pixels, nullptr) << c.name;
    // A case with no expected line requires the log to be completely empty.
    if (c.line)
      EXPECT_TRUE(codecs_test::logHasLine(c.line)) << c.name << ": " << KSystem::getMemoryLog();
    else
      EXPECT_EQ(KSystem::getMemoryLog(), "") << c.name;
  }
}

}  // namespace
