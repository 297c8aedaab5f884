// The font baker's pieces: the characters to bake, glyphs rendered by FreeType, their packing
// onto texture pages, and the glyph table and pages written as the engine reads them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Code points to bake: the default set (Latin-1, Latin Extended-A, combining diacritics,
// Greek, Cyrillic and common punctuation), or the characters of a UTF-8 text file.
std::vector<uint32_t> defaultCharacters();
bool charactersFromFile(const std::string &path, std::vector<uint32_t> &out, std::string &problem);

struct BakeOptions {
  int size = 0;            // pixel size of the em
  int outline = 0;         // dark border of this many pixels, 0 for none
  int shadowX = 0, shadowY = 0;
  bool shadow = false;
};

// The colour of fully clear pixels: white for plain fonts, black when a dark outline or shadow
// surrounds the fill.
inline uint32_t clearPixel(const BakeOptions &options) {
  return options.outline > 0 || options.shadow ? 0u : 0x00FFFFFFu;
}

// One glyph as the engine draws it: straight-alpha RGBA pixels (red in the low byte) of its
// cell, and the fields of its table line.
struct BakedGlyph {
  uint32_t code = 0;
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;
  int advance = 0;   // pen movement after the glyph (the font's advance less offsetX)
  int offsetX = 0;   // left edge of the cell from the pen
  int offsetY = 0;   // top of the cell below the line's top
  // Where packing put it.
  int page = 0, x = 0, y = 0;
};

struct KerningPair {
  uint32_t left = 0, right = 0;
  int amount = 0;
};

struct BakedFont {
  std::string family;
  int lineHeight = 0;
  std::vector<BakedGlyph> glyphs;  // in code order
  std::vector<KerningPair> kerning;
  int missing = 0;                 // characters the font has no glyph for
};

bool renderFont(const std::string &fontPath, const std::vector<uint32_t> &characters,
                const BakeOptions &options, BakedFont &out, std::string &problem);

struct PageLayout {
  int width = 0, height = 0, count = 0;
};
// Places every glyph on as few pages as possible, each page no larger than 1024 x 1024 and
// as small as fits; false when more than eight pages would be needed.
bool packGlyphs(std::vector<BakedGlyph> &glyphs, PageLayout &layout);

// The glyph table "font_N.ktext" and the pages "font_N_K.tga" in folder/data/texts; stale
// pages of an earlier bake with more pages are removed.
bool writeFont(const std::string &gameFolder, int number, const BakedFont &font,
               const PageLayout &layout, const BakeOptions &options, std::string &problem);
