// Place: maps a prop's design coordinates (a 72 × 72 box) onto a canvas at any size.
#pragma once

#include "paint/canvas.h"
#include "paint/shapes.h"

struct Place {
  float x = 0, y = 0, scale = 1;  // canvas position of the design's (0, 0) and pixels per unit

  Point operator()(float u, float v) const { return {x + u * scale, y + v * scale}; }
  float operator()(float length) const { return length * scale; }
  Polyline operator()(const Polyline &design) const {
    Polyline out;
    for (const Point &p : design) out.push_back((*this)(p.x, p.y));
    return out;
  }
  // Back from canvas to design coordinates (for shaders written in design units).
  Point design(Point p) const { return {(p.x - x) / scale, (p.y - y) / scale}; }
};

// A place that fits the 72-unit design box into a square canvas of the given side with a margin.
inline Place fitted(int side, float margin) { return {margin, margin, (side - 2 * margin) / 72.0f}; }
