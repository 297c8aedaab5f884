// The demo game's texts against its fonts: every character of every text in the English
// workbook and in the German one (lang/de) has a glyph in each of the game's three fonts, so
// no text of either language loses a letter on screen; and the search list's strike-out runs
// through the middle of its letters.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <sstream>
#include <string>

#include "engine/codecs/image.h"
#include "text/glyph_table.h"
#include "text/workbook.h"
#include "read_file.h"

namespace {

const std::string kDemo = LUMENFALL_DEMO;

// The code points of well-formed UTF-8; a broken sequence fails the test.
void addCodePoints(const std::string &text, std::set<int32_t> &out) {
  for (size_t at = 0; at < text.size();) {
    unsigned char lead = static_cast<unsigned char>(text[at]);
    int length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    ASSERT_GT(length, 0) << "broken UTF-8 in \"" << text << "\"";
    ASSERT_LE(at + static_cast<size_t>(length), text.size()) << text;
    int32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (int i = 1; i < length; i++) code = (code << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3F);
    out.insert(code);
    at += static_cast<size_t>(length);
  }
}

struct WorkbookTexts {
  std::set<int32_t> codes;
  int rows = 0;
};

void collect(void *user, const char *, const char *text) {
  auto *texts = static_cast<WorkbookTexts *>(user);
  addCodePoints(text, texts->codes);
  texts->rows++;
}

TEST(DemoTexts, EveryCharacterOfBothWorkbooksIsInEveryFont) {
  for (const char *workbook : {"/data/texts/Localization.xml", "/lang/de/data/texts/Localization.xml"}) {
    std::string xml = readFile(kDemo + workbook);
    WorkbookTexts texts;
    std::string problem;
    ASSERT_TRUE(readWorkbookRows(xml.data(), xml.size(), &collect, &texts, problem)) << workbook << ": " << problem;
    ASSERT_GT(texts.rows, 0) << workbook;
    for (int font = 1; font <= 3; font++) {
      std::string name = kDemo + "/data/texts/font_" + std::to_string(font) + ".ktext";
      std::string table = readFile(name);
      KGlyphTableRead read;
      ASSERT_TRUE(readGlyphTable(table.data(), table.size(), name.c_str(), read)) << name;
      std::set<int32_t> glyphs;
      for (const KTextGlyph &glyph : read.glyphs) glyphs.insert(glyph.code);
      for (int32_t code : texts.codes) {
        EXPECT_TRUE(glyphs.count(code)) << workbook << ": font " << font << " has no glyph for U+" << std::hex << code;
      }
    }
  }
}

// A number from the demo's game.cfg, or fallback.
float configNumber(const std::string &key, float fallback) {
  std::istringstream lines(readFile(kDemo + "/data/game.cfg"));
  std::string line;
  while (std::getline(lines, line)) {
    if (line.rfind(key + "=", 0) == 0) return std::strtof(line.c_str() + key.size() + 1, nullptr);
  }
  return fallback;
}

// The list draws a name with its line's top at y and the strike-out picture from y + the
// offset down: the middle of the picture's stroke (its alpha-weighted row) must fall within
// two pixels of the middle of the list font's "x", or the line runs over or under the letters.
TEST(DemoTexts, TheSearchListsStrikeOutRunsThroughTheLetters) {
  int font = static_cast<int>(configNumber("hud.ho.inventory_font", 0));
  std::string name = kDemo + "/data/texts/font_" + std::to_string(font < 1 ? 1 : font) + ".ktext";
  std::string table = readFile(name);
  KGlyphTableRead read;
  ASSERT_TRUE(readGlyphTable(table.data(), table.size(), name.c_str(), read)) << name;
  const KTextGlyph *x = nullptr;
  for (const KTextGlyph &glyph : read.glyphs) {
    if (glyph.code == 'x') x = &glyph;
  }
  ASSERT_NE(x, nullptr);
  float letters = static_cast<float>(x->offsetY) + static_cast<float>(x->bottom + 1 - x->top) / 2.0f;

  std::string bytes = readFile(kDemo + "/data/system/hud/ho_strikeout.png");
  KImage strike;
  ASSERT_TRUE(KImageHandler::decodeImage(K_IMAGE_PNG, reinterpret_cast<const uint8_t *>(bytes.data()),
                                         static_cast<uint32_t>(bytes.size()), &strike));
  double weight = 0, rows = 0;
  for (int32_t row = 0; row < strike.height; row++) {
    for (int32_t column = 0; column < strike.width; column++) {
      double alpha = static_cast<double>(strike.pixels[row * strike.width + column] >> 24);
      weight += alpha;
      rows += alpha * (row + 0.5);
    }
  }
  ASSERT_GT(weight, 0);
  float stroke = configNumber("hud.ho.strikeout_offset_y", 0) + static_cast<float>(rows / weight);
  EXPECT_NEAR(stroke, letters, 2.0f) << "the stroke's middle " << stroke << " pixels below the line's top, the letters' "
                                     << letters;
}

}  // namespace
