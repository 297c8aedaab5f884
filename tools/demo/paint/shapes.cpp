// Shape filling by signed distance with anti-aliased edges, and the common shaders.
#include "paint/shapes.h"

#include <cmath>

#include "paint/noise.h"

namespace {

// Used to turn the wood angle from degrees into radians and to space the star's vertices.
constexpr float kPi = 3.14159265f;

// Integer pixel bounds, read by forEachPixel as the half-open range [x0, x1) × [y0, y1).
struct Box {
  int x0, y0, x1, y1;
};

// Starts from ±1e9 so the first point sets every edge. Floor and ceil widen the box by margin, and
// the extra +1 makes the far edges exclusive. For example, points spanning x 2.3 … 7.6 with margin
// 1 give x0 = floor(1.3) = 1 and x1 = ceil(8.6) + 1 = 10.
Box bounds(const Polyline &points, float margin) {
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (const Point &p : points) {
    x0 = std::min(x0, p.x);
    y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x);
    y1 = std::max(y1, p.y);
  }
  return {static_cast<int>(std::floor(x0 - margin)), static_cast<int>(std::floor(y0 - margin)),
          static_cast<int>(std::ceil(x1 + margin)) + 1, static_cast<int>(std::ceil(y1 + margin)) + 1};
}

// Distance to a rounded rectangle: negative inside.
float roundRectDistance(Point p, float x0, float y0, float x1, float y1, float r) {
  // Half-extents are shrunk by r, so the rounded corner becomes the distance to a sharp inner box
  // minus r. Example: box 0 … 10 with r = 2 and point (12, 5) gives hx = hy = 3, qx = 4, qy = −3,
  // outside = 4, which yields 4 + 0 − 2 = 2, two pixels beyond the right edge.
  float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
  float hx = (x1 - x0) / 2 - r, hy = (y1 - y0) / 2 - r;
  float qx = std::fabs(p.x - cx) - hx, qy = std::fabs(p.y - cy) - hy;
  float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
  // The min(max(qx, qy), 0) term is zero outside the inner box and negative inside it, which gives
  // interior points their depth.
  return outside + std::min(std::max(qx, qy), 0.0f) - r;
}

// Approximate distance to an ellipse outline (exact for circles): negative inside.
float ellipseDistance(Point p, Point c, float rx, float ry) {
  // Maps the point into unit-circle space, so k = 1 on the outline, k < 1 inside and k > 1
  // outside.
  float dx = (p.x - c.x) / rx, dy = (p.y - c.y) / ry;
  float k = std::sqrt(dx * dx + dy * dy);
  // At the centre the gradient below would divide by zero, so the depth of the shorter radius is
  // returned instead.
  if (k == 0) return -std::min(rx, ry);
  // Gradient length of the implicit function scales the level value to pixels.
  float gx = dx / rx, gy = dy / ry;
  // g is the length of the gradient of k with respect to the pixel position. For a circle of
  // radius 10 it is 1/10, so a point 13 pixels out gives k = 1.3 and (1.3 − 1) / 0.1 = 3.
  float g = std::sqrt(gx * gx + gy * gy) / k;
  // The floor on g keeps the division finite.
  return (k - 1) / std::max(g, 1e-6f);
}

}  // namespace

// Projects p onto pa→pb and divides by the squared length, so t is 0 at pa and 1 at pb. Example:
// pa (0, 0), pb (10, 0), p (5, 3) gives 50 / 100 = 0.5. If pa equals pb, the length is 0 and the
// shader always gives a.
Shader linear(Point pa, Colour a, Point pb, Colour b) {
  float dx = pb.x - pa.x, dy = pb.y - pa.y, length = dx * dx + dy * dy;
  return [=](Point p) { return mix(a, b, length > 0 ? ((p.x - pa.x) * dx + (p.y - pa.y) * dy) / length : 0); };
}

// t is the plain distance over radius, so t = 1 exactly at radius.
Shader radial(Point centre, float radius, Colour a, Colour b) {
  return [=](Point p) { return mix(a, b, std::hypot(p.x - centre.x, p.y - centre.y) / radius); };
}

