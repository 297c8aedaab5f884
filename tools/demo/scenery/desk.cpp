// The close-up of the keeper's desk (800 × 600): desk top, drawer, logbook, knife, drawer contents.
#include "scenery/desk.h"

#include <cmath>

#include "asset_writer.h"
#include "paint/colour.h"
#include "paint/filters.h"
#include "paint/noise.h"
#include "paint/shapes.h"
#include "props/items.h"
#include "scenery/indoor.h"
#include "scenery/sprite_set.h"

namespace {

constexpr float kEdge = 440;  // where the desk top meets its front
const Polyline kDrawerFront = {{220, 462}, {580, 462}, {580, 566}, {220, 566}};

void paintMap(Canvas &canvas) {
  Polyline sheet = {{470, 70}, {740, 92}, {728, 270}, {456, 248}};
  fillPolygon(canvas, sheet, grainy(solid(hex(0xe6d3a8)), 12, 0.25f, 201));
  // Coast lines and a compass rose inked on it.
  strokePolyline(canvas, bezier({490, 120}, {560, 170}, {520, 230}, 16), 2, solid(hex(0x6a4a30)), 0.8f);
  strokePolyline(canvas, bezier({600, 110}, {650, 150}, {700, 130}, 16), 2, solid(hex(0x6a4a30)), 0.8f);
  // A four-pointed star with outer radius 26 and inner radius 6, drawn inside a ring of radius 18
  // as the map's compass rose.
  fillPolygon(canvas, star({640, 210}, 26, 6, 4, 0), solid(hex(0x8a3a2a, 0.8f)));
  strokeEllipse(canvas, {640, 210}, 18, 18, 1.2f, solid(hex(0x6a4a30)), 0.8f);
}

void paintDecor(Canvas &canvas) {
  // Candle in a brass holder, its light on the desk.
  fillEllipse(canvas, {118, 208}, 40, 16, radial({110, 200}, 50, hex(0xf2c868), hex(0x7a5218)));
  fillRect(canvas, 106, 110, 130, 204, linear({106, 0}, hex(0xf4ead0), {130, 0}, hex(0xb0a080)));
  fillEllipse(canvas, {118, 98}, 6, 12, solid(hex(0xffe6a0)));
  glow(canvas, {118, 96}, 160, hex(0xffc870), 0.5f);
  // Spectacles.
  strokeEllipse(canvas, {370, 128}, 22, 16, 2.5f, solid(hex(0x5a4a30)));
  strokeEllipse(canvas, {424, 132}, 22, 16, 2.5f, solid(hex(0x5a4a30)));
  strokePolyline(canvas, bezier({392, 128}, {397, 122}, {402, 130}, 6), 2.5f, solid(hex(0x5a4a30)));
  // Inkwell with a quill.
  fillEllipse(canvas, {700, 372}, 34, 14, solid(hex(0x1a1a24, 0.6f)));
  fillRoundRect(canvas, 672, 320, 728, 372, 12, radial({690, 336}, 60, hex(0x5a6a8a), hex(0x14141c)));
  fillEllipse(canvas, {700, 320}, 28, 9, solid(hex(0x0a0a10)));
  // Two strokes end at the same tip (780, 196): a thin shaft from the inkwell mouth and a wide
  // vane from (716, 280). Together they read as one quill.
  strokePolyline(canvas, bezier({700, 318}, {730, 250}, {780, 196}, 12), 3, solid(hex(0xf0ece0)));
  strokePolyline(canvas, bezier({716, 280}, {752, 230}, {780, 196}, 12), 9, solid(hex(0xe8e2d4, 0.85f)));
  // Loose papers.
  fillPolygon(canvas, {{180, 300}, {300, 286}, {312, 380}, {194, 396}}, solid(hex(0xf2e8d0)));
  // Six ruled lines, 12 pixels apart, each rising 12 pixels across its 96 so they follow the
  // paper's tilt.
  for (int i = 0; i < 6; i++) {
    strokeLine(canvas, {196, 312 + i * 12.0f}, {292, 300 + i * 12.0f}, 1.2f, solid(hex(0x6a6a7a)), 0.5f);
  }
}

Canvas paintBackground() {
  Canvas canvas(800, 600);
  paintBoards(canvas, {{0, 0}, {800, 0}, {800, 40}, {0, 40}}, 50, hex(0x6a4a30), hex(0x3a2618), 211);
  fillRect(canvas, 0, 36, 800, kEdge, wood(hex(0xa87048), hex(0x6a4228), 2, 4, 213));
  // A dark strip along the line between the wall strip and the desk top, drawn over both so it
  // reads as a shadow.
  fillRect(canvas, 0, 36, 800, 44, solid(hex(0x2a1a10, 0.7f)));
  paintMap(canvas);
  paintDecor(canvas);
  // The desk's front edge and its face, with the drawer opening.
  fillRect(canvas, 0, kEdge, 800, kEdge + 16, linear({0, kEdge}, hex(0xc08a5a), {0, kEdge + 16}, hex(0x5a3a24)));
  fillRect(canvas, 0, kEdge + 16, 800, 600, wood(hex(0x6a4228), hex(0x3e2616), 0, 4, 215));
  // The drawer opening spans 210…590 by 454…574. The 364 × 108 drawer sprite centred at (400, 514)
  // covers 218…582 by 460…568, leaving a dark gap of 8 pixels at the sides and 6 at the top and
  // bottom.
  fillRect(canvas, 210, 454, 590, 574, solid(hex(0x1a100a)));
  lightPool(canvas, {140, 150}, 420, hex(0xffc070), 0.6f);
  painterly(canvas, 2);
  vignette(canvas, 0.45f);
  return canvas;
}

Canvas drawerFront() {
  Canvas drawer(364, 108);
  // A 2-pixel clear margin around the wood. The knob spans 152…212, centred at 182, which is half
  // of the 364-pixel width.
  fillRect(drawer, 2, 2, 362, 106, wood(hex(0x7a4e30), hex(0x4a2e1a), 0, 4, 221));
  strokePolyline(drawer, {{6, 6}, {358, 6}, {358, 102}, {6, 102}, {6, 6}}, 2, solid(hex(0x2a180e)));
  fillRoundRect(drawer, 152, 46, 212, 62, 8, linear({0, 46}, hex(0xf2d080), {0, 62}, hex(0x8a6020)));
  return drawer;
}

// The drawer pulled out toward the viewer: its inside seen from above, the front below it.
Canvas drawerOpen() {
  Canvas drawer(420, 190);
  // The inside is wider at the front (10…410) than at the back (30…390), so it seems to recede.
  // The knob is again centred at half the width, at 210.
  Polyline inside = {{30, 10}, {390, 10}, {410, 120}, {10, 120}};
  fillPolygon(drawer, inside, wood(hex(0x5a3a24), hex(0x3a2416), 0, 3, 223));
  fillPolygon(drawer, {{30, 10}, {390, 10}, {392, 24}, {28, 24}}, solid(hex(0x1e120a)));
  strokePolyline(drawer, {{30, 10}, {10, 120}}, 6, solid(hex(0x8a5a38)));
  strokePolyline(drawer, {{390, 10}, {410, 120}}, 6, solid(hex(0x8a5a38)));
  fillRect(drawer, 8, 118, 412, 186, wood(hex(0x7a4e30), hex(0x4a2e1a), 0, 4, 221));
  strokePolyline(drawer, {{12, 122}, {408, 122}, {408, 182}, {12, 182}, {12, 122}}, 2, solid(hex(0x2a180e)));
  fillRoundRect(drawer, 180, 144, 240, 160, 8, linear({0, 144}, hex(0xf2d080), {0, 160}, hex(0x8a6020)));
  return withShadow(drawer, 0, 0, 6, 4, 0.5f);
}

// Moving the place's origin makes every point land 14 units left of and 4 units below where
// drawCrankShaft puts it with the same place. For example, the shaft's end at (50, 22) is drawn
// where (36, 26) would be.
void drawShaftAlone(Canvas &canvas, const Place &at) { drawCrankShaft(canvas, Place{at.x - at(14), at.y + at(4), at.scale}); }

}  // namespace

