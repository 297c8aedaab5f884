// drawLogo: glow, rays, ring, flame and the lettering, each from distance functions.
#include "logo.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr float kPi = 3.14159265f;
// Centre shared by the glow, rays, ring and flame; the lettering is placed on its own further
// down.
constexpr Point kCentre{240, 122};
constexpr float kRingRadius = 86;

using Polyline = std::vector<Point>;

// Calls shade once per pixel of the half-open box [x0, x1) × [y0, y1), clipped to the canvas, and
// passes the pixel's centre (x + 0.5, y + 0.5) so that distance fields are sampled at pixel
// centres.
template <typename Shade>
void fill(Canvas &canvas, int x0, int y0, int x1, int y1, Shade shade) {
  for (int y = std::max(y0, 0); y < std::min(y1, canvas.height()); y++) {
    for (int x = std::max(x0, 0); x < std::min(x1, canvas.width()); x++) shade(x, y, Point{x + 0.5f, y + 0.5f});
  }
}

// Blends all four channels with t clamped to 0 … 1, so a gradient parameter that overshoots holds
// its end colour.
Colour mix(Colour a, Colour b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

void drawGlow(Canvas &canvas) {
  // Only rows 0 … 249 get the glow. Two Gaussian bumps: one on the ring's radius (width 26, peak
  // 0.30) and one on the centre (width 60, peak 0.45). At r = 86 the cover comes to about 0.30 +
  // 0.06.
  fill(canvas, 0, 0, canvas.width(), 250, [&](int x, int y, Point p) {
    float r = std::hypot(p.x - kCentre.x, p.y - kCentre.y);
    float ring = std::exp(-std::pow((r - kRingRadius) / 26.0f, 2.0f)) * 0.30f;
    float core = std::exp(-std::pow(r / 60.0f, 2.0f)) * 0.45f;
    canvas.blend(x, y, Colour{1.0f, 0.62f, 0.22f, 1}, ring + core);
  });
}

void drawRays(Canvas &canvas) {
  for (int i = 0; i < 24; i++) {
    float angle = i * 2 * kPi / 24;
    // The rays lie 15° apart and all start at radius 50; even rays reach 78 and odd ones reach 70.
    float inner = 50, outer = i % 2 ? 70.0f : 78.0f;
    Point a{kCentre.x + inner * std::cos(angle), kCentre.y + inner * std::sin(angle)};
    Point b{kCentre.x + outer * std::cos(angle), kCentre.y + outer * std::sin(angle)};
    // The segment's bounding box, padded by a few pixels, holds the widest stroke (half-width 2.0)
    // plus the one-pixel anti-aliasing ramp.
    fill(canvas, static_cast<int>(std::min(a.x, b.x)) - 3, static_cast<int>(std::min(a.y, b.y)) - 3,
         static_cast<int>(std::max(a.x, b.x)) + 4, static_cast<int>(std::max(a.y, b.y)) + 4,
         [&](int x, int y, Point p) {
           // along is 0 at the inner end and 1 at the outer end. The ray therefore narrows from
           // half-width 2.0 to 0.4 and fades to alpha 0.
           float along = std::clamp((std::hypot(p.x - kCentre.x, p.y - kCentre.y) - inner) / (outer - inner), 0.0f, 1.0f);
           float width = 1.6f * (1 - along) + 0.4f;
           Colour colour = mix(Colour{1.0f, 0.9f, 0.6f, 0.9f}, Colour{0.95f, 0.6f, 0.2f, 0.0f}, along);
           canvas.blend(x, y, colour, coverage(segmentDistance(p, a, b) - width));
         });
  }
}

void drawRing(Canvas &canvas) {
  fill(canvas, 140, 20, 340, 225, [&](int x, int y, Point p) {
    float r = std::hypot(p.x - kCentre.x, p.y - kCentre.y);
    // t runs from 0 at the ring's top (y = 36) to 1 at its bottom (y = 208), so the gold darkens
    // downwards.
    float t = (p.y - (kCentre.y - kRingRadius)) / (2 * kRingRadius);
    Colour gold = mix(Colour{1.0f, 0.9f, 0.62f, 1}, Colour{0.78f, 0.48f, 0.16f, 1}, t);
    // The main band has half-width 3.2 at radius 86; a thin line at radius 77 sits inside it.
    canvas.blend(x, y, gold, coverage(std::fabs(r - kRingRadius) - 3.2f));
    canvas.blend(x, y, Colour{0.9f, 0.7f, 0.35f, 0.7f}, coverage(std::fabs(r - (kRingRadius - 9)) - 0.8f));
  });
}

// The classic teardrop curve, tip up: x = sin t · sin²(t/2), y = -cos t.
Polyline teardrop(Point base, float width, float height) {
  // The 160 samples form the closed polygon that polygonDistance needs; the last point joins back
  // to the first.
  Polyline shape;
  for (int i = 0; i < 160; i++) {
    float t = i * 2 * kPi / 160;
    float s = std::sin(t / 2);
    // y runs from base.y − height at t = 0 to base.y at t = π. At t = 0 the width term vanishes
    // like t³, which makes the pointed tip; near t = π it behaves like sin t, which makes the
    // round bottom.
    shape.push_back({base.x + width * std::sin(t) * s * s, base.y - height * 0.5f * (1 - std::cos(t)) * -1 - height});
  }
  return shape;
}

void drawFlame(Canvas &canvas) {
  // The base sits at y = 158, so the outer flame spans y 86 … 158 and the inner one spans 110 …
  // 154; the fill box encloses both.
  Point base{kCentre.x, kCentre.y + 36};
  Polyline outer = teardrop(base, 34, 72);
  Polyline inner = teardrop(Point{base.x, base.y - 4}, 18, 44);
  fill(canvas, 190, 40, 290, 170, [&](int x, int y, Point p) {
    // heat is 0 at the base and 1 at 72 pixels above it, so both layers turn yellower toward the
    // tip.
    float heat = std::clamp((base.y - p.y) / 72.0f, 0.0f, 1.0f);
    Colour edge = mix(Colour{1.0f, 0.45f, 0.12f, 1}, Colour{1.0f, 0.72f, 0.25f, 1}, heat);
    // The inner core is blended after the outer edge so that it lies on top.
    canvas.blend(x, y, edge, coverage(polygonDistance(p, outer)));
    Colour core = mix(Colour{1.0f, 0.98f, 0.85f, 1}, Colour{1.0f, 0.86f, 0.45f, 1}, heat);
    canvas.blend(x, y, core, coverage(polygonDistance(p, inner)));
  });
}

// Produces steps + 1 points from angle from to angle to, both ends included; for a full circle the
// first and last points coincide.
Polyline arc(Point centre, float radius, float from, float to, int steps) {
  Polyline line;
  for (int i = 0; i <= steps; i++) {
    float a = from + (to - from) * i / steps;
    line.push_back({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)});
  }
  return line;
}

