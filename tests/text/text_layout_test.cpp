// KText measuring, line drawing and block layout on a small synthetic font, seen through a
// recording batch: pen rules, page changes, alignment styles, wrapping, character limits,
// paragraph rules, clipping with a cursor, hit testing and kerning.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/graphic.h"
#include "engine/system/encoding.h"
#include "recording_batch.h"
#include "synthetic_font.h"
#include "text/text.h"
#include "text/text_fit.h"
#include "text/text_switches.h"

namespace {

class TextLayout : public testing::Test {
 protected:
  void SetUp() override {
    KTextSwitches::defaultEncoding = KEncoding::kUtf8;
    KTextSwitches::glyphMetrics = true;
    glyphs = synthetic();
    font.setGlyphTable(glyphs.data());
    font.setPage(0, pages[0], false);
    font.setPage(1, pages[1], false);
    KText::useBatch(&batch);
  }
  void TearDown() override {
    KText::useBatch(nullptr);
    KTextSwitches::defaultEncoding = 0;
    KTextSwitches::glyphMetrics = false;
  }

  std::vector<float> xs() const {
    std::vector<float> out;
    for (const RecordedQuad &q : batch.quads) out.push_back(q.x);
    return out;
  }
  std::vector<float> ys() const {
    std::vector<float> out;
    for (const RecordedQuad &q : batch.quads) out.push_back(q.y);
    return out;
  }
  // Lines of a drawn block: the x of each line's first quad, by line.
  std::vector<std::pair<float, int>> lines() const {
    std::vector<std::pair<float, int>> out;
    float y = -1e9f;
    for (const RecordedQuad &q : batch.quads) {
      if (q.y != y) out.push_back({q.x, 0}), y = q.y;
      out.back().second++;
    }
    return out;
  }

