// Inside the lighthouse tower: round stone room, stair along the wall, the winch and the hatch.
#include "scenery/tower.h"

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

constexpr float kPi = 3.14159265f;
constexpr Point kHatch{648, 52};
constexpr Point kSocket{786, 478};  // where the crank fits on the winch's axle

void paintWalls(Canvas &canvas) {
  paintStones(canvas, {{0, 0}, {1024, 0}, {1024, 768}, {0, 768}}, 56, hex(0x8a8a90), hex(0x3a3a44), 501);
  // The wall curves away at both sides.
  forEachPixel(canvas, 0, 0, 1024, 768, [&](int x, int y, Point p) {
    float u = (p.x - 512) / 512;
    float k = 0.55f + 0.45f * std::cos(u * 1.2f);
    Colour &px = canvas.premultiplied(x, y);
    px = {px.r * k, px.g * k, px.b * k, px.a};
  });
  // The ceiling with the hatch.
  fillPolygon(canvas, {{0, 0}, {1024, 0}, {1024, 60}, {780, 96}, {512, 104}, {244, 96}, {0, 60}},
              wood(hex(0x5a3a26), hex(0x2a1a10), 0, 4, 503));
  for (float x = 40; x < 1024; x += 96) paintBeam(canvas, {x, 0}, {x + (x - 512) * 0.08f, 100 - std::fabs(x - 512) * 0.08f}, 14, 505);
  fillEllipse(canvas, kHatch, 74, 26, solid(hex(0x1a100a)));
  fillEllipse(canvas, {kHatch.x, kHatch.y + 2}, 66, 21, wood(hex(0x7a4e30), hex(0x4a2e1a), 0, 3, 507));
  strokeLine(canvas, {kHatch.x - 60, kHatch.y + 2}, {kHatch.x + 60, kHatch.y + 2}, 2, solid(hex(0x2a180e)));
  fillEllipse(canvas, {kHatch.x + 40, kHatch.y + 8}, 5, 3, solid(hex(0x8a8a90)));
}

void paintFloor(Canvas &canvas) {
  Polyline floor = arc({512, 768}, 640, 230, kPi, 2 * kPi, 40);
  floor.push_back({1024, 768});
  floor.insert(floor.begin(), {0, 768});
  fillPolygon(canvas, floor, [](Point p) {
    float z = 200 / std::max(p.y - 520, 8.0f);
    float u = (p.x - 512) * z / 60, v = z * 4;
    float wu = u + (fbm(u * 0.7f, v * 0.7f, 2, 513) - 0.5f) * 0.5f + std::floor(v) * 0.5f;
    float wv = v + (fbm(u * 0.7f + 9, v * 0.7f, 2, 515) - 0.5f) * 0.3f;
    float cell = std::min(std::fabs(wu - std::round(wu)), std::fabs(wv - std::round(wv)));
    Colour stone = mix(hex(0x6a6a72), hex(0x3a3a42), fbm(u, v, 3, 511));
    return mix(hex(0x1e1e24), stone, smoothstep(0.02f, 0.07f, cell));
  });
}

void paintStair(Canvas &canvas) {
  // Steps climb along the wall from the lower left round the back to the upper right.
  for (int i = 0; i < 26; i++) {
    float t = i / 25.0f;
    float x = 60 + 900 * t, y = 650 - 500 * t;
    float w = 70 - 24 * std::sin(t * kPi), depth = 20;
    Polyline step = {{x - w / 2, y}, {x + w / 2, y}, {x + w / 2 + 6, y - depth * 0.4f}, {x - w / 2 + 6, y - depth * 0.4f}};
    fillRect(canvas, x - w / 2, y, x + w / 2, y + 12, linear({0, y}, hex(0x6a6a72), {0, y + 12}, hex(0x2a2a30)));
    fillPolygon(canvas, step, solid(hex(0x9a9aa2)));
    strokeLine(canvas, {x - w / 2 + 4, y}, {x - w / 2 + 4, y - 62}, 2, solid(hex(0x1a1a20)));
  }
  strokePolyline(canvas, {{64, 588}, {964, 88}}, 3, solid(hex(0x2a2a30)));
}

void paintWindow(Canvas &canvas) {
  fillRoundRect(canvas, 150, 180, 196, 290, 22, solid(hex(0x1a1a22)));
  fillRoundRect(canvas, 156, 186, 190, 284, 17, linear({0, 186}, hex(0x3a3a78), {0, 284}, hex(0xd08070)));
  // A shaft of evening light falling across the room.
  fillPolygon(canvas, {{156, 200}, {190, 190}, {520, 700}, {380, 740}}, solid(hex(0xffc8a0)), 0.08f);
}

void paintWinch(Canvas &canvas) {
  // Frame posts and the drum with its rope running up to the hatch.
  for (float x : {560.0f, 770.0f}) {
    fillRect(canvas, x - 12, 420, x + 12, 620, wood(hex(0x7a5030), hex(0x3a2414), 90, 3, 521));
  }
  fillRect(canvas, 540, 600, 790, 626, wood(hex(0x6a4428), hex(0x2e1c10), 0, 3, 523));
  fillRect(canvas, 572, 440, 758, 520, [](Point p) {
    float n = (p.y - 480) / 40;
    return mix(hex(0xa07048), hex(0x3a2414), clamp01(std::fabs(n + 0.3f)));
  });
  for (float y = 446; y < 516; y += 8) strokeLine(canvas, {574, y}, {756, y + 3}, 3, solid(hex(0xc8a878)), 0.8f);
  strokePolyline(canvas, {{660, 440}, {650, 120}, {kHatch.x, kHatch.y + 20}}, 4, solid(hex(0xc8a878)));
  // The axle's end with its empty square socket.
  fillEllipse(canvas, kSocket, 18, 18, radial({kSocket.x - 5, kSocket.y - 5}, 24, hex(0xb0b4bc), hex(0x3a3c44)));
  fillRect(canvas, kSocket.x - 6, kSocket.y - 6, kSocket.x + 6, kSocket.y + 6, solid(hex(0x14141a)));
}

