// The .cur decoder: alpha and mask images, the choice among sizes, and damaged files.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/codecs/image.h"
#include "engine/system/system.h"
#include "engine/window/cursor_file.h"

namespace {

std::vector<uint8_t> fixture(const char *name) {
  std::ifstream file(std::string(LUMENFALL_FIXTURES) + "/window/" + name, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), {});
}

TEST(CursorFile, ThirtyTwoBitsWithAlpha) {
  std::vector<uint8_t> data = fixture("alpha32.cur");
  ASSERT_FALSE(data.empty());
  KCursorImage image;
  ASSERT_TRUE(decodeCursorFile(data.data(), data.size(), "alpha32.cur", image));
  EXPECT_EQ(image.width, 4);
  EXPECT_EQ(image.height, 4);
  EXPECT_EQ(image.hotX, 1);
  EXPECT_EQ(image.hotY, 2);
  // Written top row first: red 10·x, green 20·y, blue 200, opaque on the even diagonals.
  EXPECT_EQ(image.pixels[0], 0xFF0000C8u);
  EXPECT_EQ(image.pixels[1 * 4 + 2] >> 24, 0u);
  EXPECT_EQ(image.pixels[3 * 4 + 1], 0xFF0A3CC8u);
}

// The 80-pixel image is passed over for the 8 x 2 one (its body is even cut short); the
// 1-bit picture takes its transparency from the mask.
TEST(CursorFile, MonochromeWithMaskAndSizeChoice) {
  std::vector<uint8_t> data = fixture("mono_two_sizes.cur");
  KCursorImage image;
  ASSERT_TRUE(decodeCursorFile(data.data(), data.size(), "mono_two_sizes.cur", image));
  ASSERT_EQ(image.width, 8);
  ASSERT_EQ(image.height, 2);
  EXPECT_EQ(image.hotX, 7);
  EXPECT_EQ(image.hotY, 1);
  for (int x = 0; x < 8; x++) {
    EXPECT_EQ(image.pixels[x], x < 4 ? 0xFFFFFFFFu : 0u) << "top " << x;
    EXPECT_EQ(image.pixels[8 + x], 0xFF000000u) << "bottom " << x;
  }
}

TEST(CursorFile, DamagedFilesAreRefusedWithTheirName) {
  std::vector<uint8_t> truncated = fixture("truncated.cur");
  std::vector<uint8_t> notCursor = {0, 0, 1, 0, 1, 0};  // an icon, not a cursor
  std::vector<uint8_t> noEntries = {0, 0, 2, 0, 0, 0};
  std::vector<uint8_t> shortBitmap = fixture("alpha32.cur");
  ASSERT_GT(shortBitmap.size(), 20u);
  shortBitmap.erase(shortBitmap.end() - 20, shortBitmap.end());
  // The directory still claims the whole image: it now lies outside the file.
  struct Case {
    const char *name;
    const std::vector<uint8_t> &data;
    const char *message;
  } cases[] = {
      {"truncated.cur", truncated, "truncated.cur: image 0 lies outside the file"},
      {"icon.ico", notCursor, "icon.ico: not a cursor file"},
      {"empty.cur", noEntries, "empty.cur: bad image directory (0 entries)"},
      {"short.cur", shortBitmap, "short.cur: image 0 lies outside the file"},
  };
  for (const Case &c : cases) {
    KSystem::clearMemoryLog();
    KCursorImage image;
    EXPECT_FALSE(decodeCursorFile(c.data.data(), c.data.size(), c.name, image)) << c.name;
    EXPECT_TRUE(image.pixels.empty());
    EXPECT_NE(KSystem::getMemoryLog().find(c.message), std::string::npos) << KSystem::getMemoryLog();
  }
}

// A directory that fits the file but a bitmap whose rows run past its own size.
TEST(CursorFile, BitmapRowsBeyondTheImage) {
  std::vector<uint8_t> data = fixture("alpha32.cur");
  data[6 + 8] -= 20;  // the entry's byte count
  KSystem::clearMemoryLog();
  KCursorImage image;
  EXPECT_FALSE(decodeCursorFile(data.data(), data.size(), "rows.cur", image));
  EXPECT_NE(KSystem::getMemoryLog().find("rows.cur: bitmap data ends early"), std::string::npos);
}

// The demo game's cursors, written by its asset tool, hold exactly its pointer pictures with
// the pictures' hot spots: the arrow's tip for 00, the middle for the others.
TEST(CursorFile, DemoCursorsMatchThePointerPictures) {
  const std::string game = std::string(LUMENFALL_DEMO) + "/";
  for (int i = 0; i < 16; i++) {
    char cursorName[64], pictureName[64];
    snprintf(cursorName, sizeof cursorName, "cursors/pointer_%02d.cur", i);
    snprintf(pictureName, sizeof pictureName, "data/interface/pointers/pointer_%02d.png", i);
    auto read = [&](const char *name) {
      std::ifstream file(game + name, std::ios::binary);
      return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), {});
    };
    std::vector<uint8_t> cursorBytes = read(cursorName), pictureBytes = read(pictureName);
    KCursorImage cursor;
    ASSERT_TRUE(decodeCursorFile(cursorBytes.data(), cursorBytes.size(), cursorName, cursor)) << cursorName;
    KImage picture;
    ASSERT_TRUE(KImageHandler::decodeImage(K_IMAGE_PNG, pictureBytes.data(), static_cast<uint32_t>(pictureBytes.size()), &picture))
        << pictureName;
    ASSERT_EQ(cursor.width, picture.width) << cursorName;
    ASSERT_EQ(cursor.height, picture.height) << cursorName;
    int hot = i == 0 ? 4 : picture.width / 2;
    EXPECT_EQ(cursor.hotX, hot) << cursorName;
    EXPECT_EQ(cursor.hotY, hot) << cursorName;
    std::vector<uint32_t> expected(picture.pixels, picture.pixels + static_cast<size_t>(picture.width) * picture.height);
    EXPECT_EQ(cursor.pixels, expected) << cursorName;
  }
}

}  // namespace
