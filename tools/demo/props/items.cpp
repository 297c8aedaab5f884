// The inventory items: oil flask, the three-part crank, key, knife, matches and the logbook.
#include "props/items.h"

#include <cmath>

#include "asset_writer.h"
#include "paint/colour.h"
#include "paint/filters.h"
#include "paint/noise.h"

namespace {

constexpr float kPi = 3.14159265f;

// Shades a round body lit from the upper left: centre c, radius r in canvas pixels.
Shader roundLit(Point c, float r, Colour dark, Colour light) {
  return [=](Point p) {
    // The light centre sits 0.35 r left of and 0.4 r above c, and the distance from it is divided
    // by 1.5 r and clamped to 0…1 to blend light into dark. For example, with c = (36, 47) and r =
    // 20, a pixel at (29, 39) gets d = 0 and the full light colour, while any pixel 30 pixels or
    // more from that point gets the dark colour.
    float d = std::hypot(p.x - (c.x - r * 0.35f), p.y - (c.y - r * 0.4f)) / (r * 1.5f);
    return mix(light, dark, clamp01(d));
  };
}

// Shades a rod across its width: dark edges, a highlight a third of the way.
Shader rodLit(Point a, Point b, float width, Colour dark, Colour light) {
  float dx = b.x - a.x, dy = b.y - a.y, length = std::hypot(dx, dy);
  // The unit normal of a → b, used to measure each pixel's offset across the rod. The division by
  // length means a and b must differ.
  float nx = -dy / length, ny = dx / length;
  return [=](Point p) {
    // This is the signed distance from the centre line in half-widths, so the rod's two edges sit
    // at -1 and 1.
    float across = ((p.x - a.x) * nx + (p.y - a.y) * ny) / (width / 2);  // -1 … 1
    // A bell curve that peaks at across = -0.35. There highlight is 1, and 1 × 1.1 + 0.15 clamps
    // to 1, giving the light colour. At the edge across = 1, (1.35 × 2.2)² ≈ 8.8 gives highlight ≈
    // 0.0002, so the mix stays near 0.15 and close to dark.
    float highlight = std::exp(-std::pow((across + 0.35f) * 2.2f, 2.0f));
    return mix(dark, light, clamp01(highlight * 1.1f + 0.15f));
  };
}

// Strokes a segment with the rodLit shading, so the highlight follows the rod's own direction.
void rod(Canvas &canvas, Point a, Point b, float width, Colour dark, Colour light) {
  strokeLine(canvas, a, b, width, rodLit(a, b, width, dark, light));
}

}  // namespace

void drawOilFlask(Canvas &canvas, const Place &at) {
  // Every coordinate below is a design unit mapped through at. The body circle has radius 21
  // centred at (36, 47), which keeps it inside the 72-unit box.
  Point c = at(36, 47);
  float r = at(21);
  // Glass body with the amber oil filling its lower two thirds.
  fillEllipse(canvas, c, r, r, solid(hex(0xbfd8d8, 0.35f)));
  // The oil is an arc from 0.12 to π − 0.12, inset 1.5 units from the glass. On a canvas whose y
  // grows downward, these angles run through the bottom of the circle, and filling the arc closes
  // it across the chord.
  fillPolygon(canvas, arc(c, r - at(1.5f), r - at(1.5f), 0.12f, kPi - 0.12f, 30), roundLit(c, r, hex(0x8a4a0c), hex(0xffc04a)));
  fillRect(canvas, at(29, 12).x, at(29, 12).y, at(43, 30).x, at(43, 30).y, solid(hex(0xbfd8d8, 0.45f)));
  // The x and y parts are taken from separate mapped points, giving the cork's corners at design x
  // 28…44 and y 6…16.
  fillRoundRect(canvas, at(28, 0).x, at(0, 6).y, at(44, 0).x, at(0, 16).y, at(2), roundLit(at(36, 9), at(8), hex(0x5a3a22), hex(0xc28e5e)));
  strokeEllipse(canvas, c, r, r, at(1.6f), solid(hex(0x3d5a5e, 0.8f)));
  strokeLine(canvas, at(29, 16), at(29, 29), at(1.4f), solid(hex(0x3d5a5e, 0.8f)));
  strokeLine(canvas, at(43, 16), at(43, 29), at(1.4f), solid(hex(0x3d5a5e, 0.8f)));
  // Label and the glints on the glass.
  fillRoundRect(canvas, at(26, 0).x, at(0, 44).y, at(46, 0).x, at(0, 56).y, at(2), solid(hex(0xf1e3c2)));
  strokeLine(canvas, at(29, 50), at(43, 50), at(1.6f), solid(hex(0x8a3a2a)));
  // The glint arc spans 1.08π to 1.45π at 72 % of the radius, which puts it on the upper left, the
  // same side roundLit lights.
  strokePolyline(canvas, arc(c, r * 0.72f, r * 0.72f, kPi * 1.08f, kPi * 1.45f, 10), at(2.4f), solid(hex(0xffffff, 0.75f)));
}