// A glyph in a unit box: x runs from 0 to width and y from 0 (top) to 1 (bottom). Each stroke is
// an open polyline.
struct Letter {
  float width;  // of the unit height
  std::vector<Polyline> strokes;
};

std::vector<Letter> maker() {
  return {
      {0.95f, {arc({0.475f, 0.5f}, 0.5f, 0, 2 * kPi, 48)}},
      {0.8f, {{{0, 1}, {0, 0}, {0.5f, 0}}, arc({0.5f, 0.25f}, 0.25f, -kPi / 2, kPi / 2, 16), {{0.5f, 0.5f}, {0, 0.5f}}, {{0.38f, 0.5f}, {0.8f, 1}}}},
      {0.9f, {{{0, 0}, {0.45f, 1}, {0.9f, 0}}}},
      {0.9f, {{{0, 1}, {0.45f, 0}, {0.9f, 1}}, {{0.18f, 0.64f}, {0.72f, 0.64f}}}},
      {0.82f, {{{0, 1}, {0, 0}, {0.82f, 1}, {0.82f, 0}}}},
      {0.72f, {{{0.72f, 0}, {0, 0}, {0, 1}, {0.72f, 1}}, {{0, 0.5f}, {0.58f, 0.5f}}}},
  };
}

void drawName(Canvas &canvas) {
  const float capHeight = 34, spacing = 16, stroke = 2.4f, top = 250;
  std::vector<Letter> letters = maker();
  // Starting at −spacing leaves n widths and n − 1 gaps in total; left then centres that run on
  // the canvas.
  float total = -spacing;
  for (const Letter &letter : letters) total += letter.width * capHeight + spacing;
  float left = (canvas.width() - total) / 2;
  for (const Letter &letter : letters) {
    std::vector<std::pair<Point, Point>> segments;
    for (const Polyline &line : letter.strokes) {
      for (size_t i = 1; i < line.size(); i++) {
        segments.push_back({{left + line[i - 1].x * capHeight, top + line[i - 1].y * capHeight},
                            {left + line[i].x * capHeight, top + line[i].y * capHeight}});
      }
    }
    int x0 = static_cast<int>(left) - 4, x1 = static_cast<int>(left + letter.width * capHeight) + 5;
    // Each letter gets its own box, padded enough for the 2.4 half-width stroke and the
    // anti-aliasing ramp. Each pixel takes its distance to the nearest of the letter's segments.
    fill(canvas, x0, static_cast<int>(top) - 4, x1, static_cast<int>(top + capHeight) + 5, [&](int x, int y, Point p) {
      float d = 1e9f;
      for (const auto &segment : segments) d = std::min(d, segmentDistance(p, segment.first, segment.second));
      // The gold goes from light at the cap top to dark at the baseline; below the baseline mix
      // clamps it.
      Colour gold = mix(Colour{1.0f, 0.9f, 0.65f, 1}, Colour{0.85f, 0.6f, 0.25f, 1}, (p.y - top) / capHeight);
      canvas.blend(x, y, gold, coverage(d - stroke));
    });
    left += letter.width * capHeight + spacing;
  }
}

}  // namespace

void drawLogo(Canvas &canvas) {
  // Layers go back to front, each one blended over the earlier ones, so the glow lies under
  // everything and the lettering on top.
  drawGlow(canvas);
  drawRays(canvas);
  drawRing(canvas);
  drawFlame(canvas);
  drawName(canvas);
}
