// The world's font table: numbered fonts from a game folder, mappings one level deep, the
// end of the list, a font whose page is missing, and a hand-written glyph table drawn over
// a page that ImageMagick wrote (bottom-up TGA).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/system/encoding.h"
#include "engine/system/system.h"
#include "render_test_support.h"
#include "text/font_table.h"
#include "text/text.h"
#include "text/text_switches.h"

using namespace render_test;

namespace {

class FontTable : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(openDevice());
    dataPath_ = KSystem::getDataPath();
    KSystem::setDataPath((std::string(LUMENFALL_FIXTURES) + "/text/font_folder").c_str());
    KTextSwitches::defaultEncoding = KEncoding::kUtf8;
    KTextSwitches::glyphMetrics = true;
  }
  void TearDown() override {
    KSystem::setDataPath(dataPath_.c_str());
    KTextSwitches::defaultEncoding = 0;
    KTextSwitches::glyphMetrics = false;
  }
  std::string dataPath_;
};

TEST_F(FontTable, NumbersMappingsAndTheEndOfTheList) {
  HoFontTable fonts;
  std::vector<std::string> reported;
  fonts.setReporter([](void *user, const char *text) { static_cast<std::vector<std::string> *>(user)->push_back(text); },
                    &reported);
  fonts.load(false);
  EXPECT_EQ(reported, std::vector<std::string>{"Font: font 4 (data/texts/font_4.ktext) did not load whole"});
  // Fonts 1 and 4, mappings 2 -> 4 and 3 -> 2, font 5 a file without a mapping; 6 has no
  // file at all, so 7 is never read.
  EXPECT_EQ(fonts.count(), 5);
  ASSERT_NE(fonts.font(1), nullptr);
  EXPECT_EQ(fonts.font(1)->getHeight(), 14);
  EXPECT_EQ(fonts.font(0), fonts.font(1));
  ASSERT_NE(fonts.font(4), nullptr);
  EXPECT_EQ(fonts.font(4)->getHeight(), 30);
  EXPECT_EQ(fonts.font(2), fonts.font(4));
  EXPECT_EQ(fonts.font(3), nullptr);  // maps to 2, whose mapping is not followed
  EXPECT_EQ(fonts.mapping(3), 2);
  EXPECT_EQ(fonts.font(5), nullptr);
  EXPECT_EQ(fonts.font(6), nullptr);
  EXPECT_EQ(fonts.font(7), nullptr);
  EXPECT_EQ(fonts.font(-1), nullptr);
  // Font 4 announces two pages and has one: it is kept with the page it has.
  EXPECT_TRUE(logHasLine("Font: cannot load the texture page " + std::string(KSystem::makeDataPath("data/texts/font_4_1.tga"))));
  EXPECT_NE(fonts.font(4)->getPage(0), nullptr);
  EXPECT_EQ(fonts.font(4)->getPage(1), nullptr);

  // With DDS pages asked for, font 1 has no first page and no mapping file: the list is empty.
  fonts.load(true);
  EXPECT_EQ(fonts.count(), 0);
  EXPECT_EQ(fonts.font(1), nullptr);
}

TEST_F(FontTable, HandWrittenTableOverAnImageMagickPage) {
  HoFontTable fonts;
  fonts.load(false);
  KText *font = fonts.font(1);
  ASSERT_NE(font, nullptr);
  newFrame(0, 0, 0.5f);
  // 'A' white 7 x 12 at (10, 12); 'B' orange from x 19 (offsetX 1), rows 14..23; 'C' green
  // from x 26 (offsetX -1), rows 12..23. The page is stored bottom row first.
  font->drawLine("ABC", 10, 10);
  KImage frame = captureFrame();
  struct Probe {
    int x, y;
    uint32_t colour;
  } probes[] = {
      {10, 12, argb(255, 255, 255, 255)}, {16, 23, argb(255, 255, 255, 255)}, {17, 12, argb(255, 0, 0, 128)},
      {19, 14, argb(255, 255, 64, 0)},    {25, 23, argb(255, 255, 64, 0)},    {19, 13, argb(255, 0, 0, 128)},
      {26, 12, argb(255, 64, 255, 64)},   {32, 23, argb(255, 64, 255, 64)},   {26, 24, argb(255, 0, 0, 128)},
  };
  for (const Probe &p : probes) {
    EXPECT_TRUE(near(pixelAt(frame, p.x, p.y), p.colour, 3))
        << "(" << p.x << ", " << p.y << ") is " << hex(pixelAt(frame, p.x, p.y));
  }
}

}  // namespace
