// Anti-aliased shapes filled through shaders: rectangles, polygons, ellipses, strokes, glows.
#pragma once

#include <algorithm>
#include <functional>
#include <vector>

#include "paint/canvas.h"
#include "paint/colour.h"

using Polyline = std::vector<Point>;
// A shader gives the straight colour of a point inside a shape.
using Shader = std::function<Colour(Point)>;

inline Shader solid(Colour c) {
  return [c](Point) { return c; };
}
// Colour from a at point pa to b at point pb, constant across.
Shader linear(Point pa, Colour a, Point pb, Colour b);
// Colour a at the centre to b at radius.
Shader radial(Point centre, float radius, Colour a, Colour b);
// The shader's colour darkened and lightened by fractal noise (amount 0 … 1, scale in pixels).
Shader grainy(Shader base, float scale, float amount, uint32_t seed);
// Wood: streaks along the direction of angle degrees, with knots of darker rings.
Shader wood(Colour light, Colour dark, float angle, float scale, uint32_t seed);

// Calls shade(x, y, centre point) for every pixel of the clipped rectangle [x0, x1) × [y0, y1).
template <typename Shade>
void forEachPixel(Canvas &canvas, int x0, int y0, int x1, int y1, Shade shade) {
  for (int y = std::max(y0, 0); y < std::min(y1, canvas.height()); y++) {
    for (int x = std::max(x0, 0); x < std::min(x1, canvas.width()); x++) shade(x, y, Point{x + 0.5f, y + 0.5f});
  }
}

void fillRect(Canvas &canvas, float x0, float y0, float x1, float y1, const Shader &shader, float alpha = 1);
void fillRoundRect(Canvas &canvas, float x0, float y0, float x1, float y1, float radius, const Shader &shader, float alpha = 1);
void fillPolygon(Canvas &canvas, const Polyline &polygon, const Shader &shader, float alpha = 1);
void fillEllipse(Canvas &canvas, Point centre, float rx, float ry, const Shader &shader, float alpha = 1);
// A ring between two ellipse outlines (width in pixels).
void strokeEllipse(Canvas &canvas, Point centre, float rx, float ry, float width, const Shader &shader, float alpha = 1);
void strokeLine(Canvas &canvas, Point a, Point b, float width, const Shader &shader, float alpha = 1);
void strokePolyline(Canvas &canvas, const Polyline &line, float width, const Shader &shader, float alpha = 1);
// A soft additive light: strength × (1 − r/radius)^falloff.
void glow(Canvas &canvas, Point centre, float radius, Colour colour, float strength, float falloff = 2);
// A soft dark blot (shadow) laid over: alpha × (1 − r)^2 inside the ellipse.
void softShadow(Canvas &canvas, Point centre, float rx, float ry, float alpha);

// Points on an ellipse arc from angle from to to (radians), steps + 1 points.
Polyline arc(Point centre, float rx, float ry, float from, float to, int steps);
// A closed regular star or polygon: points alternate between outer and inner radius.
Polyline star(Point centre, float outer, float inner, int points, float rotation);
// The polygon moved and scaled: p × scale + offset.
Polyline transformed(const Polyline &polygon, Point offset, float scale);
// A quadratic Bézier curve from a to c bending toward b.
Polyline bezier(Point a, Point b, Point c, int steps);
