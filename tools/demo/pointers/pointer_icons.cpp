// The sixteen pointer pictures: arrow, look, the four ways, pick, use, zoom, talk, rotate, move,
// hint, wait, the careless-click penalty and the quill for typing.
#include "pointers/pointer_icons.h"

#include <cmath>

#include "paint/colour.h"
#include "paint/filters.h"
#include "paint/shapes.h"

namespace {

constexpr float kPi = 3.14159265f;
const Colour kInk = hex(0x1a120a);
const Colour kGold = hex(0xf4d27a);
const Colour kGoldDark = hex(0xa8741c);

// Vertical gradient from light at y = top to dark at y = bottom; both points share x = 0, so x
// plays no part. The values are used as canvas y coordinates as given.
Shader gilt(float top, float bottom) { return linear({0, top}, hex(0xfff0c0), {0, bottom}, kGoldDark); }

// Every icon is drawn at 48 × 48 around its hot spot; s scales the design for other sizes.
struct Pen {
  Canvas &canvas;
  // Canvas pixels per design unit, set to size / 48 by pointerIcon.
  float s;
  Point p(float x, float y) const { return {x * s, y * s}; }
  Polyline poly(const Polyline &design) const {
    Polyline out;
    for (const Point &q : design) out.push_back(p(q.x, q.y));
    return out;
  }
  // Filled shape with a dark outline, as every pointer has, so it reads on any background.
  void shape(const Polyline &design, const Shader &fill, float outline = 2.2f) const {
    Polyline scaled = poly(design);
    strokePolyline(canvas, scaled, outline * s * 1.6f, solid(kInk));
    strokeLine(canvas, scaled.back(), scaled.front(), outline * s * 1.6f, solid(kInk));
    fillPolygon(canvas, scaled, fill);
  }
  void ring(Point c, float r, float width, const Shader &fill) const {
    // The ink ring is 2.6 design units wider than the coloured ring drawn over it, leaving 1.3
    // units of ink on each side.
    strokeEllipse(canvas, p(c.x, c.y), r * s, r * s, (width + 2.6f) * s, solid(kInk));
    strokeEllipse(canvas, p(c.x, c.y), r * s, r * s, width * s, fill);
  }
  void line(Point a, Point b, float width, const Shader &fill) const {
    // The ink line is 2.6 units wider than the colour line drawn over it, leaving the same
    // 1.3-unit border.
    strokeLine(canvas, p(a.x, a.y), p(b.x, b.y), (width + 2.6f) * s, solid(kInk));
    strokeLine(canvas, p(a.x, a.y), p(b.x, b.y), width * s, fill);
  }
};

// Its tip is at (24, 5) and it is symmetric about x = 24, so turned() rotates it in place.
Polyline arrowUp() { return {{24, 5}, {41, 24}, {31, 24}, {31, 42}, {17, 42}, {17, 24}, {7, 24}}; }

Polyline turned(const Polyline &shape, float degrees) {
  // Rotates about the design centre (24, 24). For example, 90° maps the tip (24, 5) to (43, 24),
  // so case 3 points toward larger x, −90 toward smaller x and 180 toward larger y.
  float a = degrees * kPi / 180, c = std::cos(a), s = std::sin(a);
  Polyline out;
  for (const Point &q : shape) out.push_back({24 + (q.x - 24) * c - (q.y - 24) * s, 24 + (q.x - 24) * s + (q.y - 24) * c});
  return out;
}

void drawArrowPointer(const Pen &pen) {
  // The tip at (4, 4) matches pointerHotSpot's 4/48 for index 0.
  pen.shape({{4, 4}, {4, 36}, {12, 28}, {19, 43}, {26, 40}, {19, 26}, {30, 26}}, gilt(4, 40));
}

void drawMagnifier(const Pen &pen, bool plus) {
  // The handle is drawn first so the glass and ring overlap its end. The plus variant adds a cross
  // inside the lens.
  pen.line({31, 31}, {43, 43}, 6, solid(hex(0x6a3a1c)));
  fillEllipse(pen.canvas, pen.p(20, 20), 12 * pen.s, 12 * pen.s, solid(hex(0xc8e4f0, 0.45f)));
  pen.ring({20, 20}, 12, 4, gilt(8, 32));
  if (plus) {
    pen.line({14, 20}, {26, 20}, 2.5f, solid(kGold));
    pen.line({20, 14}, {20, 26}, 2.5f, solid(kGold));
  }
}

void drawHand(const Pen &pen, bool pointing) {
  Polyline palm = {{13, 24}, {35, 24}, {37, 36}, {31, 45}, {17, 45}, {11, 34}};
  Shader skin = linear({0, 6}, hex(0xfff0d8), {0, 44}, hex(0xd8a878));
  if (pointing) {
    pen.shape({{20, 4}, {26, 4}, {26, 26}, {20, 26}}, skin, 1.6f);
  } else {
    // Four fingers, 6 units apart. Tops sit at 10 + |i − 1.5| × 2, so the middle two (top 11)
    // stand higher than the outer two (top 13).
    for (int i = 0; i < 4; i++) {
      float x = 13 + i * 6.0f;
      pen.shape({{x, 10 + std::fabs(i - 1.5f) * 2}, {x + 5, 10 + std::fabs(i - 1.5f) * 2}, {x + 5, 26}, {x, 26}}, skin, 1.6f);
    }
  }
  // Thumb and palm come after the fingers, so the palm covers their bases.
  pen.shape({{6, 26}, {11, 22}, {16, 32}, {12, 36}}, skin, 1.6f);
  pen.shape(palm, skin, 1.6f);
  if (pointing) {
    // Three short skin strokes along y = 26, just right of the raised finger.
    for (int i = 0; i < 3; i++) pen.line({28 + i * 1.0f, 26}, {33 + i * 0.5f, 26}, 3.6f, skin);
  }
}

void drawBubble(const Pen &pen) {
  // 32 steps around 2π give 33 points, with the last repeating the first.
  Polyline bubble = arc({24, 20}, 18, 13, 0, 2 * kPi, 32);
  // The tail's two points go in before arc point 10, at angle 10 × 2π/32 ≈ 1.96 radians, on the
  // side with larger y.
  bubble.insert(bubble.begin() + 10, {{16, 40}, {20, 32}});
  pen.shape(bubble, linear({0, 6}, hex(0xffffff), {0, 34}, hex(0xd8e0e8)));
  for (int i = 0; i < 3; i++) fillEllipse(pen.canvas, pen.p(16 + i * 8.0f, 20), 2.2f * pen.s, 2.2f * pen.s, solid(kInk));
}

void drawRotate(const Pen &pen) {
  Polyline upper = arc({24, 24}, 15, 15, kPi * 1.1f, kPi * 1.85f, 16);
  Polyline lower = arc({24, 24}, 15, 15, kPi * 0.1f, kPi * 0.85f, 16);
  for (const Polyline *a : {&upper, &lower}) {
    Polyline scaled = pen.poly(*a);
    strokePolyline(pen.canvas, scaled, 7.5f * pen.s, solid(kInk));
    strokePolyline(pen.canvas, scaled, 4 * pen.s, gilt(6, 42));
    // Direction comes from the point two steps before the end. Each arc has 17 points, so index
    // size − 3 exists.
    Point end = a->back(), before = (*a)[a->size() - 3];
    float dx = end.x - before.x, dy = end.y - before.y, l = std::hypot(dx, dy);
    dx /= l, dy /= l;
    // Triangle with its tip 7 units ahead of the arc's end and a base 6 units either side of it,
    // perpendicular to the direction.
    pen.shape({{end.x + dx * 7, end.y + dy * 7}, {end.x - dy * 6, end.y + dx * 6}, {end.x + dy * 6, end.y - dx * 6}}, solid(kGold), 1.4f);
  }
}

void drawMove(const Pen &pen) {
  for (float angle : {0.0f, 90.0f, 180.0f, 270.0f}) {
    // One arrow pointing to smaller y, turned by each quarter so the four share the centre.
    pen.shape(turned({{24, 3}, {31, 11}, {26, 11}, {26, 22}, {22, 22}, {22, 11}, {17, 11}}, angle), gilt(3, 45), 1.4f);
  }
  fillEllipse(pen.canvas, pen.p(24, 24), 3 * pen.s, 3 * pen.s, solid(kGold));
}

void drawQuestion(const Pen &pen) {
  fillEllipse(pen.canvas, pen.p(24, 24), 19 * pen.s, 19 * pen.s, solid(kInk));
  // The gold disc is 2 units smaller than the ink disc beneath it, which leaves the rim. The
  // radial centre and radius go through pen.p and pen.s, so they scale.
  fillEllipse(pen.canvas, pen.p(24, 24), 17 * pen.s, 17 * pen.s, radial(pen.p(20, 18), 24 * pen.s, hex(0xfff4c8), hex(0xe8a030)));
  // Hook of the mark, then the stem, then the dot.
  strokePolyline(pen.canvas, pen.poly(arc({24, 18}, 6, 6, kPi * 1.05f, kPi * 2.3f, 14)), 3.4f * pen.s, solid(kInk));
  strokeLine(pen.canvas, pen.p(26.5f, 23.5f), pen.p(24, 28), 3.4f * pen.s, solid(kInk));
  fillEllipse(pen.canvas, pen.p(24, 34), 2.3f * pen.s, 2.3f * pen.s, solid(kInk));
}

void drawHourglass(const Pen &pen) {
  pen.shape({{13, 8}, {35, 8}, {35, 12}, {26, 23}, {26, 25}, {35, 36}, {35, 40}, {13, 40}, {13, 36}, {22, 25}, {22, 23}, {13, 12}},
            solid(hex(0xe0f0f8)));
  // Sand heap in the lower bulb and the remainder in the upper bulb, filled without ink outlines.
  fillPolygon(pen.canvas, pen.poly({{16, 38}, {32, 38}, {32, 36}, {24, 30}, {16, 36}}), solid(hex(0xe0a840)));
  fillPolygon(pen.canvas, pen.poly({{17, 14}, {31, 14}, {24, 21}}), solid(hex(0xe0a840)));
  pen.line({10, 6}, {38, 6}, 3, gilt(4, 8));
  pen.line({10, 42}, {38, 42}, 3, gilt(40, 44));
}

void drawForbidden(const Pen &pen) {
  pen.ring({24, 24}, 16, 5, solid(hex(0xe0301e)));
  pen.line({13, 35}, {35, 13}, 5, solid(hex(0xe0301e)));
}

void drawQuill(const Pen &pen) {
  // The forward curve runs to the tip and the back curve returns from it. Joined, they form one
  // closed outline for pen.shape.
  Polyline vane = bezier({8, 44}, {14, 14}, {44, 4}, 14);
  Polyline back = bezier({44, 4}, {30, 24}, {14, 42}, 14);
  vane.insert(vane.end(), back.begin(), back.end());
  pen.shape(vane, linear({8, 44}, hex(0xffffff), {44, 4}, hex(0xc8c0b0)), 1.4f);
  pen.line({4, 44}, {14, 34}, 2.2f, solid(hex(0x3a3a44)));
}

}  // namespace

