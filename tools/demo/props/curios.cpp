// Curios for the search: anchor, compass, bell, hourglass, teapot, spyglass, starfish, candle,
// pocket watch, ship in a bottle, horseshoe, scissors, shell, feather and the inkwell.
#include "props/curios.h"

#include <cmath>

#include "paint/colour.h"
#include "paint/noise.h"

namespace {

constexpr float kPi = 3.14159265f;

// Light centres on a highlight offset by 0.35r and 0.4r toward smaller x and y. Colour then moves
// to dark over 1.5r from that highlight and stays dark beyond.
Shader litBall(Point c, float r, Colour dark, Colour light) {
  return [=](Point p) { return mix(light, dark, clamp01(std::hypot(p.x - (c.x - r * 0.35f), p.y - (c.y - r * 0.4f)) / (r * 1.5f))); };
}

Shader litRod(Point a, Point b, float width, Colour dark, Colour light) {
  float dx = b.x - a.x, dy = b.y - a.y, length = std::hypot(dx, dy);
  // Unit normal to the rod.
  float nx = -dy / length, ny = dx / length;
  return [=](Point p) {
    // across is the signed offset from the rod's axis in half-widths, so the rod's edges sit at
    // ±1.
    float across = ((p.x - a.x) * nx + (p.y - a.y) * ny) / (width / 2);
    // The Gaussian peaks at across = −0.35, which puts the highlight off-centre. At across −0.35
    // the value is 1.25, clamped to full light. At across = 1 it is exp(−(1.35 × 2.2)^2) × 1.1 +
    // 0.15 ≈ 0.15, nearly dark.
    return mix(dark, light, clamp01(std::exp(-std::pow((across + 0.35f) * 2.2f, 2.0f)) * 1.1f + 0.15f));
  };
}

void rod(Canvas &canvas, Point a, Point b, float width, Colour dark, Colour light) {
  strokeLine(canvas, a, b, width, litRod(a, b, width, dark, light));
}

const Colour kIronDark = hex(0x24262c), kIronLight = hex(0x8c94a0);
const Colour kBrassDark = hex(0x6a4612), kBrassLight = hex(0xf4d070);

}  // namespace

void drawAnchor(Canvas &canvas, const Place &at) {
  // at(x, y) gives a canvas point and at(v) a canvas length. The shank and stock come first and
  // the ring at their top follows.
  rod(canvas, at(36, 14), at(36, 60), at(6), kIronDark, kIronLight);
  rod(canvas, at(22, 24), at(50, 24), at(5), kIronDark, kIronLight);
  strokeEllipse(canvas, at(36, 9), at(5), at(5), at(2.5f), solid(kIronLight));
  // Angles 0.15 … π − 0.15 take the side of the centre with larger y, ending near the fluke tips
  // at x 36 ± 24.
  Polyline curve = arc(at(36, 42), at(22), at(20), 0.15f, kPi - 0.15f, 24);
  // A horizontal rod 30 wide centred at y = 50 shades the whole curve by its height, rather than
  // along the curve.
  strokePolyline(canvas, curve, at(5), litRod(at(14, 50), at(58, 50), at(30), kIronDark, kIronLight));
  for (int side : {-1, 1}) {
    Point tip = at(36 + side * 24, 40);
    // side mirrors each fluke triangle about x = 36.
    fillPolygon(canvas, {tip, {tip.x - side * at(2), tip.y + at(10)}, {tip.x + side * at(6), tip.y + at(5)}}, solid(kIronLight));
  }
}

