// KTextGlyph and the reader of ".ktext" glyph tables, the text format of the engine's fonts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// One glyph of a font. A table of them ends with a record whose code is 0.
struct KTextGlyph {
  int32_t code = 0;     // Unicode code point
  int16_t left = 0;     // source cell in the page, right and bottom inclusive
  int16_t top = 0;
  int16_t right = 0;
  int16_t bottom = 0;
  int16_t advance = 0;  // pen movement after the glyph
  int16_t height = 0;   // the font's line height (the first glyph's is the font's)
  int32_t page = 0;     // texture page 0 to 7
  int32_t offsetX = 0;  // added to the pen before every glyph but a string's first
  int32_t offsetY = 0;  // added to the glyph's y
};

constexpr int32_t kTextMaxPages = 8;

// A kerning pair: pixels added to the pen between left and right.
struct KTextKerning {
  int32_t left = 0, right = 0, amount = 0;
};

struct KGlyphTableRead {
  std::vector<KTextGlyph> glyphs;  // the glyphs read, then the closing record
  int32_t pageCount = 0;
  int32_t glyphCount = 0;  // as announced by the header
  std::vector<KTextKerning> kerning;  // sorted by left, then right
};

// Parses a glyph table: the 7 bytes "%ktext ", the version (1), the page count and the glyph
// count, then one line of ten integers per glyph (code, left, top, right, bottom, advance,
// height, page, offsetX, offsetY). False, with a log line naming the file, when the start or
// the version is wrong. Glyph lines with fewer than ten numbers or a page outside 0 to 7 are
// left out, and a file with fewer lines than announced gives the glyphs it has; each such
// problem writes one log line. After the glyph lines an optional section "%kerning N" holds N
// lines of three integers: left code, right code, pixels.
bool readGlyphTable(const char *data, size_t size, const char *name, KGlyphTableRead &out);