void drawCrankGear(Canvas &canvas, const Place &at) {
  Point c = at(21, 51);
  Polyline teeth;
  // There are 40 outline points: i % 4 < 2 puts two points on the 16-unit tip circle, then two on
  // the 12.5-unit root circle. For example, i = 0, 1 are tips and i = 2, 3 are roots, giving 10
  // flat-topped teeth.
  for (int i = 0; i < 40; i++) {
    float a = i * 2 * kPi / 40;
    float r = (i % 4 < 2) ? 16 : 12.5f;
    teeth.push_back(at(21 + r * std::cos(a), 51 + r * std::sin(a)));
  }
  // The shading radius of 16 matches the tooth tips, so the lighting spans the whole gear.
  fillPolygon(canvas, teeth, roundLit(c, at(16), hex(0x6e4a14), hex(0xf2c75a)));
  strokePolyline(canvas, teeth, at(1), solid(hex(0x4a300c, 0.8f)));
  strokeEllipse(canvas, c, at(8), at(8), at(1.4f), solid(hex(0x7a5518)));
  // A dark square 7 units wide centred on the gear's hub at (21, 51). In drawCrank, the shaft's
  // square boss at the same centre is painted over it.
  fillRect(canvas, at(17.5f, 0).x, at(0, 47.5f).y, at(24.5f, 0).x, at(0, 54.5f).y, solid(hex(0x2a1d10)));
}

void drawCrankShaft(Canvas &canvas, const Place &at) {
  // The shaft runs from the gear hub (21, 51) to (50, 22). Those same two design points are where
  // the gear and the handle attach, so the three parts line up when drawn with one Place.
  rod(canvas, at(21, 51), at(50, 22), at(6), hex(0x3a3d44), hex(0xc9ced6));
  fillRect(canvas, at(18, 0).x, at(0, 48).y, at(24, 0).x, at(0, 54).y, solid(hex(0x52565e)));
  fillEllipse(canvas, at(50, 22), at(4.5f), at(4.5f), roundLit(at(50, 22), at(4.5f), hex(0x3a3d44), hex(0xd8dde4)));
}

void drawCrankHandle(Canvas &canvas, const Place &at) {
  rod(canvas, at(50, 22), at(61, 33), at(5), hex(0x3a3d44), hex(0xc9ced6));
  Point a = at(61, 33), b = at(66, 54);
  strokeLine(canvas, a, b, at(9), rodLit(a, b, at(9), hex(0x5a2c14), hex(0xd98a4e)));
  fillEllipse(canvas, at(66, 55), at(4.5f), at(2.5f), solid(hex(0x4a2410)));
  // The pivot disc is drawn last so it covers the start of the arm stroked at the same point.
  fillEllipse(canvas, at(50, 22), at(4), at(4), roundLit(at(50, 22), at(4), hex(0x3a3d44), hex(0xd8dde4)));
}

// The order matters: each later part paints over the joint it shares with the one before.
void drawCrank(Canvas &canvas, const Place &at) {
  drawCrankGear(canvas, at);
  drawCrankShaft(canvas, at);
  drawCrankHandle(canvas, at);
}

void drawKey(Canvas &canvas, const Place &at) {
  Point bow = at(20, 20);
  fillEllipse(canvas, bow, at(14), at(14), roundLit(bow, at(14), hex(0x3c2a12), hex(0xe0b25a)));
  fillEllipse(canvas, bow, at(6.5f), at(6.5f), solid(Colour{0, 0, 0, 0}));
  // Punch the hole: clear what the bow painted there.
  forEachPixel(canvas, static_cast<int>(bow.x - at(8)), static_cast<int>(bow.y - at(8)), static_cast<int>(bow.x + at(8)) + 1,
               static_cast<int>(bow.y + at(8)) + 1, [&](int x, int y, Point p) {
                 // The factor depends on the distance from the bow centre minus 6 units. Scaling
                 // all four premultiplied channels by the same factor fades a pixel toward
                 // transparent without shifting its hue. The loop box of ±8 units around the
                 // centre covers that 6-unit radius with room for the soft edge.
                 float keep = 1 - coverage(std::hypot(p.x - bow.x, p.y - bow.y) - at(6));
                 Colour &px = canvas.premultiplied(x, y);
                 px = {px.r * keep, px.g * keep, px.b * keep, px.a * keep};
               });
  // The rim is stroked after the punch, so the clearing cannot erase it.
  strokeEllipse(canvas, bow, at(14), at(14), at(1.2f), solid(hex(0x4a3414)));
  // The stem starts at (29, 29), about 12.7 units from the bow centre, which is inside the 14-unit
  // rim, so no gap shows where it joins.
  rod(canvas, at(29, 29), at(62, 62), at(7), hex(0x5a3e14), hex(0xf0c866));
  Polyline bit = {at(50, 58), at(58, 50), at(63, 55), at(60, 58), at(64, 62), at(57, 69), at(53, 65), at(56, 62)};
  fillPolygon(canvas, bit, roundLit(at(56, 58), at(8), hex(0x5a3e14), hex(0xe8bf60)));
}