void drawCompass(Canvas &canvas, const Place &at) {
  Point c = at(36, 36);
  fillEllipse(canvas, c, at(28), at(28), litBall(c, at(28), kBrassDark, kBrassLight));
  fillEllipse(canvas, c, at(22), at(22), radial(c, at(24), hex(0xfaf2dc), hex(0xc8b890)));
  for (int i = 0; i < 16; i++) {
    float a = i * kPi / 8;
    // Every fourth tick (i % 4 == 0) starts at radius 16 instead of 19, making the four main
    // points longer.
    float r0 = i % 4 ? 19.0f : 16.0f;
    strokeLine(canvas, at(36 + r0 * std::cos(a), 36 + r0 * std::sin(a)), at(36 + 21 * std::cos(a), 36 + 21 * std::sin(a)), at(1),
               solid(hex(0x3a3020)));
  }
  // Two triangles share the base at y = 36. The red tip points to smaller y and the dark one to
  // larger y.
  fillPolygon(canvas, {at(36, 18), at(40, 36), at(32, 36)}, solid(hex(0xc8302a)));
  fillPolygon(canvas, {at(36, 54), at(40, 36), at(32, 36)}, solid(hex(0x2a2a34)));
  fillEllipse(canvas, c, at(2.5f), at(2.5f), solid(kBrassLight));
  fillEllipse(canvas, at(36, 6), at(5), at(4), litBall(at(36, 6), at(5), kBrassDark, kBrassLight));
}

void drawBell(Canvas &canvas, const Place &at) {
  // Four quadratic pieces, each starting where the last ended, joined into one outline running
  // left to right over the top.
  Polyline body = bezier(at(14, 58), at(20, 48), at(20, 28), 12);
  Polyline top = bezier(at(20, 28), at(22, 10), at(36, 10), 8);
  Polyline topRight = bezier(at(36, 10), at(50, 10), at(52, 28), 8);
  Polyline right = bezier(at(52, 28), at(52, 48), at(58, 58), 12);
  Polyline bell = body;
  for (const Polyline *part : {&top, &topRight, &right}) bell.insert(bell.end(), part->begin(), part->end());
  // A horizontal rod 44 wide spanning the body shades it from side to side.
  fillPolygon(canvas, bell, litRod(at(14, 36), at(58, 36), at(44), kBrassDark, kBrassLight));
  fillEllipse(canvas, at(36, 58), at(22), at(4), solid(hex(0x4a300c)));
  fillEllipse(canvas, at(36, 63), at(5), at(5), litBall(at(36, 63), at(5), kBrassDark, kBrassLight));
  strokeEllipse(canvas, at(36, 6), at(5), at(4), at(2.5f), solid(kBrassDark));
}

void drawHourglass(Canvas &canvas, const Place &at) {
  Polyline glass = {at(22, 12), at(50, 12), at(50, 18), at(38, 34), at(38, 38), at(50, 54), at(50, 60), at(22, 60), at(22, 54), at(34, 38),
                    at(34, 34), at(22, 18)};
  fillPolygon(canvas, glass, solid(hex(0xd8ecf0, 0.45f)));
  fillPolygon(canvas, {at(25, 58), at(47, 58), at(47, 54), at(36, 44), at(25, 54)}, solid(hex(0xe0b870)));
  fillPolygon(canvas, {at(29, 22), at(43, 22), at(36, 32)}, solid(hex(0xe0b870)));
  strokeLine(canvas, at(36, 34), at(36, 52), at(1), solid(hex(0xe0b870)));
  // For each end cap, the vertical rod from (0, y) to (0, y + 5) shades the cap by its height.
  for (float y : {8.0f, 60.0f}) fillRoundRect(canvas, at(16, y).x, at(16, y).y, at(56, y + 5).x, at(56, y + 5).y, at(2), litRod(at(0, y), at(0, y + 5), at(5), hex(0x3a2012), hex(0xb07a4a)));
  for (float x : {18.0f, 54.0f}) rod(canvas, at(x, 12), at(x, 60), at(3), hex(0x3a2012), hex(0xb07a4a));
}

void drawTeapot(Canvas &canvas, const Place &at) {
  Point c = at(36, 42);
  // The handle ring is drawn before the body, so the body hides its inner side.
  strokeEllipse(canvas, at(56, 40), at(9), at(10), at(3.5f), solid(hex(0x2a5a7a)));
  fillPolygon(canvas, {at(16, 38), at(4, 24), at(2, 22), at(6, 22), at(20, 46)}, solid(hex(0x3a7aa0)));
  fillEllipse(canvas, c, at(22), at(18), litBall(c, at(22), hex(0x1e4a6a), hex(0x8cc8e8)));
  fillEllipse(canvas, at(36, 26), at(12), at(4), solid(hex(0x2a5a7a)));
  fillEllipse(canvas, at(36, 21), at(4), at(3), litBall(at(36, 21), at(4), hex(0x1e4a6a), hex(0x8cc8e8)));
  // A painted band of flowers.
  for (int i = 0; i < 4; i++) fillEllipse(canvas, at(24 + i * 8.0f, 44), at(2.4f), at(2.4f), solid(hex(0xf4f0e8)));
}

