// The lens puzzle: the rosette's nine tiles in their brass frame on the workbench.
#include "scenery/lens_puzzle.h"

#include <cmath>
#include <cstdio>

#include "asset_writer.h"
#include "paint/colour.h"
#include "paint/filters.h"
#include "paint/noise.h"
#include "paint/shapes.h"
#include "props/lens.h"
#include "scenery/indoor.h"
#include "scenery/sprite_set.h"

namespace {

// A 3×3 grid of 128-pixel tiles, 384 pixels square, centred on kCentre.
constexpr int kTile = 128;
constexpr Point kCentre{512, 360};

Canvas paintBackground() {
  Canvas canvas(1024, 768);
  fillRect(canvas, 0, 0, 1024, 768, wood(hex(0x5a3a24), hex(0x2a1a10), 3, 5, 701));
  // The brass frame: a broad ring with rivets, the square window in its middle.
  fillEllipse(canvas, {kCentre.x + 8, kCentre.y + 14}, 300, 300, solid(hex(0x000000, 0.5f)));
  fillEllipse(canvas, kCentre, 296, 296, [](Point p) {
    float a = std::atan2(p.y - kCentre.y, p.x - kCentre.x);
    float r = std::hypot(p.x - kCentre.x, p.y - kCentre.y);
    // Brass tone follows the angle round the ring: darkest where cos(a + 2.3) = 1, brightest where
    // it is −1.
    Colour brass = mix(hex(0xf2d080), hex(0x6a4614), 0.5f - 0.5f * std::cos(a + 2.3f));
    return shade(brass, 0.85f + 0.2f * std::sin(r * 0.15f) * 0.3f + fbm(p.x / 12, p.y / 12, 2, 703) * 0.15f);
  });
  strokeEllipse(canvas, kCentre, 290, 290, 4, solid(hex(0x4a300c)));
  strokeEllipse(canvas, kCentre, 250, 250, 3, solid(hex(0x4a300c)));
  // 24 rivets, one every 15°, on radius 272 between the rings at 250 and 290.
  for (int i = 0; i < 24; i++) {
    float a = i * 3.14159265f / 12;
    Point p{kCentre.x + 272 * std::cos(a), kCentre.y + 272 * std::sin(a)};
    fillEllipse(canvas, p, 6, 6, radial({p.x - 2, p.y - 2}, 8, hex(0xfff0c0), hex(0x6a4614)));
  }
  // half = 192, so the dark window matches the tile grid exactly, inside a 10-pixel border.
  float half = kTile * 1.5f;
  fillRect(canvas, kCentre.x - half - 10, kCentre.y - half - 10, kCentre.x + half + 10, kCentre.y + half + 10, solid(hex(0x2a1a08)));
  fillRect(canvas, kCentre.x - half, kCentre.y - half, kCentre.x + half, kCentre.y + half, solid(hex(0x0a0806)));
  vignette(canvas, 0.6f);
  return canvas;
}

}  // namespace

Point lensTileCentre(int index) {
  // Column is index % 3 and row is index / 3, both shifted to −1…1. Index 4 gives kCentre; index 0
  // gives (384,232).
  return {kCentre.x + (index % 3 - 1) * kTile, kCentre.y + (index / 3 - 1) * kTile};
}

void writeLensPuzzle(AssetWriter &out) {
  Canvas background = paintBackground();
  const std::string folder = "data/scenes/lamp_room/mg_lens/";
  out.jpg(folder + "lens.jpg", background);
  Canvas rosette = lensRosette(kTile * 3);
  SpriteSet sprites;
  for (int i = 0; i < 9; i++) {
    // Tile i is cropped from the same column and row that lensTileCentre places it at, so putting
    // every tile at its centre rebuilds the rosette.
    Canvas tile = rosette.cropped((i % 3) * kTile, (i / 3) * kTile, kTile, kTile);
    // A thin dark seam round each tile so the cuts show.
    forEachPixel(tile, 0, 0, kTile, kTile, [&](int x, int y, Point) {
      // Distance to the tile's nearest border; the outer 2 pixels are darkened.
      int edge = std::min({x, y, kTile - 1 - x, kTile - 1 - y});
      if (edge < 2) tile.blend(x, y, hex(0x1a1208), 0.7f);
    });
    char name[32];
    // The %02d pads the index, giving tile_00.png … tile_08.png.
    snprintf(name, sizeof name, "tile_%02d.png", i);
    sprites.add(folder + name, tile, lensTileCentre(i), true);
  }
  sprites.write(out, background, "lens_puzzle");
}
