// The harbour at dusk: headland with the dark lighthouse, sea, quay, the path to the cottage.
#include "scenery/harbour.h"

#include <cmath>

#include "asset_writer.h"
#include "paint/colour.h"
#include "paint/filters.h"
#include "paint/noise.h"
#include "paint/shapes.h"
#include "scenery/outdoor.h"
#include "props/items.h"
#include "props/place.h"
#include "scenery/harbour_sprites.h"
#include "scenery/quay.h"
#include "scenery/sprite_set.h"

namespace {

// Row of the horizon, shared by the sky, the sea, the island's base and the paintQuay call.
constexpr float kHorizon = 418;
// Row where the headland path ends. The path polygon and every step line finish on it, and the
// slope's polygons reach 6 pixels below it.
constexpr float kQuayEdge = 586;
// One SkyLight passed to every outdoor painter here (sky, sea, rocks, tower, boat), so they all
// share one sun and horizon.
const SkyLight kLight{kHorizon, {655, kHorizon + 4}, 26, 0};
// Used both to paint the tower and, in writeHarbour, to place the open-door picture, so the
// picture and the painted door are built from the same numbers.
const LighthouseShape kTower{240, 372, 118, 88, 60, 0};

// Paints back to front: the rocks, then a turf strip over their top, then the stone path and its
// step lines. Each later fill covers the one before.
void paintHeadland(Canvas &canvas) {
  Polyline rocks = {{0, 318},   {40, 300},  {105, 338}, {170, 366}, {310, 368}, {360, 384}, {420, 410},
                    {470, 432}, {525, 452}, {548, 476}, {470, 506}, {320, 530}, {140, 570}, {0, 600}};
  paintRocks(canvas, rocks, kLight, 11);
  // Turf on the flat top, darker toward the sea.
  Polyline turf = {{0, 318}, {40, 300}, {105, 338}, {170, 366}, {310, 368}, {360, 384}, {352, 392},
                   {300, 380}, {170, 378}, {100, 352}, {40, 316}, {0, 332}};
  // The turf outline follows the rock outline's top edge from (0,318) to (360,384), then comes
  // back a little lower, so it forms a thin strip over the rock top.
  fillPolygon(canvas, turf, grainy(linear({0, 300}, hex(0x5b6a3c), {0, 390}, hex(0x2c3a26)), 8, 0.3f, 5));
  // Stone steps climbing from the quay to the door.
  Polyline path = {{248, 372}, {272, 372}, {330, 440}, {392, 520}, {452, kQuayEdge}, {372, kQuayEdge}, {318, 520}, {268, 440}};
  // The path narrows with distance: 24 pixels wide at row 372 (248 to 272) and 80 pixels wide at
  // the quay edge (372 to 452).
  fillPolygon(canvas, path, grainy(linear({0, 372}, hex(0x9a8576), {0, kQuayEdge}, hex(0x6e5a50)), 5, 0.35f, 8));
  // Thirteen step lines at t = 1/14 … 13/14. Leaving out 0 and 1 keeps lines off the path's top
  // and bottom edges.
  for (int i = 1; i < 14; i++) {
    float t = i / 14.0f;
    float y = lerp(372, kQuayEdge, t);
    // The left end follows the path's left side plus a sine wobble of up to 6 pixels; the right
    // end follows the right side exactly. Example: t = 0.5 gives y = 479, left ≈ 310 + sin(1.5)·6
    // ≈ 316, right = 362.
    float left = lerp(248, 372, t) + std::sin(t * 3) * 6, right = lerp(272, 452, t);
    // Width grows from about 1.5 at the top to about 2.8 at t = 13/14, so the nearer steps look
    // heavier.
    strokeLine(canvas, {left, y}, {right, y}, 1.4f + t * 1.5f, solid(hex(0x3b2f2c)), 0.8f);
  }
}

// Fills the right-hand hill, then the cottage path, the wall, the roof, the window with its bars
// and glow, and last the signpost, each over the one before.
void paintSlope(Canvas &canvas) {
  Polyline hill = {{835, kQuayEdge + 6}, {880, 520}, {940, 470}, {1024, 430}, {1024, kQuayEdge + 6}};
  fillPolygon(canvas, hill, grainy(linear({1024, 430}, hex(0x6d7842), {880, kQuayEdge}, hex(0x2f3b25)), 10, 0.35f, 21));
  Polyline path = {{870, kQuayEdge + 6}, {930, 520}, {990, 470}, {1024, 452}, {1024, 470}, {1000, 490}, {955, 530}, {930, kQuayEdge + 6}};
  fillPolygon(canvas, path, grainy(linear({1024, 450}, hex(0xc2a07a), {900, kQuayEdge}, hex(0x8a6a4e)), 6, 0.3f, 23));
  // The cottage roof and its lit window peeping over the hill.
  Polyline wall = {{930, 440}, {1024, 404}, {1024, 470}, {930, 476}};
  // The wall goes down before the roof. The roof's lower edge (930,444)–(1024,406) lies below the
  // wall's top edge (930,440)–(1024,404), so the roof hides the wall's top.
  fillPolygon(canvas, wall, grainy(solid(hex(0xc9b39a)), 5, 0.25f, 31));
  Polyline roof = {{905, 444}, {975, 378}, {1024, 352}, {1024, 406}, {930, 444}};
  fillPolygon(canvas, roof, grainy(linear({930, 380}, hex(0x6a3b34), {960, 444}, hex(0x3c2224)), 4, 0.3f, 33));
  // The window rectangle is centred on (976,444); the two bars and the glow below use that same
  // point.
  fillRect(canvas, 962, 432, 990, 456, solid(hex(0xffd27a)));
  strokeLine(canvas, {976, 432}, {976, 456}, 2, solid(hex(0x3a2a20)));
  strokeLine(canvas, {962, 444}, {990, 444}, 2, solid(hex(0x3a2a20)));
  glow(canvas, {976, 444}, 70, hex(0xffc060), 0.35f);
  // A signpost by the path.
  strokeLine(canvas, {905, 590}, {905, 520}, 5, solid(hex(0x4a3022)));
  Polyline sign = {{880, 522}, {948, 518}, {960, 530}, {948, 542}, {880, 544}};
  fillPolygon(canvas, sign, grainy(solid(hex(0x8c6242)), 4, 0.3f, 41));
  strokeLine(canvas, {892, 531}, {940, 530}, 2, solid(hex(0x3a2418)), 0.8f);
}

// A crate seen a little from above: front face, top face and a side.
void paintCrate(Canvas &canvas, float x, float y, float w, float h, uint32_t seed) {
  // Depth is 28% of the width. The top and side faces recede by (0.5·depth right, 0.55·depth up).
  // For w = 70: depth 19.6, offset (9.8, −10.78).
  float depth = w * 0.28f;
  Polyline top = {{x, y}, {x + w, y}, {x + w + depth * 0.5f, y - depth * 0.55f}, {x + depth * 0.5f, y - depth * 0.55f}};
  // Top and side go down before the front rectangle, which then covers their shared edges. Each
  // face gets its own seed (seed, seed+1, seed+2) so their grain differs.
  fillPolygon(canvas, top, grainy(solid(hex(0xb98b5c)), 4, 0.3f, seed));
  Polyline side = {{x + w, y}, {x + w + depth * 0.5f, y - depth * 0.55f}, {x + w + depth * 0.5f, y + h - depth * 0.55f}, {x + w, y + h}};
  fillPolygon(canvas, side, grainy(solid(hex(0xd0a06a)), 4, 0.3f, seed + 1));
  fillRect(canvas, x, y, x + w, y + h, grainy(linear({x, y}, hex(0x8c6140), {x, y + h}, hex(0x5a3b26)), 4, 0.3f, seed + 2));
  // Three plank lines at 1/4, 1/2 and 3/4 of the height.
  for (int i = 1; i < 4; i++) strokeLine(canvas, {x, y + h * i / 4}, {x + w, y + h * i / 4}, 1.3f, solid(hex(0x3a2418)), 0.7f);
  // Diagonal brace from the top-left to the bottom-right, inset 4 pixels at each end.
  strokeLine(canvas, {x + 4, y + 4}, {x + w - 4, y + h - 4}, 5, solid(hex(0x6e4a30)));
  strokePolyline(canvas, {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}, {x, y}}, 2, solid(hex(0x2e1c12)));
}

