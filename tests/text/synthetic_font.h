// A small font for layout tests, built in memory: fixed cells and advances that make every
// pen position easy to compute by hand.
#pragma once

#include <vector>

#include "text/glyph_table.h"

inline constexpr int32_t kOmega = 0x3A9;  // the one glyph on page 1

// Printable ASCII 10 pixels wide (cells 8 x 16), the space 5 wide, 'g' pulled 2 pixels left
// by its offsetX, Omega on page 1. Height 20, every glyph 2 pixels below the line's top.
inline std::vector<KTextGlyph> synthetic() {
  std::vector<KTextGlyph> glyphs;
  for (int32_t code = ' '; code <= '~'; code++) {
    KTextGlyph g;
    g.code = code;
    g.left = int16_t((code - 32) % 32 * 10);
    g.top = int16_t((code - 32) / 32 * 20);
    g.right = int16_t(g.left + 7);
    g.bottom = int16_t(g.top + 15);
    g.advance = code == ' ' ? 5 : 10;
    g.height = 20;
    g.offsetY = 2;
    if (code == 'g') g.advance = 12, g.offsetX = -2;
    glyphs.push_back(g);
  }
  KTextGlyph omega = glyphs['a' - 32];
  omega.code = kOmega;
  omega.page = 1;
  glyphs.push_back(omega);
  glyphs.push_back(KTextGlyph{});
  return glyphs;
}

