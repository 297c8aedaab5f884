// The software cursor's arrow picture.
#include "engine/window/software_cursor.h"

#include "engine/render/graphic.h"

namespace {

// 'X' outline, '.' inside, ' ' clear.
constexpr const char *kArrow[kArrowHeight] = {
    "X               ", "XX              ", "X.X             ", "X..X            ",
    "X...X           ", "X....X          ", "X.....X         ", "X......X        ",
    "X.......X       ", "X........X      ", "X.........X     ", "X..........X    ",
    "X...........X   ", "X......XXXXXX   ", "X...X..X        ", "X..XX..X        ",
    "X.X  X..X       ", "XX   X..X       ", "X     X..X      ", "      X..X      ",
    "       X..X     ", "       X..X     ", "        XX      ",
};

}  // namespace

// pixels must hold kArrowWidth × kArrowHeight (368) values, filled row by row. Each row string is
// 16 characters, so kArrow[y][x] stays inside it.
void makeArrowPixels(uint32_t *pixels) {
  for (int32_t y = 0; y < kArrowHeight; y++) {
    for (int32_t x = 0; x < kArrowWidth; x++) {
      char c = kArrow[y][x];
      // 'X' gives opaque black, '.' gives opaque white, and any other character gives 0, which is
      // fully clear.
      pixels[y * kArrowWidth + x] = c == 'X' ? 0xFF000000u : c == '.' ? 0xFFFFFFFFu : 0u;
    }
  }
}

KGraphic *makeArrowPicture() {
  uint32_t pixels[kArrowWidth * kArrowHeight];
  makeArrowPixels(pixels);
  KGraphic *arrow = KGraphic::create();
  // A picture that fails to load is deleted, so the caller gets null. It also gets null when
  // create returns null.
  if (arrow && !arrow->loadFromPixels(pixels, kArrowWidth, kArrowHeight, true, true)) {
    delete arrow;
    arrow = nullptr;
  }
  return arrow;
}