void paintBarrel(Canvas &canvas, float cx, float bottom, float r, float h) {
  fillRect(canvas, cx - r, bottom - h, cx + r, bottom, [&](Point p) {
    // n is the column's place across the barrel, from −1 to 1. asin turns it into the surface
    // angle, and subtracting 0.6 moves the brightest column off centre. n = sin 0.6 ≈ 0.56 gives
    // 1, n = 0 gives cos(−0.6) ≈ 0.83, n = −1 gives about −0.56, clamped to 0. The clamp keeps
    // asin in its domain at the edge columns.
    float n = (p.x - cx) / r;
    float facing = std::cos(std::asin(std::clamp(n, -1.0f, 1.0f)) - 0.6f);
    return mix(hex(0x3a2416), hex(0x9a6a42), clamp01(facing));
  });
  // Lid: the outer ellipse, then a second one 3 pixels narrower and 2 pixels shorter, which leaves
  // a rim.
  fillEllipse(canvas, {cx, bottom - h}, r, r * 0.3f, solid(hex(0x5a3a26)));
  fillEllipse(canvas, {cx, bottom - h}, r - 3, r * 0.3f - 2, solid(hex(0x2e1d14)));
  // Two hoops, at 15% and 85% of the height above the bottom.
  for (float f : {0.15f, 0.85f}) strokeLine(canvas, {cx - r, bottom - h * f}, {cx + r, bottom - h * f}, 3, solid(hex(0x3b3a3a)));
}

