// The lens: rosette of glass rings and a compass star, and the beehive lens around it.
#include "props/lens.h"

#include <cmath>

#include "paint/colour.h"
#include "paint/noise.h"
#include "paint/shapes.h"

namespace {

constexpr float kPi = 3.14159265f;

// A square turned by quarter turns (counter-clockwise on screen).
Canvas turnedQuarter(const Canvas &tile, int quarters) {
  Canvas out(tile.width(), tile.height());
  int n = tile.width();
  for (int y = 0; y < n; y++) {
    for (int x = 0; x < n; x++) {
      int sx = x, sy = y;
      for (int q = 0; q < (quarters % 4 + 4) % 4; q++) {
        int tx = n - 1 - sy, ty = sx;
        sx = tx;
        sy = ty;
      }
      out.premultiplied(x, y) = tile.premultiplied(sx, sy);
    }
  }
  return out;
}

}  // namespace

const int kLensStartTurns[9] = {1, 2, 3, 3, 1, 2, 2, 0, 1};

Canvas lensRosette(int side) {
  Canvas canvas(side, side);
  float s = side / 384.0f;
  Point c{side / 2.0f, side / 2.0f};
  // Brass backing plate and rings of glass catching a warm light.
  fillRect(canvas, 0, 0, static_cast<float>(side), static_cast<float>(side), [&](Point p) {
    float r = std::hypot(p.x - c.x, p.y - c.y) / s;
    float a = std::atan2(p.y - c.y, p.x - c.x);
    float ring = std::fmod(r, 24.0f) / 24;
    Colour glass = mix(hex(0x9ad0e0), hex(0x2a6a8a), ring);
    glass = mix(glass, hex(0xfff0c0), std::pow(1 - ring, 6.0f) * 0.8f);
    // Corners outside the rings: riveted brass.
    if (r > 186) {
      Colour brass = mix(hex(0xd8a848), hex(0x6a4a14), fbm(p.x / 18, p.y / 18, 3, 601));
      return shade(brass, 0.85f + 0.15f * std::cos(a * 3));
    }
    return glass;
  });
  strokeEllipse(canvas, c, 186 * s, 186 * s, 6 * s, solid(hex(0x5a3a10)));
  for (int i = 0; i < 8; i++) {
    float a = i * kPi / 4 + kPi / 8;
    fillEllipse(canvas, {c.x + 240 * s * std::cos(a), c.y + 240 * s * std::sin(a)}, 6 * s, 6 * s, solid(hex(0xf2d080)));
  }
  // The compass star: eight points, the north one red, the east one gold.
  Polyline outer = star(c, 170 * s, 46 * s, 4, 0);
  Polyline inner = star(c, 110 * s, 34 * s, 4, kPi / 4);
  fillPolygon(canvas, inner, solid(hex(0x2a4a6a, 0.85f)));
  fillPolygon(canvas, outer, [&](Point p) {
    float a = std::atan2(p.y - c.y, p.x - c.x);
    bool north = p.y < c.y && std::fabs(p.x - c.x) < std::fabs(p.y - c.y);
    bool east = p.x > c.x && std::fabs(p.y - c.y) < std::fabs(p.x - c.x);
    Colour base = north ? hex(0xc8302a) : east ? hex(0xe8b040) : hex(0xf2ece0);
    return shade(base, 0.8f + 0.25f * std::sin(a * 8));
  });
  strokePolyline(canvas, outer, 2 * s, solid(hex(0x3a2a10)));
  fillEllipse(canvas, c, 26 * s, 26 * s, radial(c, 30 * s, hex(0xfff4c8), hex(0xb07820)));
  // A letter N on the north point, in strokes.
  Point n{c.x, c.y - 128 * s};
  strokePolyline(canvas, {{n.x - 8 * s, n.y + 10 * s}, {n.x - 8 * s, n.y - 10 * s}, {n.x + 8 * s, n.y + 10 * s}, {n.x + 8 * s, n.y - 10 * s}},
                 3 * s, solid(hex(0xfff4e0)));
  return canvas;
}

Canvas lensBeehive(int width, int height, bool scrambled, float glowAmount) {
  Canvas canvas(width, height);
  float cx = width / 2.0f;
  // Stacked prism rings: a barrel of glass, brass bands between them.
  for (int i = 0; i < 12; i++) {
    float y0 = i * height / 12.0f, y1 = (i + 1) * height / 12.0f;
    float bulge = std::sin((i + 0.5f) / 12 * kPi);
    float half = width * (0.36f + 0.14f * bulge);
    fillRect(canvas, cx - half, y0, cx + half, y1, [&](Point p) {
      float u = (p.x - cx) / half;
      float v = (p.y - y0) / (y1 - y0);
      Colour glass = mix(hex(0x8ab8c8, 0.85f), hex(0x1e3a4a, 0.9f), std::fabs(u) * 0.7f + v * 0.3f);
      glass = mix(glass, hex(0xe8f4f8), std::pow(1 - v, 8.0f) * (1 - std::fabs(u)));
      return mix(glass, hex(0xffe8a0), glowAmount * (1 - std::fabs(u) * 0.6f));
    });
    strokeLine(canvas, {cx - half, y1}, {cx + half, y1}, 3, solid(hex(0x8a6420)));
  }
  // Brass cap and foot ring.
  fillPolygon(canvas, arc({cx, height * 0.05f}, width * 0.34f, height * 0.07f, kPi, 2 * kPi, 20),
              linear({cx - width * 0.3f, 0}, hex(0xf2d080), {cx + width * 0.3f, 0}, hex(0x6a4a14)));
  fillRect(canvas, cx - width * 0.37f, height * 0.95f, cx + width * 0.37f, static_cast<float>(height),
           linear({cx - width * 0.3f, 0}, hex(0xf2d080), {cx + width * 0.3f, 0}, hex(0x6a4a14)));
  // The bull's eye in front.
  int side = static_cast<int>(height * 0.52f);
  Canvas rosette = lensRosette(side);
  if (scrambled) {
    int tile = side / 3;
    Canvas mixed(side, side);
    for (int i = 0; i < 9; i++) {
      Canvas part = rosette.cropped((i % 3) * tile, (i / 3) * tile, tile, tile);
      mixed.draw(turnedQuarter(part, kLensStartTurns[i]), (i % 3) * tile, (i / 3) * tile);
    }
    rosette = mixed;
  }
  canvas.draw(rosette, static_cast<int>(cx - side / 2.0f), static_cast<int>(height * 0.45f - side / 2.0f));
  return canvas;
}