void drawSpyglass(Canvas &canvas, const Place &at) {
  // Three sections of growing width. The collar discs then cover the two joins where the sections
  // overlap.
  rod(canvas, at(8, 58), at(28, 42), at(9), kBrassDark, kBrassLight);
  rod(canvas, at(26, 44), at(48, 26), at(12), hex(0x3a1e10), hex(0xa86a40));
  rod(canvas, at(46, 28), at(64, 14), at(14), kBrassDark, kBrassLight);
  for (Point p : {at(27, 43), at(47, 27)}) fillEllipse(canvas, p, at(6.5f), at(6.5f), solid(hex(0xd8b050)));
  fillEllipse(canvas, at(64, 14), at(6), at(6), radial(at(62, 12), at(7), hex(0xb8d8e8), hex(0x2a4a6a)));
}

void drawStarfish(Canvas &canvas, const Place &at) {
  Polyline shape;
  for (int i = 0; i < 80; i++) {
    float a = i * 2 * kPi / 80 - kPi / 2;
    // |cos(2.5a)|^3 reaches 1 every 72°, with one peak at angle 0. The radius therefore swings
    // between 11 in the valleys and 33 at the five tips.
    float arm = std::pow(std::fabs(std::cos(a * 2.5f)), 3.0f);
    float r = 11 + 22 * arm;
    shape.push_back(at(36 + r * std::cos(a), 38 + r * std::sin(a)));
  }
  fillPolygon(canvas, shape, litBall(at(36, 38), at(30), hex(0xa8402a), hex(0xf8a070)));
  // Forty spots at random angles and radii, seeded with 301.
  Random random(301);
  for (int i = 0; i < 40; i++) {
    float a = random.range(0, 2 * kPi), r = random.range(2, 26);
    Point p = at(36 + r * std::cos(a), 38 + r * std::sin(a));
    // A spot is kept only if its centre lies more than at(2) inside the outline, so no spot
    // crosses the edge.
    if (polygonDistance(p, shape) < -at(2)) fillEllipse(canvas, p, at(1.2f), at(1.2f), solid(hex(0xffd0a0)));
  }
}

void drawCandle(Canvas &canvas, const Place &at) {
  // The dish's shading centre sits 2 units above the ellipse's own centre.
  fillEllipse(canvas, at(36, 62), at(22), at(6), litBall(at(36, 60), at(22), kBrassDark, kBrassLight));
  strokeEllipse(canvas, at(58, 58), at(5), at(5), at(2.2f), solid(kBrassDark));
  // A horizontal rod across the 14-wide body shades the wax from side to side.
  fillRect(canvas, at(29, 22).x, at(29, 22).y, at(43, 60).x, at(43, 60).y, litRod(at(29, 40), at(43, 40), at(14), hex(0xb8a888), hex(0xfaf4e4)));
  strokePolyline(canvas, {at(40, 22), at(41, 30), at(40, 36)}, at(3), solid(hex(0xfaf4e4)));
  strokeLine(canvas, at(36, 22), at(36, 16), at(1.2f), solid(hex(0x2a2018)));
}

void drawWatch(Canvas &canvas, const Place &at) {
  Point c = at(36, 40);
  strokePolyline(canvas, bezier(at(36, 12), at(60, 0), at(70, 20), 10), at(2.4f), solid(kBrassLight));
  fillEllipse(canvas, c, at(24), at(24), litBall(c, at(24), kBrassDark, kBrassLight));
  fillEllipse(canvas, c, at(19), at(19), solid(hex(0xf8f0dc)));
  // Twelve hour dots at radius 15, 30° apart.
  for (int i = 0; i < 12; i++) {
    float a = i * kPi / 6;
    fillEllipse(canvas, at(36 + 15 * std::cos(a), 40 + 15 * std::sin(a)), at(1.3f), at(1.3f), solid(hex(0x2a2420)));
  }
  // The two hands run from the centre toward (36, 28) and (46, 44).
  strokeLine(canvas, c, at(36, 28), at(1.8f), solid(hex(0x2a2420)));
  strokeLine(canvas, c, at(46, 44), at(1.5f), solid(hex(0x2a2420)));
  fillEllipse(canvas, at(36, 14), at(4), at(3.5f), litBall(at(36, 14), at(4), kBrassDark, kBrassLight));
}

