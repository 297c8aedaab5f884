// Particle sprites, white or grey so the effects tint them: spark, glow, smoke puff, star,
// ember, droplet, dust mote and ring.
#include "particles/particle_sprites.h"

#include <cmath>

#include "asset_writer.h"
#include "paint/colour.h"
#include "paint/noise.h"
#include "paint/shapes.h"

namespace {

// Prefix joined to each sprite's file name.
const std::string kFolder = "data/system/particles/";

// A radial profile: alpha = profile(r) with r from 0 (centre) to 1 (edge).
template <typename Profile>
Canvas radialSprite(int size, Colour colour, Profile profile) {
  Canvas canvas(size, size);
  // r is divided by half the size, so r = 1 on the circle inscribed in the square and corner
  // pixels are never set.
  float c = size / 2.0f;
  forEachPixel(canvas, 0, 0, size, size, [&](int x, int y, Point p) {
    float r = std::hypot(p.x - c, p.y - c) / c;
    if (r < 1) canvas.set(x, y, withAlpha(colour, clamp01(profile(r, p))));
  });
  return canvas;
}

Canvas spark() {
  // A soft (1 − r)^3 halo at 80% forms the base. Two thin four-point stars go on top, the second
  // turned 0.785 radians (45°) and at 70% opacity.
  Canvas canvas = radialSprite(32, hex(0xffffff), [](float r, Point) { return std::pow(1 - r, 3.0f) * 0.8f; });
  fillPolygon(canvas, star({16, 16}, 15, 2.2f, 4, 0), solid(hex(0xffffff)));
  fillPolygon(canvas, star({16, 16}, 8, 1.8f, 4, 0.785f), solid(hex(0xffffff, 0.7f)));
  return canvas;
}

Canvas smoke() {
  return radialSprite(64, hex(0xf0f0f0), [](float r, Point p) {
    float n = fbm(p.x / 10, p.y / 10, 4, 971);
    // The noise moves r by up to ±0.25, giving the puff a ragged edge. The smoothstep fades it out
    // between r 0.3 and 1.
    return (1 - smoothstep(0.3f, 1.0f, r + (n - 0.5f) * 0.5f)) * 0.7f;
  });
}

Canvas drop() {
  Canvas canvas(16, 16);
  fillPolygon(canvas, {{8, 1}, {12, 9}, {8, 15}, {4, 9}}, radial({7, 9}, 8, hex(0xffffff), hex(0xc8e0f0, 0.5f)));
  return canvas;
}

Canvas ring() {
  // A Gaussian band peaking at r = 0.75. At r = 0.87, d = 1 and alpha is exp(−1) ≈ 0.37.
  return radialSprite(64, hex(0xffffff), [](float r, Point) { float d = (r - 0.75f) / 0.12f; return std::exp(-d * d); });
}

}  // namespace

void writeParticleSprites(AssetWriter &out) {
  out.png(kFolder + "spark.png", spark());
  out.png(kFolder + "glow.png", radialSprite(64, hex(0xffffff), [](float r, Point) { return std::pow(1 - r, 2.2f); }));
  out.png(kFolder + "smoke.png", smoke());
  Canvas starSprite(32, 32);
  fillPolygon(starSprite, star({16, 17}, 15, 6.5f, 5, 0), radial({14, 14}, 16, hex(0xffffff), hex(0xe8e0c8)));
  out.png(kFolder + "star.png", starSprite);
  // Solid out to r 0.35, then ((1 − r)/0.65)^2, which is also 1 at r = 0.35, so the falloff has no
  // step.
  out.png(kFolder + "ember.png", radialSprite(16, hex(0xffffff), [](float r, Point) { return r < 0.35f ? 1 : std::pow((1 - r) / 0.65f, 2.0f); }));
  out.png(kFolder + "drop.png", drop());
  out.png(kFolder + "dust.png", radialSprite(8, hex(0xffffff), [](float r, Point) { return 1 - r; }));
  out.png(kFolder + "ring.png", ring());
}
