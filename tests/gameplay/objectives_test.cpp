// The journal's objectives: two columns laid out below their first entries by the measured
// heights and the spacing, incomplete entries and elements without fonts, and heights
// measured with a font of the text fixtures.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "core/name_table.h"
#include "engine/system/encoding.h"
#include "engine/system/system.h"
#include "gameplay/objectives.h"
#include "render_test_support.h"
#include "scene/element.h"
#include "text/font_table.h"
#include "text/localization.h"
#include "text/text_switches.h"

namespace {

struct FixedHeights : HoTextMeasure {
  std::map<const HoElement *, float> heights;  // elements without an entry have no font
  bool hasFont(const HoElement *element) const override { return heights.count(element) != 0; }
  float height(const HoElement *element) const override { return heights.at(element); }
};

struct Journal : testing::Test {
  Journal() {
    for (int32_t i = 0; i < kObjectives; i++) {
      for (HoElement *element : {&titles[i], &texts[i], &completed[i]}) {
        setElementDefaults(element);
        element->x.setNumber(static_cast<float>(900 + i));  // own positions, ignored below the first
        element->y.setNumber(static_cast<float>(700 - i));
      }
      elements.title[i] = &titles[i];
      elements.text[i] = &texts[i];
      elements.completed[i] = &completed[i];
      measure.heights[&titles[i]] = 18;
      measure.heights[&texts[i]] = 40;
    }
    for (int32_t first : {0, 5}) {
      titles[first].x.setNumber(100.0f + first * 60);
      titles[first].y.setNumber(200);
      completed[first].x.setNumber(90.0f + first * 60);
      completed[first].y.setNumber(195);
    }
  }
  void expectAt(const HoElement &element, float x, float y, const char *what, int i) {
    EXPECT_TRUE(element.forcedPosition) << what << " " << i;
    EXPECT_EQ(element.forcedX, x) << what << " " << i;
    EXPECT_EQ(element.forcedY, y) << what << " " << i;
  }

  HoElement titles[kObjectives], texts[kObjectives], completed[kObjectives];
  HoObjectiveElements elements;
  FixedHeights measure;
};

TEST_F(Journal, ColumnsFollowTheirFirstEntry) {
  layoutObjectives(elements, measure, HoObjectiveSpacing{});
  for (int32_t i = 0; i < kObjectives; i++) {
    int32_t first = i < 5 ? 0 : 5;
    float step = 88.0f * static_cast<float>(i - first);  // 18 + 10 + 40 + 20
    float x = 100.0f + first * 60;
    expectAt(titles[i], x, 200 + step, "title", i);
    expectAt(texts[i], x, 228 + step, "text", i);
    expectAt(completed[i], 90.0f + first * 60, 195 + step, "completed", i);
  }
}

TEST_F(Journal, IncompleteEntriesAndElementsWithoutFonts) {
  elements.text[1] = nullptr;         // entry 1 stays where it is and takes no room
  measure.heights.erase(&titles[2]);  // no font: neither height nor spacing
  elements.completed[5] = nullptr;    // the second column has no reference: untouched
  HoObjectiveSpacing spacing;
  spacing.title = 4;
  spacing.text = 6;
  layoutObjectives(elements, measure, spacing);
  expectAt(titles[0], 100, 200, "title", 0);
  expectAt(texts[0], 100, 222, "text", 0);
  EXPECT_FALSE(titles[1].forcedPosition);
  EXPECT_FALSE(completed[1].forcedPosition);
  expectAt(titles[2], 100, 268, "title", 2);
  expectAt(texts[2], 100, 268, "text", 2);
  expectAt(titles[3], 100, 314, "title", 3);
  for (int32_t i = 5; i < kObjectives; i++) EXPECT_FALSE(titles[i].forcedPosition) << i;
}

// The font of the text fixtures is 14 pixels high; its glyphs A, B and C are 8 pixels wide.
TEST(JournalFont, HeightsOfWrappedTexts) {
  ASSERT_TRUE(render_test::openDevice());
  std::string dataPath = KSystem::getDataPath();
  KSystem::setDataPath((std::string(LUMENFALL_FIXTURES) + "/text/font_folder").c_str());
  KTextSwitches::defaultEncoding = KEncoding::kUtf8;
  KTextSwitches::glyphMetrics = true;
  HoFontTable fonts;
  fonts.load(false);
  HoNameTable names;
  HoLocalization table(names);
  const char workbook[] =
      "<?xml version=\"1.0\"?><Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\" "
      "xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\"><Worksheet ss:Name=\"t\"><Table>"
      "<Row><Cell><Data ss:Type=\"String\">short</Data></Cell><Cell><Data ss:Type=\"String\">ABC</Data></Cell></Row>"
      "<Row><Cell><Data ss:Type=\"String\">long</Data></Cell><Cell><Data ss:Type=\"String\">ABC ABC ABC</Data></Cell></Row>"
      "</Table></Worksheet></Workbook>";
  ASSERT_TRUE(table.readTable(workbook, sizeof workbook - 1, "table"));
  HoFontMeasure measure(fonts, table);
  HoElement element;
  setElementDefaults(&element);
  element.text.fontIndex = 1;
  element.w.setNumber(40.9f);  // 40 pixels: one "ABC " a line
  element.text.text.setText("short");
  float line = measure.height(&element);
  EXPECT_EQ(line, 14.0f);
  element.text.text.setText("long");
  EXPECT_EQ(measure.height(&element), 3 * line);
  element.w.setNumber(400);
  EXPECT_EQ(measure.height(&element), line);
  element.text.text.setText("missing");
  EXPECT_EQ(measure.height(&element), 0.0f);
  element.text.text.setNumber(3);
  EXPECT_EQ(measure.height(&element), 0.0f);
  // An objective shown through its text key measures what it shows.
  element.text.textKey.setText("long");
  element.w.setNumber(40.9f);
  EXPECT_EQ(measure.height(&element), 3 * line);
  element.text.text.setText("short");
  EXPECT_EQ(measure.height(&element), line);
  EXPECT_TRUE(measure.hasFont(&element));
  element.text.fontIndex = 6;
  EXPECT_FALSE(measure.hasFont(&element));
  KSystem::setDataPath(dataPath.c_str());
  KTextSwitches::defaultEncoding = 0;
  KTextSwitches::glyphMetrics = false;
}

}  // namespace