void drawKnife(Canvas &canvas, const Place &at) {
  Polyline blade = {at(30, 42), at(62, 8), at(66, 10), at(40, 48)};
  fillPolygon(canvas, blade, linear(at(46, 22), hex(0xe8eef4), at(52, 30), hex(0x7a828c)));
  strokeLine(canvas, at(31, 43), at(63, 9), at(1.2f), solid(hex(0xffffff, 0.8f)));
  Point a = at(10, 64), b = at(34, 42);
  strokeLine(canvas, a, b, at(11), rodLit(a, b, at(11), hex(0x3e2212), hex(0xb0744a)));
  // Two rivets sit a quarter and three quarters of the way along the handle.
  for (float t : {0.25f, 0.75f}) fillEllipse(canvas, {lerp(a.x, b.x, t), lerp(a.y, b.y, t)}, at(1.6f), at(1.6f), solid(hex(0xd8c08a)));
  strokeLine(canvas, at(31, 38), at(39, 47), at(3.5f), solid(hex(0x8a8f96)));
}

void drawMatches(Canvas &canvas, const Place &at) {
  // The drawer pushed out of its sleeve, red match heads showing.
  Polyline sleeve = {at(8, 34), at(52, 22), at(62, 44), at(18, 58)};
  Polyline tray = {at(30, 26), at(62, 17), at(68, 30), at(36, 39)};
  // The tray is filled before the sleeve, so the sleeve hides the lower ends of the sticks and
  // only the heads stick out.
  fillPolygon(canvas, tray, solid(hex(0xd8c29a)));
  for (int i = 0; i < 5; i++) {
    // Each match sits 4.2 units right and 1.1 units higher than the last, following the tray's
    // slant. Its stick runs 8 units back and 6 down from the head.
    Point head = at(44 + i * 4.2f, 22 - i * 1.1f);
    strokeLine(canvas, at(36 + i * 4.2f, 28 - i * 1.1f), head, at(2.2f), solid(hex(0xe9d7a8)));
    fillEllipse(canvas, head, at(2.6f), at(2.2f), roundLit(head, at(2.6f), hex(0x7a1010), hex(0xe84a3a)));
  }
  fillPolygon(canvas, sleeve, linear(at(20, 30), hex(0x2f5b8a), at(40, 56), hex(0x1d3a5c)));
  Polyline stripe = {at(12, 42), at(55, 30), at(57, 35), at(14, 47)};
  fillPolygon(canvas, stripe, solid(hex(0xf0d890)));
  Polyline edge = {at(18, 58), at(62, 44), at(63, 48), at(19, 62)};
  fillPolygon(canvas, edge, grainy(solid(hex(0x6a3a28)), 2, 0.5f, 9));
  fillEllipse(canvas, at(34, 40), at(5), at(4), solid(hex(0xe84a3a)));
}

void drawLogbook(Canvas &canvas, const Place &at) {
  Polyline pages = {at(10, 18), at(60, 12), at(64, 58), at(14, 64)};
  // The page block is the same shape moved 2 units down and painted first, so a strip of pages
  // shows below the cover.
  fillPolygon(canvas, transformed(pages, {0, at(2)}, 1), solid(hex(0xefe2c4)));
  Polyline cover = {at(8, 14), at(58, 8), at(62, 54), at(12, 60)};
  fillPolygon(canvas, cover, grainy(linear(at(10, 10), hex(0x7a3424), at(60, 60), hex(0x43180f)), 3, 0.35f, 17));
  strokeLine(canvas, at(16, 13), at(20, 59), at(3), solid(hex(0x2e0f08)));
  Polyline plate = {at(28, 24), at(50, 21), at(51, 32), at(29, 35)};
  fillPolygon(canvas, plate, roundLit(at(40, 28), at(12), hex(0x8a6420), hex(0xf2cf72)));
  strokeLine(canvas, at(32, 28), at(47, 26), at(1.3f), solid(hex(0x5a3a10)));
  // A ribbon bookmark hanging out at the bottom.
  strokePolyline(canvas, {at(44, 57), at(46, 66), at(43, 70)}, at(2.5f), solid(hex(0xd8a030)));
}

void writeInventoryItems(AssetWriter &out) {
  const int side = 72;
  struct Item {
    const char *name;
    void (*draw)(Canvas &, const Place &);
  };
  // The crank is written whole and also as its three parts, each under its own file name.
  const Item items[] = {
      {"oil", drawOilFlask},        {"crank", drawCrank},       {"crank_01", drawCrankHandle}, {"crank_02", drawCrankShaft},
      {"crank_03", drawCrankGear},  {"key", drawKey},           {"knife", drawKnife},          {"matches", drawMatches},
  };
  for (const Item &item : items) {
    // A fresh canvas for each item keeps icons from sharing pixels. fitted(72, 2) maps the
    // design's 0…72 onto 2…70, which is a scale of 68 / 72 ≈ 0.944.
    Canvas icon(side, side);
    item.draw(icon, fitted(side, 2));
    out.png(std::string("data/interface/inventory/") + item.name + ".png", icon);
  }
}
