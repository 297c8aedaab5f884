// A small RGBA canvas in premultiplied floats with anti-aliased shape coverage helpers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Colour {
  float r, g, b, a;
};

struct Point {
  float x, y;
};

class Canvas {
 public:
  Canvas(int width, int height);
  int width() const { return width_; }
  int height() const { return height_; }
  // Lays colour over the pixel with the given coverage (0 … 1).
  void blend(int x, int y, Colour colour, float coverage);
  // Writes the canvas as an RGBA PNG through the engine's encoder.
  bool savePng(const std::string &path) const;

 private:
  int width_, height_;
  std::vector<Colour> pixels_;  // premultiplied
};

// Distance from p to the segment a-b.
float segmentDistance(Point p, Point a, Point b);
// Signed distance to a closed polygon: negative inside.
float polygonDistance(Point p, const std::vector<Point> &polygon);
// Anti-aliased coverage of a shape at signed distance d (pixels).
float coverage(float d);