// Hot spots as fractions of the picture (the scene file's anchor): the arrow's tip, else the middle.
float pointerHotSpot(int index) { return index == 0 ? 4.0f / 48 : 0.5f; }

Canvas pointerIcon(int index, int size) {
  // Any index other than 0 … 14, including 15 and negatives, reaches the default and draws the
  // quill.
  Canvas canvas(size, size);
  Pen pen{canvas, size / 48.0f};
  switch (index) {
    case 0: drawArrowPointer(pen); break;
    case 1: drawMagnifier(pen, false); break;
    case 2: pen.shape(arrowUp(), gilt(5, 42)); break;
    case 3: pen.shape(turned(arrowUp(), 90), gilt(5, 42)); break;
    case 4: drawHand(pen, false); break;
    case 5: drawHand(pen, true); break;
    case 6: pen.shape(turned(arrowUp(), -90), gilt(5, 42)); break;
    case 7: pen.shape(turned(arrowUp(), 180), gilt(5, 42)); break;
    case 8: drawMagnifier(pen, true); break;
    case 9: drawBubble(pen); break;
    case 10: drawRotate(pen); break;
    case 11: drawMove(pen); break;
    case 12: drawQuestion(pen); break;
    case 13: drawHourglass(pen); break;
    case 14: drawForbidden(pen); break;
    default: drawQuill(pen); break;
  }
  return canvas;
}