void writeDesk(AssetWriter &out) {
  Canvas background = paintBackground();
  out.jpg("data/scenes/cottage/zz_desk/desk.jpg", background);
  SpriteSet sprites;
  // (400, 514) is the centre of the opening painted in paintBackground: (210 + 590) / 2 and (454 +
  // 574) / 2.
  sprites.add("data/scenes/cottage/zz_desk/drawer.png", drawerFront(), {400, 514}, true);
  sprites.add("data/scenes/cottage/zz_desk/drawer_open.png", drawerOpen(), {400, 505}, false, false);
  sprites.add("data/scenes/cottage/zz_desk/logbook.png", propSprite(150, 1.8f, drawLogbook), {260, 210}, true);
  sprites.add("data/scenes/cottage/zz_desk/knife.png", propSprite(160, 2.0f, drawKnife), {560, 340}, true);
  sprites.add("data/scenes/cottage/zz_desk/oil.png", propSprite(96, 1.1f, drawOilFlask), {310, 470}, true, false);
  // crank_02 is the name writeInventoryItems gives the shaft icon, so the desk sprite and the
  // inventory icon share a name.
  sprites.add("data/scenes/cottage/zz_desk/crank_02.png", propSprite(130, 1.7f, drawShaftAlone), {490, 470}, true, false);
  sprites.write(out, background, "desk");
}
