// The hidden-object search: three crowded shelves of the keeper's dresser and the curios on them.
#include "scenery/shelf.h"

#include <cmath>

#include "asset_writer.h"
#include "paint/colour.h"
#include "paint/filters.h"
#include "paint/noise.h"
#include "paint/shapes.h"
#include "props/curios.h"
#include "scenery/indoor.h"
#include "scenery/sprite_set.h"

namespace {

// Top surface y of each shelf board; clutter stands on these lines and paintBackground draws each
// board from here 22 px down, with its shadow below that.
const float kShelves[] = {248, 452, 652};  // top surface of each shelf board

// Stands count books upright side by side from x, each 12–24 px wide and 60–110 px tall, drawn as
// a polygon so the top can lean. The local x advances by each book's width plus a 0–2 px gap; the
// caller cannot see it, so it advances by count * 19 instead (mean width 18 plus mean gap 1).
void paintBooks(Canvas &canvas, float x, float bottom, int count, Random &random) {
  for (int i = 0; i < count; i++) {
    float w = random.range(12, 24), h = random.range(60, 110);
    const uint32_t colours[] = {0x7a2a22, 0x2a4a5a, 0x5a6a2a, 0x6a4a2a, 0x3a2a4a, 0x8a6a3a};
    Colour c = shade(hex(colours[random.below(6)]), random.range(0.7f, 1.2f));
    // Only the last book of a row leans, so it can rest against its neighbour.
    float lean = i == count - 1 ? random.range(0, 14) : 0;
    Polyline spine = {{x, bottom}, {x + w, bottom}, {x + w + lean, bottom - h}, {x + lean, bottom - h}};
    fillPolygon(canvas, spine, linear({x, 0}, shade(c, 1.25f), {x + w, 0}, shade(c, 0.55f)));
    for (float f : {0.15f, 0.85f}) {
      // Two gold bands at 15% and 85% of the height, shifted by lean * f so they follow the
      // slanted spine.
      strokeLine(canvas, {x + 1 + lean * f, bottom - h * f}, {x + w - 1 + lean * f, bottom - h * f}, 1.5f, solid(hex(0xd8b060)), 0.6f);
    }
    x += w + random.range(0, 2);
  }
}

// Translucent glass body, contents filling the lower 70% at 0.8 alpha, a lid strip over the top
// edge and a white highlight down the left quarter.
void paintJar(Canvas &canvas, float x, float bottom, float w, float h, Colour content) {
  fillRoundRect(canvas, x, bottom - h, x + w, bottom, w * 0.25f, solid(hex(0xd8ece4, 0.35f)));
  fillRoundRect(canvas, x + 3, bottom - h * 0.7f, x + w - 3, bottom - 2, w * 0.2f, solid(withAlpha(content, 0.8f)));
  fillRect(canvas, x + w * 0.15f, bottom - h - 8, x + w * 0.85f, bottom - h + 2, solid(hex(0x6a4a2a)));
  strokeLine(canvas, {x + w * 0.25f, bottom - h + 10}, {x + w * 0.25f, bottom - 10}, 2, solid(hex(0xffffff, 0.4f)));
}

// Wooden front with a lighter trapezoid lid receding 10 px upward and 8 px inward on each side,
// then a dark outline around the front.
void paintBox(Canvas &canvas, float x, float bottom, float w, float h, uint32_t seed) {
  fillRect(canvas, x, bottom - h, x + w, bottom, wood(hex(0x9a6a42), hex(0x5a3a22), 0, 3, seed));
  fillPolygon(canvas, {{x, bottom - h}, {x + w, bottom - h}, {x + w - 8, bottom - h - 10}, {x + 8, bottom - h - 10}},
              solid(hex(0xb88a5a)));
  strokePolyline(canvas, {{x, bottom - h}, {x + w, bottom - h}, {x + w, bottom}, {x, bottom}, {x, bottom - h}}, 1.5f,
                 solid(hex(0x2a180e)));
}

// Fixed seed 401, so the layout is the same on every run. Each shelf is filled from x = 44 until x
// reaches 960, one piece per roll: books below 0.4, a flat stack below 0.52, a jar below 0.7,
// otherwise a box. Every branch advances x, so the loop ends. Any added or removed random draw
// shifts everything after it, while the curios in kCurios keep their fixed places.
void paintClutter(Canvas &canvas) {
  Random random(401);
  for (float shelf : kShelves) {
    float x = 44;
    while (x < 960) {
      float roll = random.unit();
      if (roll < 0.4f) {
        int count = 2 + random.below(5);
        paintBooks(canvas, x, shelf, count, random);
        x += count * 19 + random.range(4, 26);
      } else if (roll < 0.52f) {
        // A stack of books lying flat.
        float y = shelf;
        // The bound draws a fresh random.below(3) on each check, so each check also advances the
        // random sequence and the stack height comes from those repeated draws.
        for (int i = 0; i < 2 + random.below(3); i++) {
          float w = random.range(70, 100), h = random.range(12, 18);
          const uint32_t colours[] = {0x7a2a22, 0x2a4a5a, 0x5a6a2a, 0x6a4a2a};
          Colour c = hex(colours[random.below(4)]);
          float dx = random.range(-6, 6);
          fillRect(canvas, x + dx, y - h, x + dx + w, y, linear({0, y - h}, shade(c, 1.2f), {0, y}, shade(c, 0.6f)));
          // A cream page-edge strip along the right end of each lying book.
          fillRect(canvas, x + dx + w - 6, y - h + 2, x + dx + w - 1, y - 2, solid(hex(0xe8dcc0)));
          // The next book rests on top of this one.
          y -= h;
        }
        // A fixed step of 110 clears the widest book (100) plus the largest shift (6).
        x += 110;
      } else if (roll < 0.7f) {
        float w = random.range(34, 54);
        const uint32_t contents[] = {0x8a5a2a, 0x4a7a3a, 0xc8a040, 0x7a3a5a};
        paintJar(canvas, x, shelf, w, random.range(50, 80), hex(contents[random.below(4)]));
        x += w + random.range(4, 30);
      } else {
        float w = random.range(60, 100);
        // Seeding from x gives each box its own grain.
        paintBox(canvas, x, shelf, w, random.range(30, 56), 403 + static_cast<uint32_t>(x));
        x += w + random.range(4, 30);
      }
    }
  }
  // On the wall between the shelves: a small seascape, a ship's wheel, a barometer.
  fillRect(canvas, 600, 282, 700, 352, solid(hex(0x6a4a20)));
  // The picture sits 8 px inside its frame on every side.
  fillRect(canvas, 608, 290, 692, 344, linear({0, 290}, hex(0xe8906a), {0, 344}, hex(0x2a4a6a)));
  fillPolygon(canvas, {{620, 330}, {660, 318}, {690, 330}, {690, 344}, {608, 344}}, solid(hex(0x3a2a3a)));
  Point wheel{210, 320};
  strokeEllipse(canvas, wheel, 44, 44, 8, solid(hex(0x5a3620)));
  for (int i = 0; i < 8; i++) {
    // Eight spokes 45° apart. Each runs from radius 12 (under the hub) to 58, past the rim at 44,
    // so the handles stand out.
    float a = i * 3.14159265f / 4;
    strokeLine(canvas, {wheel.x + 12 * std::cos(a), wheel.y + 12 * std::sin(a)}, {wheel.x + 58 * std::cos(a), wheel.y + 58 * std::sin(a)}, 6,
               solid(hex(0x5e3a22)));
  }
  fillEllipse(canvas, wheel, 12, 12, solid(hex(0x7a5a30)));
  // Barometer: brass ring of radius 34, face of 27 and a needle.
  fillEllipse(canvas, {860, 320}, 34, 34, solid(hex(0x8a6420)));
  fillEllipse(canvas, {860, 320}, 27, 27, solid(hex(0xf2ead6)));
  strokeLine(canvas, {860, 320}, {874, 302}, 2, solid(hex(0x2a2420)));
  strokePolyline(canvas, bezier({410, 520}, {470, 560}, {530, 520}, 12), 3, solid(hex(0xb49468)));
  // Rope hanging from a peg and cobwebs in the corners.
  strokePolyline(canvas, bezier({980, 60}, {1000, 160}, {970, 220}, 20), 6, solid(hex(0xb49468)));
  // Seven translucent threads fanning from the top-left corner, each from the left edge at y = i *
  // 14 to the top edge at x = i * 16.
  for (int i = 0; i < 7; i++) {
    strokePolyline(canvas, bezier({0, i * 14.0f}, {30 + i * 6.0f, 30 + i * 5.0f}, {i * 16.0f, 0}, 10), 0.8f, solid(hex(0xe8e8f0, 0.35f)));
  }
}

// The shelf boards are painted after the clutter, so they cover the clutter's lower edges. The
// side posts at x 0 and 994 are 30 px wide and reach the 1024 edge. Light, painterly and vignette
// then act on everything drawn before them; the curios are not here, since they become separate
// sprites.
Canvas paintBackground() {
  Canvas canvas(1024, 768);
  paintBoards(canvas, {{0, 0}, {1024, 0}, {1024, 768}, {0, 768}}, 64, hex(0x5a3a26), hex(0x2e1d12), 411);
  paintClutter(canvas);
  for (float shelf : kShelves) {
    fillRect(canvas, 0, shelf, 1024, shelf + 22, wood(hex(0x9a6a42), hex(0x5a3a22), 0, 3, 413));
    // A shadow under each board, fading from 0.8 to 0 alpha over 18 px.
    fillRect(canvas, 0, shelf + 22, 1024, shelf + 40, linear({0, shelf + 22}, hex(0x1a0e08, 0.8f), {0, shelf + 40}, hex(0x1a0e08, 0)));
  }
  for (float x : {0.0f, 994.0f}) fillRect(canvas, x, 0, x + 30, 768, wood(hex(0x7a4e30), hex(0x3e2616), 90, 3, 415));
  lightPool(canvas, {300, 200}, 700, hex(0xffb060), 0.5f);
  painterly(canvas, 2);
  vignette(canvas, 0.5f);
  return canvas;
}

// draw paints the curio's 72-px design at a Place; scale multiplies that size and angle turns the
// finished sprite.
struct Curio {
  const char *name;
  void (*draw)(Canvas &, const Place &);
  Point centre;
  float scale, angle;
};

// Every curio of the search, where it lies; the shell has three instances.
const Curio kCurios[] = {
    {"anchor", drawAnchor, {112, 206}, 1.1f, -14},      {"shell_1", drawShell, {236, 226}, 0.55f, 20},
    {"feather", drawFeather, {338, 226}, 0.9f, -55},    {"hourglass", drawHourglass, {476, 208}, 1.0f, 0},
    {"candle", drawCandle, {628, 206}, 1.0f, 0},        {"bell", drawBell, {796, 210}, 0.95f, 8},
    {"teapot", drawTeapot, {170, 416}, 1.05f, 0},       {"spyglass", drawSpyglass, {360, 420}, 1.25f, -28},
    {"compass", drawCompass, {524, 418}, 0.8f, 0},      {"shell_2", drawShell, {808, 430}, 0.5f, -25},
    {"watch", drawWatch, {912, 414}, 0.85f, 10},        {"horseshoe", drawHorseshoe, {118, 620}, 0.85f, 18},
    {"bottle", drawBottle, {306, 624}, 1.1f, 0},        {"starfish", drawStarfish, {486, 622}, 0.85f, 12},
    {"scissors", drawScissors, {652, 614}, 0.9f, 62},   {"shell_3", drawShell, {790, 630}, 0.48f, 8},
    {"glasses", drawSpectacles, {906, 628}, 0.8f, -6},
};

// The side leaves room for the turned design plus a margin: scale 1.0 gives ceil(104.4) + 8 = 113,
// evened to 114, with the design placed at (114 - 72) / 2 = 21. The design is drawn upright, then
// turned about the canvas centre into a second canvas of the same size.
Canvas curioSprite(const Curio &curio) {
  int side = static_cast<int>(std::ceil(72 * curio.scale * 1.45f)) + 8;
  // An even side keeps side / 2 on a whole pixel.
  side += side % 2;
  Canvas flat(side, side);
  float size = 72 * curio.scale;
  curio.draw(flat, Place{(side - size) / 2, (side - size) / 2, curio.scale});
  Canvas turned(side, side);
  turned.drawTransformed(flat, {side / 2.0f, side / 2.0f}, 1, curio.angle);
  // The shelf's warm lamplight on the curio too, so it sits in the picture instead of on it.
  tint(turned, hex(0xffc890), 0.3f);
  dim(turned, 0.92f);
  return withShadow(turned, 0, 2, 3, 2, 0.5f);
}

}  // namespace

