// Canvas: premultiplied compositing, resampling, distance helpers and PNG/JPEG output.
#include "paint/canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "engine/codecs/image.h"

namespace {

// Returned for reads outside the canvas and for fully transparent pixels.
const Colour kClear{0, 0, 0, 0};

// Clamps to 0 … 1, then rounds: 0.5 becomes 128.
uint32_t toByte(float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

bool writeFile(const std::string &path, const uint8_t *data, uint32_t size) {
  FILE *file = fopen(path.c_str(), "wb");
  bool ok = file && fwrite(data, 1, size, file) == size;
  // The result of fclose is folded into ok, so a write that fails while flushing also reports
  // failure.
  if (file) ok = fclose(file) == 0 && ok;
  return ok;
}

// Pixels in the encoders' layout: red in bits 0-7, green 8-15, blue 16-23, alpha 24-31.
std::unique_ptr<uint32_t[]> encoderPixels(const Canvas &canvas, bool opaque) {
  auto pixels = std::make_unique<uint32_t[]>(static_cast<size_t>(canvas.width()) * canvas.height());
  for (int y = 0; y < canvas.height(); y++) {
    for (int x = 0; x < canvas.width(); x++) {
      // For JPEG the premultiplied colour is used with alpha forced to 255, which is the picture
      // composited over black. PNG keeps straight colour and real alpha.
      Colour c = opaque ? canvas.premultiplied(x, y) : canvas.straight(x, y);
      uint32_t alpha = opaque ? 255 : toByte(c.a);
      pixels[static_cast<size_t>(y) * canvas.width() + x] = toByte(c.r) | toByte(c.g) << 8 | toByte(c.b) << 16 | alpha << 24;
    }
  }
  return pixels;
}

bool encode(const Canvas &canvas, int32_t type, int quality, const std::string &path) {
  KImage image;
  image.width = canvas.width();
  image.height = canvas.height();
  image.hasAlpha = type == K_IMAGE_PNG;
  image.pixels = encoderPixels(canvas, type != K_IMAGE_PNG).release();
  std::unique_ptr<KImageHandler> handler(KImageHandler::create(type));
  uint8_t *data = nullptr;
  uint32_t size = 0;
  // A missing handler for the type or a failed encode returns false without writing any file.
  if (!handler || !handler->encode(&data, &size, &image, quality)) return false;
  bool ok = writeFile(path, data, size);
  // The encoded bytes are freed with delete[] once they are written or the write has failed.
  delete[] data;
  return ok;
}

}  // namespace

Canvas::Canvas(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height, kClear) {}

void Canvas::blend(int x, int y, Colour colour, float cover) {
  // colour is straight; its alpha times the cover, clamped to 1, becomes the source-over weight on
  // the premultiplied pixel. Example: opaque white at cover 0.5 over a transparent pixel gives
  // (0.5, 0.5, 0.5, 0.5).
  if (x < 0 || y < 0 || x >= width_ || y >= height_ || cover <= 0) return;
  float a = colour.a * std::min(cover, 1.0f);
  Colour &p = premultiplied(x, y);
  p.r = colour.r * a + p.r * (1 - a);
  p.g = colour.g * a + p.g * (1 - a);
  p.b = colour.b * a + p.b * (1 - a);
  p.a = a + p.a * (1 - a);
}

// This is additive, not source-over: each channel grows by colour × alpha × amount and saturates
// at 1, so repeated light brightens toward white.
void Canvas::addLight(int x, int y, Colour colour, float amount) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_ || amount <= 0) return;
  Colour &p = premultiplied(x, y);
  float a = colour.a * amount;
  p.r = std::min(p.r + colour.r * a, 1.0f);
  p.g = std::min(p.g + colour.g * a, 1.0f);
  p.b = std::min(p.b + colour.b * a, 1.0f);
  p.a = std::min(p.a + a, 1.0f);
}

const Colour &Canvas::premultiplied(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return kClear;
  return pixels_[static_cast<size_t>(y) * width_ + x];
}