void drawBottle(Canvas &canvas, const Place &at) {
  // A ship in a bottle, lying on its side.
  fillRoundRect(canvas, at(6, 22).x, at(6, 22).y, at(56, 56).x, at(56, 56).y, at(14), solid(hex(0x9ad0b0, 0.45f)));
  fillRect(canvas, at(54, 32).x, at(54, 32).y, at(66, 46).x, at(66, 46).y, solid(hex(0x9ad0b0, 0.5f)));
  fillRoundRect(canvas, at(64, 32).x, at(64, 32).y, at(70, 46).x, at(70, 46).y, at(2), solid(hex(0xa8784a)));
  fillPolygon(canvas, {at(16, 48), at(44, 48), at(40, 53), at(20, 53)}, solid(hex(0x6a3a22)));
  fillPolygon(canvas, {at(30, 28), at(30, 47), at(18, 47)}, solid(hex(0xf2ecdc)));
  fillPolygon(canvas, {at(32, 30), at(32, 47), at(42, 47)}, solid(hex(0xe6dcc8)));
  fillRect(canvas, at(10, 52).x, at(10, 52).y, at(52, 55).x, at(52, 55).y, solid(hex(0x3a6a9a, 0.8f)));
  strokePolyline(canvas, {at(14, 28), at(46, 26)}, at(2), solid(hex(0xffffff, 0.7f)));
}

void drawHorseshoe(Canvas &canvas, const Place &at) {
  // Angles 0.92π … 2.08π run over the side with smaller y and leave the opening toward larger y.
  Polyline shoe = arc(at(36, 38), at(22), at(24), kPi * 0.92f, kPi * 2.08f, 30);
  strokePolyline(canvas, shoe, at(10), litRod(at(14, 20), at(58, 20), at(50), kIronDark, kIronLight));
  for (int i = 0; i < 6; i++) {
    // Six nail holes at angles π(1.07 + 0.17i), from 1.07π to 1.92π, on the arc's own radii.
    float a = kPi * (1.0f + 0.17f * i + 0.07f);
    fillEllipse(canvas, at(36 + 22 * std::cos(a), 38 + 24 * std::sin(a)), at(1.5f), at(1.5f), solid(hex(0x14161a)));
  }
}

void drawScissors(Canvas &canvas, const Place &at) {
  // side mirrors each half about x = 36. A blade's base lies on the side and its point on the
  // opposite side, so the two blades cross at the pivot.
  for (int side : {-1, 1}) {
    Point ring = at(36 + side * 12, 56);
    strokeEllipse(canvas, ring, at(8), at(7), at(3), solid(hex(0x2a2a30)));
    Polyline blade = {at(36 + side * 4, 38), at(36 - side * 10, 6), at(36 - side * 6, 6), at(36 + side * 9, 40)};
    fillPolygon(canvas, blade, linear(at(30, 20), kIronLight, at(42, 22), hex(0xd8dee6)));
    rod(canvas, at(36 + side * 6, 42), ring, at(4), kIronDark, kIronLight);
  }
  fillEllipse(canvas, at(36, 38), at(2.5f), at(2.5f), solid(kBrassLight));
}