Canvas pointerLightSheet(const Canvas &icon, int frames) {
  int size = icon.width();
  Canvas sheet(size * frames, size);
  for (int f = 0; f < frames; f++) {
    // The band moves linearly from −0.4 to 1.4 over the frames. With 8 frames it steps about 0.257
    // per frame, starting and ending off the icon.
    float band = -0.4f + 1.8f * f / (frames - 1);  // a diagonal shine sweeping across
    for (int y = 0; y < size; y++) {
      for (int x = 0; x < size; x++) {
        Colour c = icon.straight(x, y);
        // Transparent pixels are skipped, so the shine lights only the picture itself.
        if (c.a <= 0) continue;
        // d measures the pixel's position along the diagonal, (x + y)/(2·size) from 0 to just
        // under 1, against the band. exp(−60·d²) is about 0.37 at |d| = 0.13.
        float d = (x + y) / (2.0f * size) - band;
        float shine = std::exp(-d * d * 60);
        // Shine is added to the straight colour and clamped, with blue raised a little less. Alpha
        // stays as in the icon.
        sheet.set(f * size + x, y, {clamp01(c.r + shine * 0.8f), clamp01(c.g + shine * 0.8f), clamp01(c.b + shine * 0.7f), c.a});
      }
    }
  }
  return sheet;
}