Colour Canvas::straight(int x, int y) const {
  const Colour &p = premultiplied(x, y);
  // A pixel with zero alpha returns kClear, which avoids dividing by zero.
  if (p.a <= 0) return kClear;
  return {p.r / p.a, p.g / p.a, p.b / p.a, p.a};
}

Colour Canvas::sample(float x, float y) const {
  // Shifts by half a pixel because pixel centres sit at .5. Sampling at (10.5, 4.5) gives tx = ty
  // = 0 and returns pixel (10, 4) exactly.
  float fx = x - 0.5f, fy = y - 0.5f;
  int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
  float tx = fx - x0, ty = fy - y0;
  Colour sum{0, 0, 0, 0};
  auto add = [&](int px, int py, float w) {
    const Colour &p = premultiplied(px, py);
    sum.r += p.r * w;
    sum.g += p.g * w;
    sum.b += p.b * w;
    sum.a += p.a * w;
  };
  // The four weights sum to 1. Neighbours outside the canvas read as transparent through the
  // bounds-checked accessor.
  add(x0, y0, (1 - tx) * (1 - ty));
  add(x0 + 1, y0, tx * (1 - ty));
  add(x0, y0 + 1, (1 - tx) * ty);
  add(x0 + 1, y0 + 1, tx * ty);
  // Interpolating premultiplied values and then dividing by the summed alpha keeps transparent
  // neighbours from darkening the colour.
  if (sum.a <= 0) return kClear;
  return {sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, sum.a};
}

void Canvas::set(int x, int y, Colour c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  // The colour is premultiplied before storing; the old pixel is replaced, not blended.
  premultiplied(x, y) = {c.r * c.a, c.g * c.a, c.b * c.a, c.a};
}

void Canvas::draw(const Canvas &src, int x, int y, float alpha) {
  for (int sy = 0; sy < src.height(); sy++) {
    for (int sx = 0; sx < src.width(); sx++) {
      int dx = x + sx, dy = y + sy;
      if (dx < 0 || dy < 0 || dx >= width_ || dy >= height_) continue;
      const Colour &s = src.premultiplied(sx, sy);
      Colour &d = premultiplied(dx, dy);
      // Source-over of the premultiplied src, with alpha scaling the whole source. Pixels that
      // land outside this canvas are skipped.
      float k = 1 - s.a * alpha;
      d = {s.r * alpha + d.r * k, s.g * alpha + d.g * k, s.b * alpha + d.b * k, s.a * alpha + d.a * k};
    }
  }
}

void Canvas::drawTransformed(const Canvas &src, Point centre, float scale, float angle, float alpha) {
  float radians = angle * 3.14159265f / 180;
  float c = std::cos(radians), s = std::sin(radians);
  // half is half the scaled diagonal plus 2, giving a square that holds src at any angle, and only
  // that square is scanned. Example: a 100 × 100 src at scale 1 gives half ≈ 72.7.
  float half = 0.5f * std::hypot(static_cast<float>(src.width()), static_cast<float>(src.height())) * scale + 2;
  int x0 = static_cast<int>(centre.x - half), x1 = static_cast<int>(centre.x + half);
  int y0 = static_cast<int>(centre.y - half), y1 = static_cast<int>(centre.y + half);
  for (int y = std::max(y0, 0); y <= std::min(y1, height_ - 1); y++) {
    for (int x = std::max(x0, 0); x <= std::min(x1, width_ - 1); x++) {
      // Screen y grows downwards, so a counter-clockwise turn on screen maps back like this.
      float dx = (x + 0.5f - centre.x) / scale, dy = (y + 0.5f - centre.y) / scale;
      // Maps each destination pixel back through the inverse rotation and scale into src
      // coordinates measured from src's top-left.
      float u = c * dx - s * dy + src.width() * 0.5f;
      float v = s * dx + c * dy + src.height() * 0.5f;
      // Skips points more than a pixel outside src; sample treats the fringe as transparent, so
      // the edges come out anti-aliased.
      if (u < -1 || v < -1 || u > src.width() + 1 || v > src.height() + 1) continue;
      Colour p = src.sample(u, v);
      // sample returns straight colour, and alpha acts as the cover, so blend multiplies alpha by
      // the sampled alpha.
      blend(x, y, p, alpha);
    }
  }
}