void drawShell(Canvas &canvas, const Place &at) {
  // A scallop: ribs fanning out from the hinge.
  Point hinge = at(36, 60);
  // The fan starts at the hinge and adds 31 rim points from 1.12π to 1.88π.
  Polyline fan = {hinge};
  for (int i = 0; i <= 30; i++) {
    float a = kPi * (1.12f + 0.76f * i / 30);
    // sin(iπ/3) repeats every six points, scalloping the rim 2.5 units in and out of radius 44.
    float r = 44 + std::sin(i * kPi / 3) * 2.5f;
    fan.push_back(at(36 + r * std::cos(a), 60 + r * std::sin(a)));
  }
  fillPolygon(canvas, fan, [&](Point p) {
    float a = std::atan2(p.y - hinge.y, p.x - hinge.x);
    // Cosine of 22 times the angle from the hinge lays ribs across the fan.
    float rib = std::cos(a * 22) * 0.5f + 0.5f;
    float r = std::hypot(p.x - hinge.x, p.y - hinge.y) / at(44);
    // Colour runs from light at the hinge to darker outward over r. The ribs then darken by up to
    // 35%.
    return mix(mix(hex(0xf4d8c0), hex(0xd88a6a), r * 0.8f), hex(0x9a5a40), rib * 0.35f);
  });
  fillPolygon(canvas, {at(26, 56), at(46, 56), at(42, 66), at(30, 66)}, solid(hex(0xe8b898)));
}

void drawFeather(Canvas &canvas, const Place &at) {
  Polyline vane = bezier(at(12, 62), at(20, 20), at(62, 6), 16);
  Polyline back = bezier(at(62, 6), at(44, 34), at(20, 64), 16);
  vane.insert(vane.end(), back.begin(), back.end());
  fillPolygon(canvas, vane, [&](Point p) {
    // The pixel is mapped back to design coordinates, so the barb stripes follow the feather's
    // design coordinates wherever it is placed.
    Point d = at.design(p);
    float barb = std::sin((d.x + d.y) * 1.4f) * 0.5f + 0.5f;
    // Stripes run across the x + y diagonal. Design x from 30 to 70 adds up to 20% more darkening.
    return mix(hex(0xfaf6ec), hex(0xb8b0a0), barb * 0.35f + clamp01((d.x - 30) / 40) * 0.2f);
  });
  // The shaft runs from beyond the vane's base to the same tip at (62, 6).
  strokePolyline(canvas, bezier(at(8, 68), at(26, 36), at(62, 6), 16), at(1.6f), solid(hex(0x8a8070)));
}

void drawSpectacles(Canvas &canvas, const Place &at) {
  for (float x : {22.0f, 50.0f}) {
    fillEllipse(canvas, at(x, 40), at(12), at(10), solid(hex(0xc8e0f0, 0.3f)));
    strokeEllipse(canvas, at(x, 40), at(12), at(10), at(2.6f), solid(kBrassDark));
    // A short arc at the upper left of each lens acts as a glint.
    strokePolyline(canvas, arc(at(x, 40), at(8), at(6), kPi * 1.1f, kPi * 1.4f, 6), at(1.6f), solid(hex(0xffffff, 0.7f)));
  }
  strokePolyline(canvas, bezier(at(33, 38), at(36, 32), at(39, 38), 8), at(2.4f), solid(kBrassDark));
  strokePolyline(canvas, {at(10, 36), at(4, 30), at(4, 22)}, at(2), solid(kBrassDark));
  strokePolyline(canvas, {at(62, 36), at(68, 30), at(68, 22)}, at(2), solid(kBrassDark));
}

void drawInkwell(Canvas &canvas, const Place &at) {
  // The shadow comes first, then the body, rim, dark opening and glint.
  fillEllipse(canvas, at(36, 60), at(26), at(8), solid(hex(0x101018, 0.5f)));
  fillRoundRect(canvas, at(14, 30).x, at(14, 30).y, at(58, 62).x, at(58, 62).y, at(10), litBall(at(32, 40), at(26), hex(0x14141c), hex(0x6a7a9a)));
  fillEllipse(canvas, at(36, 30), at(22), at(6), solid(hex(0x2a3040)));
  fillEllipse(canvas, at(36, 30), at(12), at(3.5f), solid(hex(0x06060a)));
  strokePolyline(canvas, {at(20, 40), at(22, 52)}, at(2), solid(hex(0xffffff, 0.5f)));
}

void drawInkwellWithQuill(Canvas &canvas, const Place &at) {
  drawInkwell(canvas, at);
  // The feather is drawn with a Place whose origin is moved at(12) toward larger x and at(34)
  // toward smaller y, at the same scale.
  drawFeather(canvas, Place{at.x + at(12), at.y - at(34), at.scale});
}