void writeShelf(AssetWriter &out) {
  Canvas background = paintBackground();
  const std::string folder = "data/scenes/cottage/ho_shelf/";
  out.jpg(folder + "shelf.jpg", background);
  SpriteSet sprites;
  for (const Curio &curio : kCurios) {
    std::string name = curio.name;
    // The three shells share one upright picture at the first one's size; the scene file
    // turns and scales each instance.
    if (name.rfind("shell_", 0) == 0) {
      if (name == "shell_1") {
        Curio upright = curio;
        upright.angle = 0;
        // shell.png uses shell_1's centre and scale; the other two shells appear only in the
        // shelf_all preview.
        sprites.add(folder + "shell.png", curioSprite(upright), curio.centre, false);
      }
      continue;
    }
    sprites.add(folder + name + ".png", curioSprite(curio), curio.centre, false);
  }
  // The inkwell the feather goes into, and the two together once it is placed.
  Canvas inkwell(84, 84);
  // The 72-px design at scale 1 sits with 6 px margins in the 84-px canvas.
  drawInkwell(inkwell, Place{6, 6, 1});
  sprites.add(folder + "inkwell.png", withShadow(inkwell, 0, 2, 3, 2, 0.5f), {690, 414}, false);
  Canvas quill(84, 140);
  // Before the shadow, both designs start at y 378: the inkwell's canvas top is 414 - 42 = 372
  // plus 6, and the quill's is 386 - 70 = 316 plus 62.
  drawInkwellWithQuill(quill, Place{6, 62, 1});
  // The last false keeps this alternative state out of the shelf preview.
  sprites.add(folder + "inkwell_quill.png", withShadow(quill, 0, 2, 3, 2, 0.5f), {690, 386}, false, false);
  sprites.write(out, background, "shelf");
  // The preview of the search shows the other two shells too.
  Canvas preview = background;
  // Each curio is drawn at its own angle, which includes all three shells. Its top-left is the
  // centre minus half the sprite size, truncated to int.
  for (const Curio &curio : kCurios) {
    Canvas sprite = curioSprite(curio);
    preview.draw(sprite, static_cast<int>(curio.centre.x - sprite.width() / 2), static_cast<int>(curio.centre.y - sprite.height() / 2));
  }
  out.preview("shelf_all", preview);
}
