// Canvas: premultiplied compositing, distance helpers and PNG output.
#include "canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/codecs/image.h"

Canvas::Canvas(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height, Colour{0, 0, 0, 0}) {}

// The colour comes in straight and is stored premultiplied. Its alpha is scaled by the cover,
// which is capped at 1, and the result is laid over the pixel. Pixels off the canvas and covers of
// zero or less are skipped. Example: opaque red at cover 0.5 over a clear pixel gives r 0.5 and a
// 0.5.
void Canvas::blend(int x, int y, Colour colour, float cover) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_ || cover <= 0) return;
  float a = colour.a * std::min(cover, 1.0f);
  Colour &p = pixels_[static_cast<size_t>(y) * width_ + x];
  p.r = colour.r * a + p.r * (1 - a);
  p.g = colour.g * a + p.g * (1 - a);
  p.b = colour.b * a + p.b * (1 - a);
  p.a = a + p.a * (1 - a);
}

bool Canvas::savePng(const std::string &path) const {
  KImage image;
  image.width = width_;
  image.height = height_;
  image.hasAlpha = true;
  image.pixels = new uint32_t[pixels_.size()];
  for (size_t i = 0; i < pixels_.size(); i++) {
    const Colour &p = pixels_[i];
    auto channel = [&](float premultiplied) {
      // Premultiplied channels are divided back by alpha. Fully clear pixels get 0 so nothing is
      // divided by zero.
      float straight = p.a > 0 ? premultiplied / p.a : 0;
      return static_cast<uint32_t>(std::lround(std::clamp(straight, 0.0f, 1.0f) * 255));
    };
    auto alpha = static_cast<uint32_t>(std::lround(std::clamp(p.a, 0.0f, 1.0f) * 255));
    // Red goes in the low byte and alpha in the high byte.
    image.pixels[i] = channel(p.r) | channel(p.g) << 8 | channel(p.b) << 16 | alpha << 24;
  }
  uint8_t *data = nullptr;
  uint32_t size = 0;
  if (!KImageHandler::encodeImage(K_IMAGE_PNG, &image, &data, &size)) return false;
  FILE *file = fopen(path.c_str(), "wb");
  bool ok = file && fwrite(data, 1, size, file) == size;
  // The close result counts too, so a failed final flush is reported as a failure.
  if (file) ok = fclose(file) == 0 && ok;
  delete[] data;
  return ok;
}

float segmentDistance(Point p, Point a, Point b) {
  float dx = b.x - a.x, dy = b.y - a.y;
  float length = dx * dx + dy * dy;
  // The projection of p onto the segment is clamped to its ends. A zero-length segment measures to
  // a. Example: p (1,1) against (0,0)-(2,0) gives t 0.5 and distance 1.
  float t = length > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length, 0.0f, 1.0f) : 0;
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

float polygonDistance(Point p, const std::vector<Point> &polygon) {
  float best = 1e9f;
  bool inside = false;
  // j starts at the last vertex, so the closing edge is tested. An empty polygon never enters the
  // loop and comes back as 1e9, outside.
  for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
    const Point &a = polygon[i], &b = polygon[j];
    best = std::min(best, segmentDistance(p, a, b));
    // This is an even-odd ray crossing. The first test makes sure a.y and b.y differ before the
    // division.
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside ? -best : best;
}

// The shape is blended over a one-pixel ramp. d -0.5 gives 1, d 0 gives 0.5 and d 0.5 gives 0.
float coverage(float d) { return std::clamp(0.5f - d, 0.0f, 1.0f); }
