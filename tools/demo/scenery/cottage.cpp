// The keeper's cottage: board walls, stone fireplace, the cluttered dresser, window and desk.
#include "scenery/cottage.h"

#include <cmath>

#include "asset_writer.h"
#include "paint/colour.h"
#include "paint/filters.h"
#include "paint/noise.h"
#include "paint/shapes.h"
#include "props/items.h"
#include "scenery/indoor.h"
#include "scenery/quay.h"
#include "scenery/sprite_set.h"

namespace {

// The edges of the back wall. The side walls and the ceiling are quadrilaterals from the canvas
// corners to these edges, giving a single-point perspective.
constexpr float kBackTop = 80, kBackBottom = 540, kBackLeft = 170, kBackRight = 854;
// Also passed to cutout in writeCottage, so the dresser sprite's outline matches exactly what
// paintDresser fills.
const Polyline kDresser = {{468, 146}, {684, 146}, {690, 548}, {462, 548}};
// The outer outline of the desk's side, top and front faces painted in paintDesk, used only for
// cutting its sprite.
const Polyline kDesk = {{640, 548}, {930, 520}, {1010, 600}, {1010, 720}, {700, 740}, {640, 640}};

void paintRoom(Canvas &canvas) {
  paintQuay(canvas, kBackBottom, 380, 512, 61);
  // Everything painted so far is darkened before the walls go over it.
  dim(canvas, 0.8f);
  paintBoards(canvas, {{kBackLeft, kBackTop}, {kBackRight, kBackTop}, {kBackRight, kBackBottom}, {kBackLeft, kBackBottom}}, 46,
              hex(0x9a6a44), hex(0x5a3a26), 63);
  paintBoards(canvas, {{0, 0}, {kBackLeft, kBackTop}, {kBackLeft, kBackBottom}, {0, 768}}, 60, hex(0x7a5236), hex(0x3e2818), 65);
  paintBoards(canvas, {{1024, 0}, {kBackRight, kBackTop}, {kBackRight, kBackBottom}, {1024, 768}}, 60, hex(0x8a5e3e), hex(0x4a3020), 67);
  fillPolygon(canvas, {{0, 0}, {1024, 0}, {kBackRight, kBackTop}, {kBackLeft, kBackTop}}, grainy(solid(hex(0x3a2619)), 20, 0.3f, 69));
  // Three rafters start on the back wall's top edge and fan outward to y = -20. The far end is (x
  // − 512) × 2.2 + 512, so 260 → -42.4, 512 stays 512 and 764 → 1066.4.
  for (float x : {260.0f, 512.0f, 764.0f}) paintBeam(canvas, {x, kBackTop}, {(x - 512) * 2.2f + 512, -20}, 30, 71);
  // The cross beam overhangs the back wall by 6 pixels on each side.
  paintBeam(canvas, {kBackLeft - 6, kBackTop + 4}, {kBackRight + 6, kBackTop + 4}, 16, 73);
  // Skirting where the walls meet the floor.
  strokeLine(canvas, {kBackLeft, kBackBottom}, {kBackRight, kBackBottom}, 6, solid(hex(0x2e1d12)));
  strokeLine(canvas, {0, 768}, {kBackLeft, kBackBottom}, 6, solid(hex(0x2e1d12)));
  strokeLine(canvas, {1024, 768}, {kBackRight, kBackBottom}, 6, solid(hex(0x2e1d12)));
}

void paintFireplace(Canvas &canvas) {
  paintStones(canvas, {{196, kBackTop + 12}, {424, kBackTop + 12}, {424, kBackBottom}, {196, kBackBottom}}, 40, hex(0x8e8072),
              hex(0x3e3630), 81);
  // The hearth: an arch blackened by soot, glowing at the bottom.
  fillRoundRect(canvas, 240, 392, 380, kBackBottom + 20, 30, [](Point p) {
    return mix(hex(0x0c0806), hex(0x4a2412), smoothstep(420, 540, p.y));
  });
  // Three logs are stacked. Each one sits 6 pixels higher, with its left end moved 14 pixels right
  // and its right end moved 10 pixels left, so the pile narrows upward. For example, i = 0 runs
  // from (262, 530) to (352, 520).
  for (int i = 0; i < 3; i++) {
    float y = 524 - i * 6.0f;
    strokeLine(canvas, {262 + i * 14.0f, y + 6}, {352 - i * 10.0f, y - 4}, 11, [&](Point p) {
      // Each log is shaded over 14 pixels starting 8 above its own centre line y, so it is darker
      // on top and lighter underneath.
      return mix(hex(0x3a2214), hex(0x9a5a2e), clamp01((p.y - (y - 8)) / 14));
    });
  }
  glow(canvas, {310, 515}, 90, hex(0xff8a2a), 0.6f, 1.6f);
  // Mantel shelf with a couple of things on it.
  fillRect(canvas, 186, 372, 434, 392, grainy(linear({0, 372}, hex(0x7a4e30), {0, 392}, hex(0x3a2214)), 6, 0.3f, 83));
  fillRoundRect(canvas, 206, 330, 232, 372, 6, radial({214, 344}, 30, hex(0xd8c8a8), hex(0x6a5a48)));  // jug
  fillRect(canvas, 392, 326, 402, 372, linear({392, 0}, hex(0xe8dcc0), {402, 0}, hex(0x9a8a70)));     // candle
  fillEllipse(canvas, {397, 320}, 3, 6, solid(hex(0xffd890)));
  glow(canvas, {397, 318}, 40, hex(0xffc870), 0.5f);
}

// A dresser of four shelves crowded with books, jars and bottles: the way into the search.
void paintDresser(Canvas &canvas) {
  fillPolygon(canvas, kDresser, wood(hex(0x6a4228), hex(0x3a2214), 90, 3, 91));
  // The fixed seed gives the same shelves on every run. How many draws each item uses depends on
  // the branches taken, so changing any branch changes every item after it.
  Random random(93);
  for (int shelf = 0; shelf < 4; shelf++) {
    // The four shelves start every 92 pixels from y = 164 and are 78 deep, so shelf 0 spans
    // 164…242 and shelf 3 spans 440…518. Each one gets a 10-pixel board underneath.
    float top = 164 + shelf * 92.0f, bottom = top + 78;
    fillRect(canvas, 482, top, 670, bottom, solid(hex(0x22150c)));
    float x = 486;
    while (x < 660) {
      float w = random.range(8, 22), h = random.range(30, 70);
      // The first draw below 0.5 picks red. Otherwise a second draw chooses blue or green, so red
      // takes about half the items and the other two about a quarter each.
      Colour c = hex(random.unit() < 0.5f ? 0x7a2a22 : (random.unit() < 0.5f ? 0x2a4a5a : 0x5a6a2a));
      c = shade(c, random.range(0.7f, 1.3f));
      // About 70 % of the items are books with a gold band 6 pixels below the top. The rest are
      // jars 0.7 as tall as h.
      if (random.unit() < 0.7f) {
        fillRect(canvas, x, bottom - h, x + w, bottom, linear({x, 0}, shade(c, 1.2f), {x + w, 0}, shade(c, 0.6f)));
        strokeLine(canvas, {x + 2, bottom - h + 6}, {x + w - 2, bottom - h + 6}, 1.2f, solid(hex(0xd8b060)), 0.7f);
      } else {
        float r = w * 0.8f;
        fillRoundRect(canvas, x, bottom - h * 0.7f, x + r * 1.6f, bottom, r * 0.5f,
                      radial({x + r * 0.5f, bottom - h * 0.5f}, r * 2, hex(0xcfe0d8, 0.9f), hex(0x3a5a50, 0.9f)));
        // The jar is 1.28 w wide, and w is reset to that value so the next item's position follows
        // the jar's real width.
        w = r * 1.6f;
      }
      x += w + random.range(1, 6);
    }
    fillRect(canvas, 474, bottom, 680, bottom + 10, linear({0, bottom}, hex(0x8a5a38), {0, bottom + 10}, hex(0x3a2214)));
  }
}

void paintWindow(Canvas &canvas) {
  Polyline glass = {{884, 200}, {968, 159}, {968, 355}, {884, 360}};
  fillPolygon(canvas, glass, [](Point p) {
    Colour sky = mix(hex(0x3b3a78), hex(0xe8926a), smoothstep(170, 330, p.y));
    // A sloped line at y = 318 that rises 0.05 per pixel to the right. Below it, a 40-pixel band
    // of sea shading; above it, the evening sky gradient.
    return p.y > 318 + (p.x - 884) * -0.05f ? mix(hex(0x2a3f66), hex(0x152238), (p.y - 318) / 40) : sky;
  });
  strokePolyline(canvas, {{884, 200}, {968, 159}, {968, 355}, {884, 360}, {884, 200}}, 8, solid(hex(0x4a2e1c)));
  strokeLine(canvas, {926, 180}, {926, 358}, 5, solid(hex(0x4a2e1c)));
  strokeLine(canvas, {884, 280}, {968, 257}, 5, solid(hex(0x4a2e1c)));
}

void paintDesk(Canvas &canvas) {
  Polyline top = {{640, 548}, {930, 520}, {1010, 590}, {700, 626}};
  Polyline front = {{700, 626}, {1010, 590}, {1010, 720}, {700, 740}};
  Polyline side = {{640, 548}, {700, 626}, {700, 740}, {640, 640}};
  // The faces are painted side, front, then top, so the top's front edge overlaps the other two.
  fillPolygon(canvas, side, wood(hex(0x4a2e1c), hex(0x2a180e), 60, 3, 101));
  fillPolygon(canvas, front, wood(hex(0x6a4228), hex(0x3e2616), -4, 3, 103));
  fillPolygon(canvas, top, wood(hex(0xa06a42), hex(0x6a4228), -7, 3, 105));
  Polyline drawer = {{730, 640}, {980, 612}, {980, 664}, {730, 690}};
  strokePolyline(canvas, {drawer[0], drawer[1], drawer[2], drawer[3], drawer[0]}, 2.5f, solid(hex(0x2a180e)));
  fillEllipse(canvas, {855, 652}, 10, 4, solid(hex(0xd8b060)));
  // Papers, the inkwell and the oil lamp on the desk.
  fillPolygon(canvas, {{720, 570}, {800, 560}, {812, 590}, {730, 600}}, solid(hex(0xefe4c8)));
  fillPolygon(canvas, {{760, 580}, {830, 568}, {842, 596}, {772, 606}}, solid(hex(0xe6d8b4)));
  fillEllipse(canvas, {872, 566}, 12, 6, solid(hex(0x1a1a22)));
  // The lamp on the desk. Its position is reused by the glow just below and by the second
  // lightPool in paintBackground.
  fillRoundRect(canvas, 920, 500, 948, 560, 10, radial({930, 520}, 40, hex(0xfff0c0, 0.85f), hex(0xd89048, 0.7f)));
  fillRect(canvas, 914, 556, 954, 566, solid(hex(0x8a6420)));
  glow(canvas, {934, 522}, 60, hex(0xffe0a0), 0.7f);
}

void paintRug(Canvas &canvas) {
  for (int i = 0; i < 4; i++) {
    // The rings alternate colour from the outside in, starting with blue at i = 0. Each one is 34
    // pixels narrower and 9 pixels shorter than the last, and each has its own grain seed.
    Colour c = i % 2 ? hex(0x8a3a2a) : hex(0x3a4a6a);
    fillEllipse(canvas, {470, 668}, 250 - i * 34.0f, 64 - i * 9.0f, grainy(solid(c), 3, 0.35f, 111 + i));
  }
}

Canvas paintBackground() {
  Canvas canvas(1024, 768);
  paintRoom(canvas);
  paintWindow(canvas);
  paintFireplace(canvas);
  paintDresser(canvas);
  paintRug(canvas);
  paintDesk(canvas);
  // The whole room is darkened once more, and then the light pools give light back around the
  // hearth, the desk lamp and the window.
  dim(canvas, 0.82f);
  lightPool(canvas, {310, 500}, 420, hex(0xff9a4a), 0.75f);
  lightPool(canvas, {934, 522}, 260, hex(0xffd08a), 0.6f);
  lightPool(canvas, {926, 260}, 150, hex(0xc8a0d0), 0.3f);
  painterly(canvas, 2);
  vignette(canvas, 0.6f);
  return canvas;
}

}  // namespace

void writeCottage(AssetWriter &out) {
  Canvas background = paintBackground();
  // The unchanged background is saved first. The cutouts below copy their pixels from this same
  // canvas.
  out.jpg("data/scenes/cottage/cottage.jpg", background);
  SpriteSet sprites;
  Point centre;
  // cutout fills centre through its last argument. The same variable is then reused for the desk.
  Canvas dresser = cutout(background, kDresser, 1.5f, centre);
  sprites.add("data/scenes/cottage/dresser.png", dresser, centre, true);
  Canvas desk = cutout(background, kDesk, 1.5f, centre);
  sprites.add("data/scenes/cottage/desk.png", desk, centre, true);
  // The matches are placed at (312, 360), just above the top of the mantel shelf at y = 372.
  sprites.add("data/scenes/cottage/matches.png", propSprite(56, 0.7f, drawMatches), {312, 360}, true);
  sprites.write(out, background, "cottage");
}
