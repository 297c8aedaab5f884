// drawIcon: a night tile, the beams and the glow of the lamp, the striped tower and its rock.
#include "icon.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The lamp's centre on the 256-pixel icon. The beams start here and the glow is centred here.
constexpr Point kLamp{128, 78};

// Calls shade for every pixel with the pixel's centre (x + 0.5, y + 0.5), so distances are
// measured from pixel centres.
template <typename Shade>
void eachPixel(Canvas &canvas, Shade shade) {
  for (int y = 0; y < canvas.height(); y++) {
    for (int x = 0; x < canvas.width(); x++) shade(x, y, Point{x + 0.5f, y + 0.5f});
  }
}

// Signed distance to the tile: a square with rounded corners.
float tileDistance(Point p) {
  constexpr float kHalf = 124, kRadius = 44;
  // This is a rounded-box distance around the centre (128, 128). The half size of 124 leaves a
  // 4-pixel margin. Example: the centre gives qx = qy = -80, so -80 - 44 = -124 (inside). (4, 128)
  // gives 44 + 0 - 44 = 0, the edge.
  float qx = std::fabs(p.x - 128) - (kHalf - kRadius), qy = std::fabs(p.y - 128) - (kHalf - kRadius);
  return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - kRadius;
}

void drawSky(Canvas &canvas) {
  eachPixel(canvas, [&](int x, int y, Point p) {
    // t runs from 0 at the top to 1 at the bottom, so the sky lightens downwards.
    float t = p.y / kIconSize;
    Colour sky{0.05f + 0.10f * t, 0.09f + 0.14f * t, 0.22f + 0.16f * t, 1};
    canvas.blend(x, y, sky, coverage(tileDistance(p)));
  });
}

void drawBeams(Canvas &canvas) {
  // The angles are in radians and almost mirror each other. Both have a negative sine, so both
  // beams rise slightly because y grows downwards.
  for (float angle : {-0.30f, 3.44f}) {
    Point far{kLamp.x + 260 * std::cos(angle), kLamp.y + 260 * std::sin(angle)};
    eachPixel(canvas, [&](int x, int y, Point p) {
      // far lies exactly 260 from the lamp, so dividing by 260² turns the projection into a
      // fraction along the beam.
      float along = std::clamp(((p.x - kLamp.x) * (far.x - kLamp.x) + (p.y - kLamp.y) * (far.y - kLamp.y)) / (260.0f * 260.0f), 0.0f, 1.0f);
      float width = 4 + 46 * along;
      // The beam's half-width grows from 4 to 50 pixels. Its light falls linearly from 0.55 at the
      // lamp to 0 at the far end.
      float light = coverage(segmentDistance(p, kLamp, far) - width) * (1 - along) * 0.55f;
      canvas.addLight(x, y, Colour{1.0f, 0.86f, 0.5f, 1}, light);
    });
  }
  eachPixel(canvas, [&](int x, int y, Point p) {
    float r = std::hypot(p.x - kLamp.x, p.y - kLamp.y);
    // Gaussian glow: at 26 pixels from the lamp it is exp(-1) × 0.9, about 0.33.
    canvas.addLight(x, y, Colour{1.0f, 0.8f, 0.42f, 1}, std::exp(-std::pow(r / 26.0f, 2.0f)) * 0.9f);
  });
}

void drawTower(Canvas &canvas) {
  const std::vector<Point> rock{{40, 252}, {62, 214}, {104, 204}, {160, 206}, {200, 218}, {220, 252}};
  const std::vector<Point> tower{{108, 212}, {116, 104}, {140, 104}, {148, 212}};
  const std::vector<Point> roof{{110, 70}, {128, 50}, {146, 70}};
  eachPixel(canvas, [&](int x, int y, Point p) {
    // Each blend goes over the previous one, so the order matters: the rock comes last and covers
    // the tower's foot.
    canvas.blend(x, y, Colour{0.93f, 0.92f, 0.88f, 1}, coverage(polygonDistance(p, tower)));
    // Two red bands round the tower.
    bool band = (p.y > 128 && p.y < 150) || (p.y > 172 && p.y < 194);
    if (band) canvas.blend(x, y, Colour{0.72f, 0.14f, 0.12f, 1}, coverage(polygonDistance(p, tower)));
    // The product of two one-axis coverages gives an anti-aliased rectangle. This one is dark, 8
    // high and 44 wide, centred at y 104.
    canvas.blend(x, y, Colour{0.16f, 0.17f, 0.2f, 1}, coverage(std::fabs(p.y - 104) - 4) * coverage(std::fabs(p.x - 128) - 22));
    // A light rectangle, y 72 to 100 and x 115 to 141, above the dark bar.
    canvas.blend(x, y, Colour{1.0f, 0.9f, 0.6f, 1}, coverage(std::fabs(p.y - 86) - 14) * coverage(std::fabs(p.x - 128) - 13));
    canvas.blend(x, y, Colour{0.55f, 0.12f, 0.1f, 1}, coverage(polygonDistance(p, roof)));
    canvas.blend(x, y, Colour{0.08f, 0.1f, 0.12f, 1}, coverage(polygonDistance(p, rock)));
  });
  // The tile's rounded corners also cut the rock.
  eachPixel(canvas, [&](int x, int y, Point p) {
    // Any pixel with tile coverage below 1, including the half-covered edge ring, is cleared
    // completely.
    float outside = 1 - coverage(tileDistance(p));
    if (outside > 0) canvas.premultiplied(x, y) = Colour{0, 0, 0, 0};
  });
}

}  // namespace

// Sky first, light added over it, then the tower and rock blended on top.
void drawIcon(Canvas &canvas) {
  drawSky(canvas);
  drawBeams(canvas);
  drawTower(canvas);
}