void paintCorner(Canvas &canvas) {
  // Oil barrels and a lantern on a hook by the foot of the stair.
  for (float x : {880.0f, 950.0f}) {
    fillRect(canvas, x - 30, 560, x + 30, 660, [x](Point p) {
      float n = (p.x - x) / 30;
      return mix(hex(0x1e2a3a), hex(0x6a7a8a), clamp01(std::cos(std::asin(std::clamp(n, -1.0f, 1.0f)) - 0.6f)));
    });
    fillEllipse(canvas, {x, 560}, 30, 9, solid(hex(0x4a5a6a)));
    for (float y : {580.0f, 640.0f}) strokeLine(canvas, {x - 30, y}, {x + 30, y}, 3, solid(hex(0x2a2a30)));
  }
  strokeLine(canvas, {470, 300}, {470, 330}, 2, solid(hex(0x1a1a20)));
  fillRoundRect(canvas, 458, 330, 482, 362, 4, solid(hex(0xffd890)));
  strokePolyline(canvas, {{458, 330}, {482, 330}, {482, 362}, {458, 362}, {458, 330}}, 2, solid(hex(0x1a1a20)));
  glow(canvas, {470, 346}, 220, hex(0xffb860), 0.35f, 2.2f);
}

Canvas paintBackground() {
  Canvas canvas(1024, 768);
  paintWalls(canvas);
  dim(canvas, 0.72f);
  paintWindow(canvas);
  paintFloor(canvas);
  paintStair(canvas);
  paintWinch(canvas);
  paintCorner(canvas);
  tint(canvas, hex(0x9ab0e0), 0.25f);
  lightPool(canvas, {470, 400}, 380, hex(0xffb070), 0.5f);
  painterly(canvas, 2);
  vignette(canvas, 0.7f);
  return canvas;
}

// The hatch thrown open: a bright opening with light pouring down.
Canvas hatchOpen() {
  Canvas hatch(300, 260);
  Point c{150, 52};
  Polyline rays = {{c.x - 60, c.y}, {c.x + 60, c.y}, {c.x + 130, 260}, {c.x - 130, 260}};
  fillPolygon(hatch, rays, linear({0, c.y}, hex(0xffe6b0, 0.5f), {0, 260}, hex(0xffe6b0, 0)));
  fillEllipse(hatch, c, 74, 26, solid(hex(0x1a100a)));
  fillEllipse(hatch, {c.x, c.y + 2}, 64, 20, radial(c, 70, hex(0xfff4d8), hex(0xe8a860)));
  // The trapdoor swung up, seen edge-on.
  fillPolygon(hatch, {{c.x - 66, c.y}, {c.x + 66, c.y}, {c.x + 56, c.y - 46}, {c.x - 56, c.y - 46}}, wood(hex(0x7a4e30), hex(0x4a2e1a), 0, 3, 507));
  glow(hatch, c, 120, hex(0xffe0a0), 0.5f);
  return hatch;
}

// The crank fitted to the winch's axle: the three parts seen end-on from the room.
Canvas winchCrank() {
  Canvas crank(160, 160);
  drawCrank(crank, Place{10, 10, 1.9f});
  return withShadow(crank, 0, 3, 4, 3, 0.5f);
}

}  // namespace

void writeTower(AssetWriter &out) {
  Canvas background = paintBackground();
  const std::string folder = "data/scenes/tower/";
  out.jpg(folder + "tower.jpg", background);
  SpriteSet sprites;
  sprites.add(folder + "oil.png", propSprite(64, 0.72f, drawOilFlask), {300, 436}, true);
  sprites.add(folder + "crank_03.png", propSprite(100, 1.25f, drawCrankGear), {410, 684}, true);
  sprites.add(folder + "hatch_open.png", hatchOpen(), {kHatch.x, kHatch.y + 78}, false, false);
  // The gear sits on the socket: the design's gear centre (21, 51) lands on the axle.
  sprites.add(folder + "winch_crank.png", winchCrank(), {kSocket.x + (36 - 21) * 1.9f, kSocket.y + (36 - 51) * 1.9f}, false, false);
  Point centre;
  // The winch's own shapes make the cutout: posts, drum, the axle's end and the foot beam,
  // not the wall and floor seen between them.
  Canvas mask(1024, 768);
  for (float x : {560.0f, 770.0f}) fillRect(mask, x - 13, 418, x + 13, 622, solid(hex(0xffffff)));
  fillRect(mask, 538, 598, 792, 628, solid(hex(0xffffff)));
  fillRect(mask, 570, 438, 760, 522, solid(hex(0xffffff)));
  fillEllipse(mask, kSocket, 20, 20, solid(hex(0xffffff)));
  Canvas winch = cutoutByMask(background, mask, centre);
  sprites.add(folder + "winch.png", winch, centre, true);
  sprites.write(out, background, "tower");
}