  std::unique_ptr<KGraphic> page0{KGraphic::create()}, page1{KGraphic::create()};
  KGraphic *pages[2] = {page0.get(), page1.get()};
  std::vector<KTextGlyph> glyphs;
  KText font;
  RecordingBatch batch;
};

TEST_F(TextLayout, WidthsFollowThePenRules) {
  struct Case {
    const char *text;
    float spacing, scale, width;
  } cases[] = {
      {"abc", 0, 1, 30},
      {"agb", 0, 1, 30},         // offsetX -2 plus advance 12 of a 'g' inside a string
      {"gab", 0, 1, 32},         // a string's first offsetX never counts
      {"a\xC3\xA9" "b", 0, 1, 20},  // no glyph: no width
      {"a b", 1, 1, 28},         // spacing after every glyph; the space extra is not measured
      {"abc", 0, 2, 60},
      {"", 0, 1, 0},
  };
  font.setSpaceExtra(7);
  for (const Case &c : cases) EXPECT_EQ(font.measureWidth(c.text, c.spacing, c.scale), c.width) << c.text;
  font.setSpaceExtra(0);
  EXPECT_EQ(font.measurePrefixWidth("abcd", 2), 20);
  EXPECT_EQ(font.charAdvance('g', 1), 11);
  EXPECT_EQ(font.charAdvance(0xE9), 0);
  EXPECT_EQ(font.charOffsetX('g'), -2);
  EXPECT_EQ(font.getHeight(), 20);
  EXPECT_TRUE(font.hasGlyph(kOmega) && font.hasGlyphLinear(kOmega));
  EXPECT_FALSE(font.hasGlyph(0xE9) || font.hasGlyphLinear(0xE9) || font.hasGlyph(0));
  // Every encoding measures the same characters alike.
  const char *utf8 = "ag\xCE\xA9";  // a, g, Omega
  for (int32_t encoding : {KEncoding::kUtf16, KEncoding::kUtf16Swapped, KEncoding::kUtf32}) {
    uint32_t units[8] = {};
    int32_t in = 0, at = 0;
    for (uint32_t code; (code = KEncoding::decodeChar(KEncoding::kUtf8, utf8, &in, true)) != 0;)
      KEncoding::encodeChar(code, &at, encoding, units);
    EXPECT_EQ(font.measureWidth(units, 0, 1, encoding), 30) << encoding;
  }
  // Without glyph metrics, offsets vanish and every glyph is taken from page 0.
  KTextSwitches::glyphMetrics = false;
  EXPECT_EQ(font.measureWidth("agb"), 32);
  font.drawLine("\xCE\xA9", 0, 0);
  ASSERT_EQ(batch.quads.size(), 1u);
  EXPECT_EQ(batch.quads[0].page, pages[0]);
  EXPECT_EQ(batch.quads[0].y, 0);
}

TEST_F(TextLayout, LinesDrawOneQuadPerGlyphAndBeginOncePerPageChange) {
  font.drawLine("agb", 100, 50);
  EXPECT_EQ(xs(), (std::vector<float>{100, 108, 120}));
  EXPECT_EQ(ys(), (std::vector<float>{52, 52, 52}));
  EXPECT_EQ(batch.begins, 1);
  EXPECT_EQ(batch.ends, 1);
  EXPECT_EQ(batch.quads[1].sx1, 70);  // 'g' is cell 103 - 32 = 71: column 7, row 2
  EXPECT_EQ(batch.quads[1].sy2, 56);

  // Spacing 0.5 puts pens on halves, drawn at the pixel above: 0, 10.5 -> 11, 21.
  batch.clear();
  font.drawLine("abc", 0, 0, 0.5f);
  EXPECT_EQ(xs(), (std::vector<float>{0, 11, 21}));

  // Two pages alternating: a batch per run of one page; a missing glyph adds no gap.
  batch.clear();
  font.drawLine("a\xCE\xA9" "bb\xC3\xA9\xCE\xA9", 0, 0);
  EXPECT_EQ(xs(), (std::vector<float>{0, 10, 20, 30, 40}));
  EXPECT_EQ(batch.begins, 4);
  EXPECT_EQ(batch.ends, 4);
  EXPECT_EQ(batch.quads[1].page, pages[1]);

  // An absent page draws nothing but keeps its advance.
  font.setPage(1, nullptr, false);
  batch.clear();
  font.drawLine("a\xCE\xA9" "b", 0, 0);
  EXPECT_EQ(xs(), (std::vector<float>{0, 20}));

  // Alpha goes to every quad; the space extra moves the pen after spaces.
  batch.clear();
  font.setAlpha(0.25f);
  font.setSpaceExtra(6);
  font.drawLine("a b", 0, 0);
  EXPECT_EQ(xs(), (std::vector<float>{0, 10, 21}));
  EXPECT_EQ(batch.quads[0].alpha, 0.25f);
}

TEST_F(TextLayout, RightCentredScaledAndNumbers) {
  font.drawLineRight("agb", 100, 0);  // walks back: b at 90, g at 78 less its offset -2, a at 70
  EXPECT_EQ(xs(), (std::vector<float>{90, 78, 70}));
  batch.clear();
  font.drawLineCentred("ab", 0, 101, 0);  // (101 - 20) / 2 in whole pixels
  EXPECT_EQ(xs(), (std::vector<float>{40, 50}));
  batch.clear();
  font.drawLineScaledCentred("ab", 0, 101, 0);
  EXPECT_EQ(xs(), (std::vector<float>{40.5f, 50.5f}));
  batch.clear();
  font.drawLineScaled("ab", 0.5f, 10, 0, 2);  // zoom scales offsets and advances, no rounding
  EXPECT_EQ(xs(), (std::vector<float>{0.5f, 20.5f}));
  EXPECT_EQ(ys(), (std::vector<float>{14, 14}));
  EXPECT_EQ(batch.quads[0].zoom, 2);

  batch.clear();
  font.drawNumber(-42, 0, 0);
  ASSERT_EQ(batch.quads.size(), 3u);
  EXPECT_EQ(batch.quads[0].sx1, ('-' - 32) * 10);
  batch.clear();
  font.drawNumber(LONG_MIN, 0, 0);  // "%ld" cut to the 15 characters of its buffer
  EXPECT_EQ(batch.quads.size(), 15u);
  batch.clear();
  font.drawNumberRight(7, 100, 0);
  EXPECT_EQ(xs(), (std::vector<float>{90}));
  // Numbers are written in the default encoding, whatever it is.
  KTextSwitches::defaultEncoding = KEncoding::kUtf16;
  batch.clear();
  font.drawNumberCentred(123, 0, 100, 0);
  EXPECT_EQ(xs(), (std::vector<float>{35, 45, 55}));
}

TEST_F(TextLayout, BlocksWrapAtBlanksAndAlign) {
  // W = 100: "aaaa bbbb" (85) fits, " cccc" does not.
  const char *text = "aaaa bbbb cccc";
  struct Case {
    int32_t style;
    std::vector<std::pair<float, int>> lines;  // first x, glyphs (spaces included)
  } cases[] = {
      {K_TEXT_LEFT, {{0, 9}, {0, 4}}},
      {K_TEXT_RIGHT, {{15, 9}, {60, 4}}},
      {K_TEXT_CENTRED, {{7.5f, 9}, {30, 4}}},
      {K_TEXT_JUSTIFIED, {{0, 9}, {0, 4}}},
  };
  for (const Case &c : cases) {
    batch.clear();
    float bottom = font.drawBlock(text, -1, 0.0f, 100.0f, 0.0f, c.style);
    EXPECT_EQ(lines(), c.lines) << "style " << c.style;
    EXPECT_EQ(bottom, 40) << "style " << c.style;
  }
  // Justification stretches the one space of the full line to fill W; the last line keeps its
  // spaces, and the space extra is 0 again afterwards.
  batch.clear();
  font.drawBlock("aaaa bbbb cc dd", -1, 0, 100, 0, K_TEXT_JUSTIFIED);
  EXPECT_EQ(batch.quads[5].x, 60);    // first b after a space of 5 + 15
  EXPECT_EQ(batch.quads[12].x, 25);   // "cc dd": plain spacing on the last line
  EXPECT_EQ(font.getSpaceExtra(), 0);

  EXPECT_EQ(font.measureBlockWidth(text, -1, 0, 100, 0, K_TEXT_LEFT), 85);
  EXPECT_EQ(font.measureBlockHeight(text, -1, 0, 100, 50, K_TEXT_LEFT), 40);
  EXPECT_EQ(font.measureBlockHeight("", -1, 0, 100, 0, K_TEXT_LEFT), 20);
  EXPECT_EQ(font.measureBlockHeight("ab\n", -1, 0, 100, 0, K_TEXT_LEFT), 40);  // ends with an empty line
  EXPECT_EQ(font.measureBlockHeight("ab\ncd", -1, 0, 100, 0, K_TEXT_LEFT, 0, 30), 60);
  font.setLineSpacing(4);
  EXPECT_EQ(font.measureBlockHeight("ab\n\ncd", -1, 0, 100, 0, K_TEXT_LEFT), 68);  // gaps only between lines
  font.setLineSpacing(0);
}

TEST_F(TextLayout, OverflowingWordsAndBreakingAnywhere) {
  const std::string longWord(15, 'a');  // 150 pixels in a block of 100
  struct Case {
    std::string text;
    int32_t style;
    std::vector<std::pair<float, int>> lines;
  } cases[] = {
      // No blank at all: one overflowing line in styles 0 to 3.
      {longWord, K_TEXT_LEFT, {{0, 15}}},
      {longWord, K_TEXT_JUSTIFIED, {{0, 15}}},
      {longWord, K_TEXT_RIGHT, {{-50, 15}}},
      // An overflowing first word stands alone; the words after it wrap as usual.
      {longWord + " bb cc", K_TEXT_LEFT, {{0, 15}, {0, 5}}},
      {" " + longWord + " bb", K_TEXT_LEFT, {{0, 16}, {0, 2}}},
      // Styles 4 and 5 break between any two characters and spread full lines.
      {longWord, K_TEXT_JUSTIFIED_ANYWHERE, {{0, 10}, {0, 5}}},
      {longWord, K_TEXT_SPREAD_ANYWHERE, {{0, 10}, {0, 5}}},
      // Style 5 keeps blanks at line starts; style 4 drops them.
      {std::string(10, 'a') + "  bb", K_TEXT_JUSTIFIED_ANYWHERE, {{0, 10}, {0, 2}}},
      {std::string(10, 'a') + "  bb", K_TEXT_SPREAD_ANYWHERE, {{0, 10}, {0, 4}}},
  };
  for (const Case &c : cases) {
    batch.clear();
    font.drawBlock(c.text.c_str(), -1, 0.0f, 100.0f, 0.0f, c.style);
    EXPECT_EQ(lines(), c.lines) << "'" << c.text << "' style " << c.style;
  }
  // A character wider than the block still makes one per line.
  batch.clear();
  font.drawBlock("abc", -1, 0.0f, 4.0f, 0.0f, K_TEXT_SPREAD_ANYWHERE);
  EXPECT_EQ(lines(), (std::vector<std::pair<float, int>>{{0, 1}, {0, 1}, {0, 1}}));
  // Spreading: 9 characters of 10 in 100 pixels gain 10 / 8 each.
  batch.clear();
  font.drawBlock("aaaaaaaaa bbb", -1, 0.0f, 100.0f, 0.0f, K_TEXT_JUSTIFIED_ANYWHERE);
  EXPECT_FLOAT_EQ(batch.quads[8].x, 8 * 11.25f);
}

TEST_F(TextLayout, ParagraphRulesAndCharacterLimits) {
  struct Case {
    const char *text;
    int32_t limit;
    size_t quads;
  } cases[] = {
      {"ab\ncdef", -1, 6}, {"ab\ncdef", 5, 5}, {"ab\ncdef", 0, 0}, {"ab\ncdef", 2, 2}, {"ab\ncdef", 100, 6},
  };
  for (const Case &c : cases) {
    batch.clear();
    font.drawBlock(c.text, c.limit, 0, 500, 0, K_TEXT_LEFT);
    EXPECT_EQ(batch.quads.size(), c.quads) << c.text << " limit " << c.limit;
  }
  // Limit 5 on paragraphs of 2 and 4: the first whole, three of the second.
  batch.clear();
  font.drawBlock("ab\ncdef", 5, 0, 500, 0, K_TEXT_LEFT);
  EXPECT_EQ(ys(), (std::vector<float>{2, 2, 22, 22, 22}));

  // Characters below 32 and byte-order marks are dropped before layout: CR LF is one break.
  batch.clear();
  font.drawBlock("a\x01" "b\xEF\xBB\xBF" "c\r\nd\te", -1, 0, 500, 0, K_TEXT_LEFT);
  EXPECT_EQ(xs(), (std::vector<float>{0, 10, 20, 0, 10}));
  EXPECT_EQ(ys(), (std::vector<float>{2, 2, 2, 22, 22}));

  // A paragraph keeps 4094 characters; the next paragraph is whole.
  std::string huge(5000, 'x');
  huge += "\nyz";
  batch.clear();
  font.drawBlock(huge.c_str(), -1, 0, 1000000, 0, K_TEXT_LEFT);
  EXPECT_EQ(batch.quads.size(), 4094u + 2u);
}

// A text too big for its box is laid out smaller: wrapped within the box's width at the zoom,
// lines closer together, every glyph inside the box. Zooms go down in steps of 0.05 to 0.6.
TEST_F(TextLayout, TextsTooBigForTheirBoxAreLaidOutSmaller) {
  struct Case {
    const char *text;
    float width, height;
    float zoom;
    bool fits;
  } cases[] = {
      {"aaaa bbbb", 100, 20, 1.0f, true},        // one line of 85
      {"aaaa bbbb cccc", 100, 40, 1.0f, true},   // two lines in two lines' room
      {"aaaa bbbb cccc", 100, 20, 0.75f, true},  // one line of 130 needs 100 / 130
      {"aaaa bbbb cccc", 100, 0, 1.0f, true},    // no height: wrapping is enough
      {"aaaaaaaaaaaaaaa", 100, 0, 0.65f, true},  // a word of 150 must shrink anyway
      {"aaaa bbbb", 100, 5, 1.0f, true},         // a box holds one line, however low
      {"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", 100, 20, kTextFitSmallestZoom, false},
  };
  for (const Case &c : cases) {
    HoTextFit fit = fitTextBlock(font, c.text, c.width, c.height, K_TEXT_LEFT);
    EXPECT_NEAR(fit.zoom, c.zoom, 1e-4) << c.text << " in " << c.width << " x " << c.height;
    EXPECT_EQ(fit.fits, c.fits) << c.text;
    if (c.fits) EXPECT_LE(fit.width, c.width) << c.text;
  }
  // Drawn at 0.75 from x 0: one line, glyphs 7.5 pixels apart at zoom 0.75, the block 15 high.
  batch.clear();
  float bottom = font.drawBlockZoomed("aaaa bbbb cccc", -1, 0.0f, 100.0f, 0.0f, K_TEXT_LEFT, 0.75f);
  ASSERT_EQ(lines().size(), 1u);
  EXPECT_FLOAT_EQ(batch.quads[1].x - batch.quads[0].x, 7.5f);
  EXPECT_FLOAT_EQ(batch.quads[0].zoom, 0.75f);
  EXPECT_LE(batch.quads.back().x + 8 * 0.75f, 100.0f);
  EXPECT_FLOAT_EQ(bottom, 15.0f);
  // Centred at 0.5 in 100: "aaaa bbbb cccc" (65) starts at 17.5, "ab" (10) at 45.
  batch.clear();
  font.drawBlockZoomed("aaaa bbbb cccc\nab", -1, 0.0f, 100.0f, 0.0f, K_TEXT_CENTRED, 0.5f);
  EXPECT_EQ(lines(), (std::vector<std::pair<float, int>>{{17.5f, 14}, {45, 2}}));
}

// What a cursor callback saw.
struct CursorCalls {
  std::vector<std::vector<float>> calls;  // phase, left, top, right, bottom
  static void record(KTextFace *, void *data, int32_t phase, float l, float t, float r, float b) {
    static_cast<CursorCalls *>(data)->calls.push_back({float(phase), l, t, r, b});
  }
};

TEST_F(TextLayout, ClippedLinesCutGlyphsAndCallTheCursor) {
  CursorCalls cursor;
  // The box 15..45 x 0..10, pen from 10: 'a' at 10 is cut on the left, 'b' and 'c' are whole
  // across, 'd' at 40 is cut on the right, 'e' at 50 ends the walk; every glyph loses the
  // rows below 10.
  font.drawLineClipped("abcde", 15.0f, 0.0f, 45.0f, 10.0f, -5.0f, 0.0f, 0, 1, &CursorCalls::record, &cursor);
  ASSERT_EQ(batch.quads.size(), 4u);
  EXPECT_EQ(batch.quads[0].x, 15);
  EXPECT_EQ(batch.quads[0].sx1, 10 + 5);  // 'a' is cell 65: column 1, row 2
  EXPECT_EQ(batch.quads[0].sy2, 40 + 8);  // drawn from y 2, cut at 10
  EXPECT_EQ(batch.quads[2].x, 30);
  EXPECT_EQ(batch.quads[2].sx2 - batch.quads[2].sx1, 8);
  EXPECT_EQ(batch.quads[3].sx2 - batch.quads[3].sx1, 5);
  ASSERT_EQ(cursor.calls.size(), 3u);
  EXPECT_EQ(cursor.calls[0], (std::vector<float>{0, 20, 0, 28, 10}));
  EXPECT_EQ(cursor.calls[1][0], 1);
  EXPECT_EQ(cursor.calls[2][0], 2);

  // A cursor after the last character takes the space's cell.
  cursor.calls.clear();
  batch.clear();
  font.drawLineClipped("ab", 0.0f, 0.0f, 100.0f, 30.0f, 0.0f, 0.0f, 0, 2, &CursorCalls::record, &cursor);
  EXPECT_EQ(batch.quads.size(), 2u);
  ASSERT_EQ(cursor.calls.size(), 3u);
  EXPECT_EQ(cursor.calls[0], (std::vector<float>{0, 20, 0, 28, 20}));
}

TEST_F(TextLayout, CharacterPositionsForTextInput) {
  float left = 0, right = 0;
  EXPECT_TRUE(font.charBounds("abc", 100.0f, 0.0f, 0.0f, 0, 1, &left, &right));
  EXPECT_EQ(left, 110);
  EXPECT_EQ(right, 120);
  EXPECT_TRUE(font.charBounds("abc", 100.0f, 0.0f, 0.0f, 0, 3, &left, &right));  // after the end: a space
  EXPECT_EQ(right - left, 5);
  EXPECT_FALSE(font.charBounds("abc", 100.0f, 0.0f, 0.0f, 0, 4, &left, &right));
  EXPECT_EQ(left, 100);
  EXPECT_EQ(right, 100);
  int32_t l = 0, r = 0;
  EXPECT_TRUE(font.charBounds("abc", 100, 0, 5, 0, 0, &l, &r));
  EXPECT_EQ(l, 105);

  struct Case {
    float pointX;
    bool clamp;
    int32_t index;
  } cases[] = {{115, true, 1}, {110, false, 1}, {132, true, 3}, {132, false, 3},
               {200, true, 3}, {200, false, -1}, {90, true, 0}, {90, false, -1}};
  for (const Case &c : cases) {
    EXPECT_EQ(font.charIndexAt("abc", 100.0f, 0.0f, 0.0f, 0, c.pointX, c.clamp), c.index)
        << c.pointX << " clamp " << c.clamp;
  }

  // In a block: line two of "aaaa bbbb cccc" in 100 pixels starts at index 10.
  const char *text = "aaaa bbbb cccc";
  bool found = false;
  float top = 0, bottom = 0;
  font.blockCharBounds(text, 50, 10, 150, 200, K_TEXT_LEFT, 0, 0, 0, -1, 11, &found, &left, &top, &right, &bottom);
  EXPECT_TRUE(found);
  EXPECT_EQ(left, 60);
  EXPECT_EQ(top, 20);
  EXPECT_EQ(bottom, 40);
  EXPECT_EQ(font.blockCharIndexAt(text, 50, 10, 150, 200, K_TEXT_LEFT, 0, 0, 0, -1, 65, 25), 11);
  EXPECT_EQ(font.blockCharIndexAt(text, 50, 10, 150, 200, K_TEXT_LEFT, 0, 0, 0, -1, 140, 25), 14);
  EXPECT_EQ(font.blockCharIndexAt(text, 50, 10, 150, 200, K_TEXT_LEFT, 0, 0, 0, -1, 65, 45), -1);
  font.blockCharBounds(text, 50, 10, 150, 200, K_TEXT_LEFT, 0, 0, 0, -1, 99, &found, &left, &top, &right, &bottom);
  EXPECT_FALSE(found);

  // A clipped block passes the cursor to the line holding it, counted over the whole text.
  CursorCalls cursor;
  font.drawBlockClipped(text, 50, 10, 150, 200, K_TEXT_LEFT, 0, 0, 0, -1, 12, &CursorCalls::record, &cursor);
  ASSERT_FALSE(cursor.calls.empty());
  EXPECT_EQ(cursor.calls[0][1], 70);
  EXPECT_EQ(cursor.calls[0][2], 30);
}

TEST_F(TextLayout, KerningPairsMoveThePen) {
  font.setKerningPairs({{'A', 'V', -3}, {'T', 'o', -2}});
  EXPECT_EQ(font.kerning('A', 'V'), -3);
  EXPECT_EQ(font.kerning('V', 'A'), 0);
  EXPECT_EQ(font.measureWidth("AVA"), 27);
  font.drawLine("AVTo", 0, 0);
  EXPECT_EQ(xs(), (std::vector<float>{0, 7, 17, 25}));
  batch.clear();
  font.drawLineRight("AV", 100, 0);
  EXPECT_EQ(xs(), (std::vector<float>{90, 83}));
  // Lines are fitted with kerned widths: 10 characters (85), a space and one more fill 100.
  EXPECT_EQ(font.measureBlockHeight("AVAVAVAVAV A", -1, 0, 100, 0, K_TEXT_LEFT), 20);
  EXPECT_EQ(font.measureBlockWidth("AVAVAVAVAV A", -1, 0, 100, 0, K_TEXT_LEFT), 100);
  font.setKerning(false);
  EXPECT_EQ(font.measureWidth("AVA"), 30);
}

}  // namespace