Shader grainy(Shader base, float scale, float amount, uint32_t seed) {
  return [=](Point p) {
    // Subtracting 0.5 centres the noise, and the factor 1 + 2·n·amount moves the colour either
    // way. For example, amount 0.2 and n = 0.25 shade by 1.1.
    float n = fbm(p.x / scale, p.y / scale, 4, seed) - 0.5f;
    return shade(base(p), 1 + n * 2 * amount);
  };
}

Shader wood(Colour light, Colour dark, float angle, float scale, uint32_t seed) {
  // The cosine and sine are computed once outside the lambda. The lambda rotates each point into
  // along and across the grain.
  float c = std::cos(angle * kPi / 180), s = std::sin(angle * kPi / 180);
  return [=](Point p) {
    float along = p.x * c + p.y * s, across = -p.x * s + p.y * c;
    // Noise is stretched eight times along the grain. It bends the rings that the sine on the next
    // line lays across.
    float warp = fbm(along / (scale * 8), across / scale, 3, seed) * 6;
    float grain = std::sin((across / scale + warp) * kPi * 2) * 0.5f + 0.5f;
    // Streaks are stretched twenty times along the grain and use seed + 7, so they do not repeat
    // the warp noise.
    float streak = fbm(along / (scale * 20), across / (scale * 0.6f), 3, seed + 7);
    return mix(light, dark, grain * 0.35f + streak * 0.65f);
  };
}

void fillRect(Canvas &canvas, float x0, float y0, float x1, float y1, const Shader &shader, float alpha) {
  // With radius 0 the rounded-rectangle distance is the distance to the sharp box.
  fillRoundRect(canvas, x0, y0, x1, y1, 0, shader, alpha);
}

void fillRoundRect(Canvas &canvas, float x0, float y0, float x1, float y1, float radius, const Shader &shader, float alpha) {
  // The pixel box reaches one pixel before x0/y0 and to x1 + 2 (exclusive), so partly covered edge
  // pixels are visited. Pixels whose coverage is 0 are not blended.
  forEachPixel(canvas, static_cast<int>(x0) - 1, static_cast<int>(y0) - 1, static_cast<int>(x1) + 2, static_cast<int>(y1) + 2,
               [&](int x, int y, Point p) {
                 float cover = coverage(roundRectDistance(p, x0, y0, x1, y1, radius));
                 if (cover > 0) canvas.blend(x, y, shader(p), cover * alpha);
               });
}

void fillPolygon(Canvas &canvas, const Polyline &polygon, const Shader &shader, float alpha) {
  // Fewer than three points enclose no area, so nothing is drawn.
  if (polygon.size() < 3) return;
  Box b = bounds(polygon, 1);
  forEachPixel(canvas, b.x0, b.y0, b.x1, b.y1, [&](int x, int y, Point p) {
    float cover = coverage(polygonDistance(p, polygon));
    if (cover > 0) canvas.blend(x, y, shader(p), cover * alpha);
  });
}

void fillEllipse(Canvas &canvas, Point c, float rx, float ry, const Shader &shader, float alpha) {
  // The box is padded by 2 pixels before and 3 after (exclusive end) around the ellipse's extent.
  forEachPixel(canvas, static_cast<int>(c.x - rx) - 2, static_cast<int>(c.y - ry) - 2, static_cast<int>(c.x + rx) + 3,
               static_cast<int>(c.y + ry) + 3, [&](int x, int y, Point p) {
                 float cover = coverage(ellipseDistance(p, c, rx, ry));
                 if (cover > 0) canvas.blend(x, y, shader(p), cover * alpha);
               });
}

void strokeEllipse(Canvas &canvas, Point c, float rx, float ry, float width, const Shader &shader, float alpha) {
  forEachPixel(canvas, static_cast<int>(c.x - rx - width) - 2, static_cast<int>(c.y - ry - width) - 2,
               static_cast<int>(c.x + rx + width) + 3, static_cast<int>(c.y + ry + width) + 3, [&](int x, int y, Point p) {
                 // |d| − width/2 is the distance to a band centred on the outline. With width 4,
                 // pixels within 2 pixels of the outline on either side count as inside.
                 float cover = coverage(std::fabs(ellipseDistance(p, c, rx, ry)) - width / 2);
                 if (cover > 0) canvas.blend(x, y, shader(p), cover * alpha);
               });
}