// Everything is measured from the foot. The post is 128 tall, the arm is at 122, and the lamp box
// spans 14–34 across and 94–118 up. Both glows are centred on the box's centre, (x+24, foot−106).
void paintLanternPost(Canvas &canvas, float x, float foot) {
  strokeLine(canvas, {x, foot}, {x, foot - 128}, 6, solid(hex(0x1e1a1c)));
  strokeLine(canvas, {x, foot - 122}, {x + 24, foot - 122}, 3, solid(hex(0x1e1a1c)));
  fillRoundRect(canvas, x + 14, foot - 118, x + 34, foot - 94, 3, solid(hex(0xffd77e)));
  strokePolyline(canvas, {{x + 14, foot - 118}, {x + 34, foot - 118}, {x + 34, foot - 94}, {x + 14, foot - 94}, {x + 14, foot - 118}}, 2,
                 solid(hex(0x1e1a1c)));
  fillPolygon(canvas, {{x + 11, foot - 118}, {x + 24, foot - 128}, {x + 37, foot - 118}}, solid(hex(0x1e1a1c)));
  // The wide faint glow goes first and the small bright core is laid on top of it.
  glow(canvas, {x + 24, foot - 106}, 150, hex(0xffbe63), 0.45f, 2.4f);
  glow(canvas, {x + 24, foot - 106}, 30, hex(0xfff2c8), 0.8f, 1.5f);
}