Canvas Canvas::cropped(int x, int y, int width, int height) const {
  Canvas out(width, height);
  for (int j = 0; j < height; j++) {
    // Reads go through the const, bounds-checked accessor, so any part of the window outside this
    // canvas becomes transparent.
    for (int i = 0; i < width; i++) out.premultiplied(i, j) = premultiplied(x + i, y + j);
  }
  return out;
}

Canvas Canvas::resized(int width, int height) const {
  Canvas out(width, height);
  // sx and sy are source pixels per output pixel. When both axes grow or stay the same, bilinear
  // sampling is taken at each output centre; otherwise the code uses a box average.
  float sx = static_cast<float>(width_) / width, sy = static_cast<float>(height_) / height;
  for (int j = 0; j < height; j++) {
    for (int i = 0; i < width; i++) {
      if (sx <= 1 && sy <= 1) {
        Colour p = sample((i + 0.5f) * sx, (j + 0.5f) * sy);
        out.set(i, j, p);
        continue;
      }
      // Box filter over the source footprint.
      int ax = static_cast<int>(i * sx), bx = std::max(ax + 1, static_cast<int>((i + 1) * sx));
      int ay = static_cast<int>(j * sy), by = std::max(ay + 1, static_cast<int>((j + 1) * sy));
      Colour sum{0, 0, 0, 0};
      for (int y = ay; y < by; y++) {
        for (int x = ax; x < bx; x++) {
          const Colour &p = premultiplied(x, y);
          sum.r += p.r;
          sum.g += p.g;
          sum.b += p.b;
          sum.a += p.a;
        }
      }
      float n = static_cast<float>((bx - ax) * (by - ay));
      out.premultiplied(i, j) = {sum.r / n, sum.g / n, sum.b / n, sum.a / n};
    }
  }
  return out;
}

void Canvas::fade(float factor) {
  // Scaling every premultiplied channel by the same factor lowers alpha and leaves the straight
  // colour unchanged.
  for (Colour &p : pixels_) p = {p.r * factor, p.g * factor, p.b * factor, p.a * factor};
}

bool Canvas::savePng(const std::string &path) const { return encode(*this, K_IMAGE_PNG, 94, path); }

bool Canvas::saveJpg(const std::string &path, int quality) const { return encode(*this, K_IMAGE_JPG, quality, path); }

std::vector<uint32_t> Canvas::argb() const {
  std::vector<uint32_t> out(pixels_.size());
  for (int y = 0; y < height_; y++) {
    for (int x = 0; x < width_; x++) {
      Colour c = straight(x, y);
      // Uses straight colour packed as 0xAARRGGBB, a different byte order from encoderPixels.
      out[static_cast<size_t>(y) * width_ + x] = toByte(c.a) << 24 | toByte(c.r) << 16 | toByte(c.g) << 8 | toByte(c.b);
    }
  }
  return out;
}

float segmentDistance(Point p, Point a, Point b) {
  float dx = b.x - a.x, dy = b.y - a.y;
  float length = dx * dx + dy * dy;
  // t is p's projection onto the segment, clamped to the segment's ends. A zero-length segment
  // measures to a.
  float t = length > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length, 0.0f, 1.0f) : 0;
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

float polygonDistance(Point p, const std::vector<Point> &polygon) {
  float best = 1e9f;
  bool inside = false;
  // j trails i, so the first edge pairs the last point with the first and the polygon closes
  // itself. The polygon needs at least one point.
  for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
    const Point &a = polygon[i], &b = polygon[j];
    best = std::min(best, segmentDistance(p, a, b));
    // Even-odd rule: each edge that straddles p's row and crosses it to the right of p flips
    // inside. Only straddling edges reach the division, so b.y − a.y is never zero there.
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside ? -best : best;
}

// Turns signed distance into a one-pixel ramp: d = −0.5 gives 1, 0 (on the edge) gives 0.5, and
// 0.5 gives 0.
float coverage(float d) { return std::clamp(0.5f - d, 0.0f, 1.0f); }
