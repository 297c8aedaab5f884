// The localization table: workbook rows and their odd cases, workbooks written by a
// spreadsheet program and in UTF-16, damaged workbooks, character sets, and lookups in every
// encoding.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/configuration.h"
#include "core/name_table.h"
#include "engine/system/encoding.h"
#include "engine/system/system.h"
#include "text/localization.h"
#include "text/text_switches.h"

namespace {

const std::string kFixtures = std::string(LUMENFALL_FIXTURES) + "/text/";

std::string readFixture(const std::string &name) {
  std::ifstream file(kFixtures + name, std::ios::binary);
  std::stringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

int countOf(const std::string &haystack, const std::string &needle) {
  int count = 0;
  for (size_t at = haystack.find(needle); at != std::string::npos; at = haystack.find(needle, at + 1)) count++;
  return count;
}

class LocalizationTest : public testing::Test {
 protected:
  void SetUp() override {
    KSystem::clearMemoryLog();
    table.setReporter(
        [](void *user, const char *text) { static_cast<std::vector<std::string> *>(user)->push_back(text); },
        &reported);
  }
  bool read(const std::string &data) { return table.readTable(data.data(), data.size(), "Localization.xml"); }
  std::string utf8(const char *key) {
    const char *text = table.text(key, KEncoding::kUtf8);
    return text ? text : "(null)";
  }

  HoNameTable names;
  HoLocalization table{names};
  std::vector<std::string> reported;
};

TEST_F(LocalizationTest, RowsOfAHandWrittenWorkbook) {
  ASSERT_TRUE(read(readFixture("workbook_rules.xml")));
  EXPECT_TRUE(reported.empty());
  struct Case {
    const char *key, *text;
  } cases[] = {
      {"title", "The Lighthouse"},              // a third cell is ignored
      {" ;spaced", "not a comment"},            // only a leading ';' makes a comment
      {"lonely", ""},                           // no second cell
      {"", "under the empty key"},              // a first cell without Data
      {"twice", "first"},                       // lookups find the first of two rows
      {"Title", "capital key"},                 // keys differ by case
      {"rich", ""},                             // text only inside formatting elements
      {"rich_tail", " and plain"},              // the text node standing in Data
      {"escaped", "Tom & Jerry <3\n\xC3\xA9t\xC3\xA9"},
      {"cdata", "<raw> & more"},
      {"no_data", ""},
      {"index ignored", ""},                    // cell attributes are not read
      {"odd_node", "any element holding a Cell is a row"},
      {"42", "Ελληνικά и кириллица"},
  };
  for (const Case &c : cases) EXPECT_EQ(utf8(c.key), c.text) << "key '" << c.key << "'";
  EXPECT_EQ(table.text(";key", KEncoding::kUtf8), nullptr);
  EXPECT_EQ(table.text("second_sheet", KEncoding::kUtf8), nullptr);
  EXPECT_EQ(table.text("title ", KEncoding::kUtf8), nullptr);
  EXPECT_EQ(table.text(nullptr, KEncoding::kUtf8), nullptr);
  // Rows in file order, duplicates kept; the empty <Row/> holds no Cell and gives nothing.
  ASSERT_EQ(table.entries().count(), 15);
  EXPECT_STREQ(table.entries()[4]->key, "twice");
  EXPECT_STREQ(table.entries()[6]->text, "second");
  EXPECT_EQ(table.entries()[4]->key, table.entries()[6]->key);  // one shared string
}

TEST_F(LocalizationTest, WorkbookSavedByASpreadsheetProgram) {
  // workbook_libreoffice.csv converted by LibreOffice Calc to "MS Excel 2003 XML": its
  // Worksheet element carries the ss: prefix and an empty cell carries ss:Index.
  ASSERT_TRUE(read(readFixture("workbook_libreoffice.xml")));
  EXPECT_EQ(table.entries().count(), 7);
  EXPECT_EQ(utf8("menu_quit"), "Quit, then");
  EXPECT_EQ(utf8("hello"), "Grüß Gott — ½ € \"quoted\"");
  EXPECT_EQ(utf8("multiline"), "one\ntwo");
  EXPECT_EQ(utf8("empty_text"), "");
  EXPECT_EQ(utf8("greek"), "Καλημέρα");
  EXPECT_EQ(utf8("number"), "12");
  EXPECT_EQ(table.text(";key", KEncoding::kUtf8), nullptr);
}

TEST_F(LocalizationTest, Utf16WorkbookIsDetected) {
  std::string text = "<?xml version=\"1.0\" encoding=\"UTF-16\"?><Workbook><Worksheet><Table>"
                     "<Row><Cell><Data>k</Data></Cell><Cell><Data>\xC3\xA9t\xC3\xA9</Data></Cell></Row>"
                     "</Table></Worksheet></Workbook>";
  std::vector<char16_t> units(text.size() + 2);
  KEncoding::toUtf16(int32_t(units.size()), units.data(), text.c_str());
  for (bool bigEndian : {false, true}) {
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (char16_t unit : units) {
      if (!unit) break;
      char low = char(unit & 0xFF), high = char(unit >> 8);
      bytes += bigEndian ? std::string{high, low} : std::string{low, high};
    }
    ASSERT_TRUE(read(bytes)) << bigEndian;
    EXPECT_EQ(utf8("k"), "\xC3\xA9t\xC3\xA9");
  }
}

TEST_F(LocalizationTest, DamagedWorkbookGivesOneLineAndAnEmptyTable) {
  const std::string row = "<Row><Cell><Data>k</Data></Cell></Row>";
  struct Case {
    std::string data;
    const char *problem;
  } cases[] = {
      {"", "is not well-formed XML: No document element found at line 1"},
      {"<Workbook><Worksheet><Table>" + row + "\n<Row>\n</Table>", "is not well-formed XML: Start-end tags mismatch at line 3"},
      {"\x89PNG\r\n\x1a\n", "is not well-formed XML"},
      {"<Book><Worksheet><Table>" + row + "</Table></Worksheet></Book>", "has no Workbook element"},
      {"<Workbook><Sheet/></Workbook>", "has no Worksheet in its Workbook"},
      {"<Workbook><Worksheet><Names/></Worksheet><Worksheet><Table>" + row + "</Table></Worksheet></Workbook>",
       "has no Table in its first Worksheet"},
      {"<Workbook><Worksheet><Table><Column/></Table></Worksheet></Workbook>", "has no Row in its first Table"},
  };
  for (const Case &c : cases) {
    ASSERT_TRUE(read("<Workbook><Worksheet><Table>" + row + "</Table></Worksheet></Workbook>"));
    ASSERT_EQ(table.entries().count(), 1);
    reported.clear();
    KSystem::clearMemoryLog();
    EXPECT_FALSE(read(c.data)) << c.problem;
    EXPECT_EQ(table.entries().count(), 0) << c.problem;
    EXPECT_EQ(table.text("k", KEncoding::kUtf8), nullptr);
    ASSERT_EQ(reported.size(), 1u) << c.problem;
    EXPECT_EQ(reported[0].rfind(std::string("Localization: Localization.xml ") + c.problem, 0), 0u) << reported[0];
    EXPECT_NE(reported[0].find("; the table is empty"), std::string::npos) << reported[0];
    EXPECT_EQ(countOf(KSystem::getMemoryLog(), "Localization:"), 1) << c.problem;
  }
}

TEST_F(LocalizationTest, LookupsInEveryEncoding) {
  // "Aé€😀": one, two, three and four UTF-8 bytes.
  ASSERT_TRUE(read("<Workbook><Worksheet><Table><Row><Cell><Data>k</Data></Cell><Cell><Data>"
                   "A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80</Data></Cell></Row></Table></Worksheet></Workbook>"));
  struct Case {
    int32_t encoding;
    std::vector<uint8_t> bytes;  // terminator included
  } cases[] = {
      {KEncoding::kEightBit, {'A', 0xE9, '?', '?', 0}},
      {KEncoding::kUtf16, {'A', 0, 0xE9, 0, 0xAC, 0x20, 0x3D, 0xD8, 0x00, 0xDE, 0, 0}},
      {KEncoding::kUtf16Alt, {'A', 0, 0xE9, 0, 0xAC, 0x20, 0x3D, 0xD8, 0x00, 0xDE, 0, 0}},
      {KEncoding::kUtf16Swapped, {0, 'A', 0, 0xE9, 0x20, 0xAC, 0xD8, 0x3D, 0xDE, 0x00, 0, 0}},
      {KEncoding::kUtf32, {'A', 0, 0, 0, 0xE9, 0, 0, 0, 0xAC, 0x20, 0, 0, 0x00, 0xF6, 0x01, 0, 0, 0, 0, 0}},
  };
  for (const Case &c : cases) {
    const char *text = table.text("k", c.encoding);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(std::vector<uint8_t>(text, text + c.bytes.size()), c.bytes) << "encoding " << c.encoding;
  }
  // UTF-8 hands out the stored text itself; the others share one buffer.
  const char *stored = table.text("k", KEncoding::kUtf8);
  EXPECT_EQ(stored, table.entries()[0]->text);
  const char *first = table.text("k", KEncoding::kUtf16);
  EXPECT_EQ(table.convert("xy", KEncoding::kUtf32), first);
  EXPECT_EQ(first[0], 'x');
  // -1 follows the text engine's default.
  KTextSwitches::defaultEncoding = KEncoding::kUtf8;
  EXPECT_EQ(table.text("k", -1), stored);
  KTextSwitches::defaultEncoding = KEncoding::kEightBit;
  EXPECT_EQ(std::string(table.text("k", -1)), "A\xE9??");
  KTextSwitches::defaultEncoding = 0;
}

TEST_F(LocalizationTest, ConversionLongerThanTheBufferIsCutOnACharacter) {
  // 40,000 two-byte characters: 80,000 bytes as UTF-16 with a terminator do not fit 65,536.
  std::string text;
  for (int i = 0; i < 40000; i++) text += "\xC3\xA9";
  const char *converted = table.convert(text.c_str(), KEncoding::kUtf16);
  EXPECT_EQ(KEncoding::lengthInUnits(converted, KEncoding::kUtf16), 32767);
  // A surrogate pair is never split at the end.
  std::string astral;
  for (int i = 0; i < 20000; i++) astral += "\xF0\x9F\x98\x80";
  converted = table.convert(astral.c_str(), KEncoding::kUtf16);
  EXPECT_EQ(KEncoding::lengthInUnits(converted, KEncoding::kUtf16), 32766);
  EXPECT_NE(KSystem::getMemoryLog().find("Localization: a text longer than 65536 bytes was cut to fit"),
            std::string::npos);
}

TEST_F(LocalizationTest, CharacterSetsStopAtTheFirstGap) {
  KTextSwitches::defaultEncoding = 0;
  KTextSwitches::glyphMetrics = false;
  std::string dataPath = KSystem::getDataPath();
  KSystem::setDataPath((kFixtures + "localization_folder").c_str());
  table.loadCharacterSets();
  EXPECT_EQ(KTextSwitches::defaultEncoding, KEncoding::kUtf8);
  EXPECT_TRUE(KTextSwitches::glyphMetrics);
  ASSERT_EQ(table.characterSets().count(), 1);
  EXPECT_STREQ(table.characterSets()[0], "abcé€😀");
  std::string log = KSystem::getMemoryLog();
  EXPECT_NE(log.find("Number of characters #1: 6"), std::string::npos) << log;
  EXPECT_EQ(log.find("Number of characters #3"), std::string::npos) << log;

  // The table comes from the same folder through the file layer.
  table.loadTable();
  EXPECT_EQ(utf8("greeting"), "Hello");

  // A folder without the files: no sets, no table, no reported problem.
  KTextSwitches::glyphMetrics = false;
  KSystem::setDataPath((kFixtures + "no_such_folder").c_str());
  table.loadCharacterSets();
  table.loadTable();
  EXPECT_TRUE(KTextSwitches::glyphMetrics);
  EXPECT_EQ(table.characterSets().count(), 0);
  EXPECT_EQ(table.entries().count(), 0);
  EXPECT_TRUE(reported.empty());
  KSystem::setDataPath(dataPath.c_str());
  KTextSwitches::defaultEncoding = 0;
  KTextSwitches::glyphMetrics = false;
}

}  // namespace
