// Wide views of the island from the sea: the menu at sunset, the ending by night, the wallpaper.
#include "scenery/vistas.h"

#include <cmath>

#include "asset_writer.h"
#include "paint/colour.h"
#include "paint/filters.h"
#include "paint/noise.h"
#include "paint/shapes.h"
#include "scenery/harbour_sprites.h"
#include "scenery/outdoor.h"

namespace {

constexpr float kHorizon = 470;

// The island's cliff on the right with the lighthouse on it; night 0 … 1 darkens it all and
// lights the lamp.
Canvas paintVista(float night, uint32_t seed) {
  Canvas canvas(1024, 768);
  SkyLight light{kHorizon, {260, kHorizon + 6 + night * 60}, 30, night};
  paintSky(canvas, light, seed);
  paintStars(canvas, kHorizon, night, seed + 1);
  paintSea(canvas, light, seed + 2);
  Polyline cliff = {{540, 768}, {560, 600}, {600, 520}, {660, 460}, {720, 430}, {880, 424}, {960, 440}, {1024, 452}, {1024, 768}};
  paintRocks(canvas, cliff, light, seed + 3);
  Polyline turf = {{660, 460}, {720, 430}, {880, 424}, {960, 440}, {1024, 452}, {1024, 470}, {960, 456}, {880, 440}, {720, 446}, {670, 470}};
  fillPolygon(canvas, turf, grainy(solid(shade(hex(0x4a5a34), 1 - night * 0.6f)), 8, 0.3f, seed + 4));
  LighthouseShape tower{820, 430, 150, 104, 70, night};
  paintLighthouse(canvas, tower, light);
  if (night > 0.5f) {
    // The beam sweeping out over the sea toward the viewer's left.
    Point lamp{820, 150 - 12 - 70 * 0.75f * 0.5f};
    fillPolygon(canvas, {lamp, {0, 60}, {0, 260}}, [&](Point p) {
      return withAlpha(hex(0xfff0c0), 0.35f * clamp01(1 - (lamp.x - p.x) / 900));
    });
  }
  return canvas;
}

void boatWithLantern(Canvas &canvas, Point waterline, float length, const SkyLight &light) {
  paintBoat(canvas, waterline, length, hex(0x6a3a2a), light);
  Point lantern{waterline.x - length * 0.25f, waterline.y - length * 0.22f * 3.2f};
  glow(canvas, lantern, length * 0.8f, hex(0xffc060), 0.6f, 2);
  fillEllipse(canvas, lantern, 2.5f, 3, solid(hex(0xfff0c0)));
}

}  // namespace

void writeVistas(AssetWriter &out) {
  Canvas menu = paintVista(0.15f, 801);
  // Gulls over the sea.
  Canvas gulls = gullSheet();
  for (Point p : {Point{520, 250}, Point{590, 300}, Point{470, 320}}) {
    menu.draw(gulls.cropped(48 * (static_cast<int>(p.x) % 4), 0, 48, 28), static_cast<int>(p.x), static_cast<int>(p.y));
  }
  painterly(menu, 2);
  vignette(menu, 0.5f);
  out.jpg("data/menu/menu/menu.jpg", menu);
  out.jpg("CE/wallpapers/Lumenfall_wallpaper01_1024x768.jpg", menu, 90);

  Canvas ending = paintVista(0.8f, 811);
  SkyLight light{kHorizon, {260, kHorizon + 60}, 30, 0.8f};
  boatWithLantern(ending, {380, 560}, 120, light);
  boatWithLantern(ending, {200, 510}, 80, light);
  boatWithLantern(ending, {470, 498}, 60, light);
  painterly(ending, 2);
  vignette(ending, 0.5f);
  out.jpg("data/cutscenes/ending/ending.jpg", ending);
}