void paintBollardAndRope(Canvas &canvas) {
  // Horizontal gradient across the bollard's 28-pixel width, from x = 586 to 614.
  fillRoundRect(canvas, 586, 612, 614, 660, 6, [](Point p) { return mix(hex(0x1c1c22), hex(0x4a4a52), clamp01((p.x - 586) / 28)); });
  fillEllipse(canvas, {600, 612}, 18, 6, solid(hex(0x5a5a62)));
  // Four coils, each 3 pixels higher, 7 narrower, 2 shorter and 10% darker than the last. i = 3
  // gives centre y 693, radii 25×8, shade 0.7.
  for (int i = 0; i < 4; i++) {
    strokeEllipse(canvas, {640, 702 - i * 3.0f}, 46 - i * 7.0f, 14 - i * 2.0f, 4, solid(shade(hex(0xb49468), 1 - i * 0.1f)));
  }
  // A 12-segment Bézier rope running from the bollard down to the coils.
  strokePolyline(canvas, bezier({612, 628}, {640, 660}, {660, 690}, 12), 4, solid(hex(0xa88a60)));
}

// Painted back to front: sky, sea, island, boat, headland, tower, slope, quay, then the quay
// props. painterly and vignette run last, over the whole image.
Canvas paintBackground() {
  Canvas canvas(1024, 768);
  paintSky(canvas, kLight, 3);
  paintSea(canvas, kLight, 7);
  // A distant island on the horizon at the right.
  Polyline island = {{700, kHorizon + 1}, {760, kHorizon - 10}, {820, kHorizon - 16}, {900, kHorizon - 6}, {960, kHorizon + 1}};
  // The island's ends sit 1 pixel below kHorizon, so its base covers the sea's first row.
  fillPolygon(canvas, island, solid(hex(0x4b3f63)));
  paintBoat(canvas, {610, 540}, 150, hex(0x3f6b7a), kLight);
  paintHeadland(canvas);
  paintLighthouse(canvas, kTower, kLight);
  paintSlope(canvas);
  paintQuay(canvas, kQuayEdge, kHorizon, 512, 13);
  // Two crates stand side by side at row 520. The third, 58 tall at y = 462, has its bottom at
  // 520, so it sits on them; it is drawn after them to stay in front.
  paintCrate(canvas, 700, 520, 70, 62, 51);
  paintCrate(canvas, 776, 520, 70, 62, 53);
  paintCrate(canvas, 730, 462, 72, 58, 55);
  paintBarrel(canvas, 652, 600, 26, 58);
  paintLanternPost(canvas, 560, 612);
  paintBollardAndRope(canvas);
  painterly(canvas, 2);
  vignette(canvas, 0.55f);
  return canvas;
}

}  // namespace

// Writes the background as a JPEG. It then registers each element picture with its file path and
// its position in background coordinates, and hands the set to SpriteSet::write together with the
// background.
void writeHarbour(AssetWriter &out) {
  Canvas background = paintBackground();
  out.jpg("data/scenes/harbour/harbour.jpg", background);
  SpriteSet sprites;
  sprites.add("data/scenes/harbour/oil.png", propSprite(64, 0.72f, drawOilFlask), {768, 436}, true);
  sprites.add("data/scenes/harbour/net.png", harbourNet(true), {420, 676}, true);
  sprites.add("data/scenes/harbour/net_cut.png", harbourNet(false), {420, 676}, false, false);
  sprites.add("data/scenes/harbour/crank_01.png", harbourCrankHandle(), {520, 712}, true, false);
  // The open door is placed at the centre of the same rectangle paintLighthouse uses for the
  // painted door, moved down one pixel. Because both come from kTower, they stay aligned if the
  // tower changes.
  Rect door = lighthouseDoor(kTower);
  sprites.add("data/scenes/harbour/door_open.png", harbourDoorOpen(door.x0, door.y0, door.x1, door.y1),
              {(door.x0 + door.x1) / 2, (door.y0 + door.y1) / 2 + 1}, false, false);
  // The gull sheet holds four frames side by side in one picture.
  sprites.add("data/scenes/harbour/gull.png", gullSheet(), {420, 200}, false);
  sprites.write(out, background, "harbour");
}
