// Fuzzes the ".ktext" glyph table reader, then measures and lays out text with the table read.
#include <cstdint>
#include <utility>

#include "engine/system/encoding.h"
#include "text/glyph_table.h"
#include "text/text.h"
#include "text/text_switches.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  KGlyphTableRead table;
  // Bytes that do not read as a table are skipped. A table that does read must end with a glyph
  // whose code is 0, and every glyph before it must name a page from 0 to kTextMaxPages - 1.
  if (!readGlyphTable(reinterpret_cast<const char *>(data), size, "fuzz.ktext", table)) return 0;
  if (table.glyphs.empty() || table.glyphs.back().code != 0) __builtin_trap();  // always closed
  for (size_t i = 0; i + 1 < table.glyphs.size(); i++) {
    if (table.glyphs[i].page < 0 || table.glyphs[i].page >= kTextMaxPages) __builtin_trap();
  }
  // These switches are static, so each run sets them before the font measures anything.
  KTextSwitches::defaultEncoding = KEncoding::kUtf8;
  KTextSwitches::glyphMetrics = true;
  KText font;
  font.setGlyphTable(table.glyphs.data());
  font.setKerningPairs(std::move(table.kerning));
  // The sample mixes spaces, a newline and multi-byte characters. With block widths of 40 to 60,
  // wrapping, justification and the hit tests therefore work across several lines.
  const char *text = "Ab c\xCE\xA9 defg hijk\nlmn\xE2\x80\x94 opq";
  float width = font.measureWidth(text);
  float height = font.measureBlockHeight(text, -1, 0, 60, 0, K_TEXT_JUSTIFIED);
  for (int32_t style = 0; style <= 5; style++) font.measureBlockWidth(text, -1, 0, 40, 0, style);
  bool found = false;
  float left, top, right, bottom;
  font.blockCharBounds(text, 0, 0, 50, 100, K_TEXT_JUSTIFIED_ANYWHERE, 0, 0, 0, -1, 7, &found, &left, &top, &right,
                       &bottom);
  font.blockCharIndexAt(text, 0, 0, 50, 100, K_TEXT_LEFT, 0, 0, 0, -1, 20, 15);
  // Asks for the character at half the measured single-line width.
  font.charIndexAt(text, 0.0f, 0.0f, 0.0f, 0, width / 2, true);
  (void)height;
  return 0;
}
