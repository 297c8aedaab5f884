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
  Canvas() : Canvas(1, 1) {}
  Canvas(int width, int height);
  int width() const { return width_; }
  int height() const { return height_; }
  // Lays colour over the pixel with the given coverage (0 … 1).
  void blend(int x, int y, Colour colour, float coverage);
  // Adds light: the colour times amount is added to the pixel (alpha raised alike).
  void addLight(int x, int y, Colour colour, float amount);
  // The pixel with its colour divided by its alpha (straight), or zero outside.
  Colour straight(int x, int y) const;
  // The stored premultiplied pixel, or transparent outside.
  const Colour &premultiplied(int x, int y) const;
  Colour &premultiplied(int x, int y) { return pixels_[static_cast<size_t>(y) * width_ + x]; }
  // Straight colour with bilinear filtering at a point (pixel centres at .5).
  Colour sample(float x, float y) const;
  // Replaces the pixel with a straight colour.
  void set(int x, int y, Colour straight);
  // Lays src over this canvas with its top-left at (x, y).
  void draw(const Canvas &src, int x, int y, float alpha = 1);
  // Lays src over this canvas turned by angle degrees (counter-clockwise) and scaled about
  // its centre, the centre landing at centre.
  void drawTransformed(const Canvas &src, Point centre, float scale, float angle, float alpha = 1);
  Canvas cropped(int x, int y, int width, int height) const;
  // A copy resampled to the given size (box filter when shrinking, bilinear when growing).
  Canvas resized(int width, int height) const;
  // Every pixel's alpha times factor.
  void fade(float factor);
  // Writes the canvas as an RGBA PNG through the engine's encoder.
  bool savePng(const std::string &path) const;
  // Writes the canvas as an opaque JPEG through the engine's encoder.
  bool saveJpg(const std::string &path, int quality) const;
  // The picture as 0xAARRGGBB words, rows top to bottom.
  std::vector<uint32_t> argb() const;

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
