// The ".ktext" reader: good tables with any line ends and a kerning section, and malformed
// ones (short files, wrong starts, short lines, glyph counts that lie, pages past the eight,
// absurd numbers): each gives one clear log line and no crash.
#include <gtest/gtest.h>

#include <string>

#include "engine/system/system.h"
#include "text/glyph_table.h"
#include "text/text.h"

namespace {

bool read(const std::string &bytes, KGlyphTableRead &out) {
  return readGlyphTable(bytes.data(), bytes.size(), "font_9.ktext", out);
}

std::string log() { return KSystem::getMemoryLog(); }

TEST(GlyphTable, ReadsGlyphLinesWithAnyLineEnds) {
  KSystem::clearMemoryLog();
  KGlyphTableRead table;
  ASSERT_TRUE(read("%ktext 1 2 3 anything after the counts\r\n\r\n"
                   "65 1 2 3 4 5 6 0 -7 8\r"
                   "66 10 20 30 40 50 60 1 0 0\n\n"
                   "67 -1 -2 70000 4 5 6 0 0 -9",
                   table));
  EXPECT_EQ(table.pageCount, 2);
  EXPECT_EQ(table.glyphCount, 3);
  ASSERT_EQ(table.glyphs.size(), 4u);  // three and the closing record
  const KTextGlyph &a = table.glyphs[0];
  EXPECT_EQ(a.code, 65);
  EXPECT_EQ(a.left, 1);
  EXPECT_EQ(a.top, 2);
  EXPECT_EQ(a.right, 3);
  EXPECT_EQ(a.bottom, 4);
  EXPECT_EQ(a.advance, 5);
  EXPECT_EQ(a.height, 6);
  EXPECT_EQ(a.offsetX, -7);
  EXPECT_EQ(a.offsetY, 8);
  EXPECT_EQ(table.glyphs[1].page, 1);
  EXPECT_EQ(table.glyphs[2].right, int16_t(70000 - 65536));  // the cell fields are 16-bit
  EXPECT_EQ(table.glyphs[2].offsetY, -9);
  EXPECT_EQ(table.glyphs[3].code, 0);
  EXPECT_TRUE(table.kerning.empty());
  EXPECT_EQ(log(), "");
}

TEST(GlyphTable, KerningSectionAfterTheGlyphs) {
  KGlyphTableRead table;
  ASSERT_TRUE(read("%ktext 1 1 2\n65 0 0 1 1 5 9 0 0 0\n86 0 0 1 1 5 9 0 0 0\n%kerning 3\n86 65 -1\n65 86 -2\n65 65 1\n",
                   table));
  ASSERT_EQ(table.kerning.size(), 3u);  // sorted by left, then right
  EXPECT_EQ(table.kerning[0].left, 65);
  EXPECT_EQ(table.kerning[0].right, 65);
  EXPECT_EQ(table.kerning[1].amount, -2);
  EXPECT_EQ(table.kerning[2].left, 86);
}

TEST(GlyphTable, MalformedTablesAreLoggedAndSurvived) {
  const std::string longLine = "65 0 0 1 1 5 9 0 0" + std::string(260, ' ') + " 7\n";
  struct Case {
    std::string bytes;
    bool accepted;
    size_t glyphs;        // read, without the closing record
    const char *logLine;  // what the log says
  } cases[] = {
      {"", false, 0, "Font: font_9.ktext is not a glyph table (it does not start with \"%ktext \")"},
      {"%ktext ", false, 0, "is not a glyph table"},
      {"%KTEXT 1 1 1\n", false, 0, "is not a glyph table"},
      {"\x89PNG\r\n\x1a\n\0\0", false, 0, "is not a glyph table"},
      {"%ktext x", false, 0, "Font: font_9.ktext has no version number"},
      {"%ktext 2 1 1\n65 0 0 1 1 5 9 0 0 0\n", false, 0, "Font: font_9.ktext has version 2, only version 1 is read"},
      {"%ktext 1 1\n", false, 0, "Font: font_9.ktext lacks its page or glyph count"},
      // Short lines are left out; the glyphs around them stay.
      {"%ktext 1 1 3\n65 0 0 1 1 5 9 0 0 0\n66 0 0 1\n67 0 0 1 1 5 9 0 0 0\n", true, 2,
       "Font: font_9.ktext line 3 holds 4 of the ten numbers of a glyph, left out"},
      {"%ktext 1 1 1\n" + longLine, true, 0, "line 2 holds 9 of the ten numbers of a glyph, left out"},
      // Counts that lie: more announced than written, fewer, negative, absurd.
      {"%ktext 1 1 5\n65 0 0 1 1 5 9 0 0 0\n", true, 1, "Font: font_9.ktext announces 5 glyphs but holds 1 lines of them"},
      {"%ktext 1 1 1\n65 0 0 1 1 5 9 0 0 0\n66 0 0 1 1 5 9 0 0 0\n", true, 1, ""},
      {"%ktext 1 1 -4\n65 0 0 1 1 5 9 0 0 0\n", true, 0, ""},
      {"%ktext 1 1 2147483647\n65 0 0 1 1 5 9 0 0 0\n", true, 1, "announces 2147483647 glyphs but holds 1 lines"},
      {"%ktext 1 1 99999999999999999999999\n65 0 0 1 1 5 9 0 0 0\n", true, 1, "announces 2147483647 glyphs"},
      {"%ktext 1 4000000000 1\n65 0 0 1 1 5 9 0 0 0\n", true, 1,
       "Font: font_9.ktext announces 2147483647 texture pages, at most 8 are loaded"},
      // Pages outside the eight cannot be drawn; a page past the file's own count draws nothing.
      {"%ktext 1 1 2\n65 0 0 1 1 5 9 8 0 0\n66 0 0 1 1 5 9 -1 0 0\n", true, 0,
       "Font: font_9.ktext line 2 puts glyph 65 on page 8, past the 8 pages; left out"},
      {"%ktext 1 1 1\n65 0 0 1 1 5 9 3 0 0\n", true, 1,
       "Font: font_9.ktext line 2 puts glyph 65 on page 3 of 1 pages; it draws nothing"},
      // A glyph with code 0 would end the table early.
      {"%ktext 1 1 2\n0 0 0 1 1 5 9 0 0 0\n66 0 0 1 1 5 9 0 0 0\n", true, 1, ""},
      {"%ktext 1 1 1\n65 0 0 1 1 5 9 0 0 0\n%kerning 4\n65 65 1\n65\n", true, 1,
       "Font: font_9.ktext announces 4 kerning pairs but holds 1"},
  };
  for (const Case &c : cases) {
    KSystem::clearMemoryLog();
    KGlyphTableRead table;
    EXPECT_EQ(read(c.bytes, table), c.accepted) << c.bytes;
    if (c.accepted) {
      ASSERT_EQ(table.glyphs.size(), c.glyphs + 1) << c.bytes;
      EXPECT_EQ(table.glyphs.back().code, 0);
    }
    if (c.logLine[0])
      EXPECT_NE(log().find(c.logLine), std::string::npos) << c.bytes << "\nlog: " << log();
    else
      EXPECT_EQ(log(), "") << c.bytes;
  }
}

TEST(GlyphTable, FontWithoutATableMeasuresNothing) {
  KSystem::clearMemoryLog();
  KText font;
  EXPECT_FALSE(font.loadFont("no/such/font_1.ktext", "no/such/font_1_0.tga"));
  EXPECT_NE(log().find("Font: cannot read the glyph table no/such/font_1.ktext"), std::string::npos);
  EXPECT_EQ(font.getHeight(), 0);
  EXPECT_EQ(font.measureWidth("abc"), 0);
  EXPECT_EQ(font.measureBlockHeight("abc", -1, 0, 100, 0, K_TEXT_LEFT), 0);
  EXPECT_FALSE(font.hasGlyph('a'));
  font.drawLine("abc", 0, 0);  // draws nothing and touches no device
}

TEST(GlyphTable, PagePathsCountUpBeforeTheExtension) {
  struct Case {
    const char *first;
    int32_t page;
    const char *path;
  } cases[] = {
      {"data/texts/font_3_0.tga", 0, "data/texts/font_3_0.tga"},
      {"data/texts/font_3_0.tga", 2, "data/texts/font_3_2.tga"},
      {"data/texts/font_3_9.dds", 1, "data/texts/font_3_10.dds"},
      {"data/texts/page.tga", 1, "data/texts/page2.tga"},   // no digits count as 1
      {"data/v1.2/page", 3, "data/v1.2/page4"},              // a dot in a folder is no extension
  };
  for (const Case &c : cases) {
    char path[260];
    KText::pagePath(c.first, c.page, path, sizeof path);
    EXPECT_STREQ(path, c.path) << c.first << " page " << c.page;
  }
}

}  // namespace
