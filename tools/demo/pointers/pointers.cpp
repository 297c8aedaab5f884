// Writes data/interface/pointers/ (pointer_%.2d, pointer_light_%.2d, the grid "pointers") and
// the system cursors cursors/pointer_%.2d.cur with the same pictures and hot spots.
#include "pointers/pointers.h"

#include <cmath>
#include <cstdio>

#include "asset_writer.h"
#include "pointers/cursor_file.h"
#include "pointers/pointer_icons.h"

// For each pointer it writes the picture, an 8-frame shine sheet and a .cur, and places the
// picture in the 4 × 4 grid, filling rows left to right. The cursor hot spot uses the same
// fraction for x and y: index 0 gives lround(4/48 × 48) = 4, all others give 24. The finished grid
// is written after the loop.
void writePointers(AssetWriter &out) {
  Canvas grid(kPointerSize * 4, kPointerSize * 4);
  for (int i = 0; i < kPointerCount; i++) {
    Canvas icon = pointerIcon(i, kPointerSize);
    char name[64];
    snprintf(name, sizeof name, "data/interface/pointers/pointer_%02d.png", i);
    out.png(name, icon);
    snprintf(name, sizeof name, "data/interface/pointers/pointer_light_%02d.png", i);
    out.png(name, pointerLightSheet(icon, 8));
    grid.draw(icon, (i % 4) * kPointerSize, (i / 4) * kPointerSize);
    int hot = static_cast<int>(std::lround(pointerHotSpot(i) * kPointerSize));
    snprintf(name, sizeof name, "cursors/pointer_%02d.cur", i);
    out.bytes(name, cursorFile(icon, hot, hot));
  }
  out.png("data/interface/pointers/pointers.png", grid);
}
