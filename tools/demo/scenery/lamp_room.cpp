// The lamp room at the top of the tower: glazing onto the dusk sea, the lens on its pedestal.
#include "scenery/lamp_room.h"

#include <cmath>

#include "asset_writer.h"
#include "paint/colour.h"
#include "paint/filters.h"
#include "paint/noise.h"
#include "paint/shapes.h"
#include "props/lens.h"
#include "scenery/indoor.h"
#include "scenery/outdoor.h"
#include "scenery/quay.h"
#include "scenery/sprite_set.h"

namespace {

constexpr float kHorizon = 440;
const SkyLight kLight{kHorizon, {180, kHorizon + 30}, 22, 0.55f};
constexpr int kLensWidth = 300, kLensHeight = 330;
constexpr Point kLensCentre{512, 300};
const Polyline kBurner = {{470, 470}, {554, 470}, {560, 500}, {464, 500}};

void paintView(Canvas &canvas) {
  paintSky(canvas, kLight, 41);
  paintStars(canvas, kHorizon, 0.6f, 43);
  paintSea(canvas, kLight, 45);
  // Lights of the boats still out at sea.
  for (Point p : {Point{300, 452}, Point{720, 448}, Point{860, 458}}) {
    glow(canvas, p, 14, hex(0xffd080), 0.9f, 1.5f);
    fillEllipse(canvas, p, 1.6f, 1.6f, solid(hex(0xfff0c0)));
  }
}

void paintGlazing(Canvas &canvas) {
  // Iron mullions of the lantern, wider apart in the middle, and the gallery rail outside.
  for (float x : {40.0f, 190.0f, 350.0f, 674.0f, 834.0f, 984.0f}) {
    fillRect(canvas, x - 9, 0, x + 9, 600, linear({x - 9, 0}, hex(0x2a2a34), {x + 9, 0}, hex(0x0e0e14)));
  }
  strokeLine(canvas, {0, 520}, {1024, 520}, 5, solid(hex(0x14141c)));
  for (float x = 20; x < 1024; x += 44) strokeLine(canvas, {x, 520}, {x, 600}, 2.5f, solid(hex(0x14141c)));
  fillRect(canvas, 0, 0, 1024, 40, linear({0, 0}, hex(0x1a1a22), {0, 40}, hex(0x2e2e3a)));
  Canvas floor(1024, 768);
  paintQuay(floor, 596, 420, 512, 47);
  tint(floor, hex(0x7080a0), 0.6f);
  dim(floor, 0.55f);
  canvas.draw(floor.cropped(0, 596, 1024, 172), 0, 596);
}

void paintPedestal(Canvas &canvas) {
  fillRect(canvas, 452, 470, 572, 640, [](Point p) {
    float u = (p.x - 512) / 60;
    return mix(hex(0x5a5e6a), hex(0x14141a), clamp01(std::fabs(u + 0.3f)));
  });
  fillRoundRect(canvas, 420, 630, 604, 660, 6, linear({0, 630}, hex(0x4a4e5a), {0, 660}, hex(0x14141a)));
  fillPolygon(canvas, kBurner, linear({0, 470}, hex(0xe8c060), {0, 500}, hex(0x6a4a14)));
  fillEllipse(canvas, {512, 470}, 42, 8, solid(hex(0x2a1e10)));
}

Canvas paintBackground() {
  Canvas canvas(1024, 768);
  paintView(canvas);
  paintGlazing(canvas);
  paintPedestal(canvas);
  Canvas lens = lensBeehive(kLensWidth, kLensHeight, true, 0);
  canvas.draw(lens, static_cast<int>(kLensCentre.x - kLensWidth / 2), static_cast<int>(kLensCentre.y - kLensHeight / 2));
  lightPool(canvas, {512, 300}, 500, hex(0x8090c0), 0.25f);
  painterly(canvas, 2);
  vignette(canvas, 0.6f);
  return canvas;
}

// The lamp burning: the lens aglow, its light spilling round it (drawn over the background).
Canvas lampLit() {
  Canvas lit(kLensWidth + 200, kLensHeight + 200);
  Canvas lens = lensBeehive(kLensWidth, kLensHeight, false, 0.75f);
  glow(lit, {lit.width() / 2.0f, lit.height() / 2.0f}, 260, hex(0xffe6a0), 0.7f, 1.8f);
  lit.draw(lens, 100, 100);
  glow(lit, {lit.width() / 2.0f, lit.height() / 2.0f - 10}, 90, hex(0xffffff), 0.6f, 1.5f);
  return lit;
}

// The lens with its middle put right, before the lamp is lit.
Canvas lensFixed() {
  Canvas lens = lensBeehive(kLensWidth, kLensHeight, false, 0);
  return lens;
}

// A long soft wedge of light reaching out to the right from its left end (the anchor).
Canvas beam() {
  Canvas beam(900, 240);
  forEachPixel(beam, 0, 0, 900, 240, [&](int x, int y, Point p) {
    float along = p.x / 900, across = std::fabs(p.y - 120) / (20 + 100 * along);
    float a = (1 - smoothstep(0.6f, 1.0f, across)) * (1 - along) * std::min(1.0f, along * 12);
    beam.set(x, y, withAlpha(hex(0xfff0c8), a * 0.8f));
  });
  return beam;
}

// Oil poured into the burner's bowl: an amber surface filling the dark well, lit from the
// lens above, with a rim of light where it meets the brass.
Canvas oilInBowl() {
  Canvas oil(96, 24);
  Point c{48, 12};
  fillEllipse(oil, c, 41, 8.5f, solid(hex(0x5a3208)));
  fillEllipse(oil, c, 38, 7, radial({42, 10}, 40, hex(0xffc24a), hex(0x9a5a10)));
  fillEllipse(oil, {36, 9.5f}, 12, 2.2f, solid(hex(0xfff0c0)), 0.7f);
  return oil;
}

}  // namespace

void writeLampRoom(AssetWriter &out) {
  Canvas background = paintBackground();
  const std::string folder = "data/scenes/lamp_room/";
  out.jpg(folder + "lamp_room.jpg", background);
  SpriteSet sprites;
  Point centre;
  // The lens's own outline decides the cutout, so its hover picture lights the glass only.
  Canvas mask(1024, 768);
  mask.draw(lensBeehive(kLensWidth, kLensHeight, true, 0), static_cast<int>(kLensCentre.x - kLensWidth / 2),
            static_cast<int>(kLensCentre.y - kLensHeight / 2));
  Canvas lens = cutoutByMask(background, mask, centre);
  sprites.add(folder + "lens.png", lens, centre, true);
  sprites.add(folder + "lens_fixed.png", lensFixed(), kLensCentre, false, false);
  sprites.add(folder + "lamp_lit.png", lampLit(), kLensCentre, false, false);
  sprites.add(folder + "beam.png", beam(), {512 + 450, 300}, false, false);
  Canvas burner = cutout(background, {{456, 460}, {568, 460}, {572, 506}, {452, 506}}, 1, centre);
  sprites.add(folder + "burner.png", burner, centre, true);
  sprites.add(folder + "oil.png", oilInBowl(), {512, 470}, false, false);
  sprites.write(out, background, "lamp_room");
}