void strokeLine(Canvas &canvas, Point a, Point b, float width, const Shader &shader, float alpha) {
  // A line is a two-point polyline.
  strokePolyline(canvas, {a, b}, width, shader, alpha);
}

void strokePolyline(Canvas &canvas, const Polyline &line, float width, const Shader &shader, float alpha) {
  if (line.size() < 2) return;
  // A margin of width + 1 covers the half-width plus the anti-aliased edge around every point.
  Box b = bounds(line, width + 1);
  forEachPixel(canvas, b.x0, b.y0, b.x1, b.y1, [&](int x, int y, Point p) {
    float d = 1e9f;
    // Each pixel takes the nearest of all segments, so the cost grows with pixel count times
    // segment count.
    for (size_t i = 1; i < line.size(); i++) d = std::min(d, segmentDistance(p, line[i - 1], line[i]));
    float cover = coverage(d - width / 2);
    if (cover > 0) canvas.blend(x, y, shader(p), cover * alpha);
  });
}

void glow(Canvas &canvas, Point c, float radius, Colour colour, float strength, float falloff) {
  forEachPixel(canvas, static_cast<int>(c.x - radius), static_cast<int>(c.y - radius), static_cast<int>(c.x + radius) + 1,
               static_cast<int>(c.y + radius) + 1, [&](int x, int y, Point p) {
                 // r is 0 at the centre and 1 at radius. Only pixels with r < 1 get light. For
                 // example, r = 0.5 with falloff 2 adds strength × 0.25.
                 float r = std::hypot(p.x - c.x, p.y - c.y) / radius;
                 if (r < 1) canvas.addLight(x, y, colour, strength * std::pow(1 - r, falloff));
               });
}

void softShadow(Canvas &canvas, Point c, float rx, float ry, float alpha) {
  forEachPixel(canvas, static_cast<int>(c.x - rx), static_cast<int>(c.y - ry), static_cast<int>(c.x + rx) + 1,
               static_cast<int>(c.y + ry) + 1, [&](int x, int y, Point p) {
                 float dx = (p.x - c.x) / rx, dy = (p.y - c.y) / ry;
                 float r = std::sqrt(dx * dx + dy * dy);
                 // Fixed near-black colour. Opacity falls from alpha at the centre to 0 at the
                 // rim, and r = 0.5 gives alpha/4.
                 if (r < 1) canvas.blend(x, y, Colour{0.02f, 0.02f, 0.04f, 1}, alpha * (1 - r) * (1 - r));
               });
}

Polyline arc(Point c, float rx, float ry, float from, float to, int steps) {
  Polyline line;
  // Gives steps + 1 points, the first at angle from and the last at angle to.
  for (int i = 0; i <= steps; i++) {
    float a = from + (to - from) * i / steps;
    line.push_back({c.x + rx * std::cos(a), c.y + ry * std::sin(a)});
  }
  return line;
}

Polyline star(Point c, float outer, float inner, int points, float rotation) {
  Polyline shape;
  // Gives 2 × points vertices, π/points apart, with even indices on outer and odd on inner. The
  // −π/2 places the first outer vertex at smaller y than the centre. With inner equal to outer the
  // result is a regular polygon.
  for (int i = 0; i < points * 2; i++) {
    float r = i % 2 ? inner : outer;
    float a = rotation + i * kPi / points - kPi / 2;
    shape.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
  }
  return shape;
}

Polyline transformed(const Polyline &polygon, Point offset, float scale) {
  Polyline out;
  // Scales about the origin first, then offsets.
  for (const Point &p : polygon) out.push_back({p.x * scale + offset.x, p.y * scale + offset.y});
  return out;
}

Polyline bezier(Point a, Point b, Point c, int steps) {
  Polyline line;
  for (int i = 0; i <= steps; i++) {
    // Quadratic Bernstein form. t = 0 gives a, t = 1 gives c, and b pulls the middle.
    float t = static_cast<float>(i) / steps, u = 1 - t;
    line.push_back({u * u * a.x + 2 * u * t * b.x + t * t * c.x, u * u * a.y + 2 * u * t * b.y + t * t * c.y});
  }
  return line;
}
