// Outdoor scenery: dusk sky with clouds, perspective sea, rocks, the lighthouse and boats.
#include "scenery/outdoor.h"

#include <cmath>

#include "paint/colour.h"
#include "paint/noise.h"

namespace {

constexpr float kPi = 3.14159265f;

// Positions run from 0 at the top of the sky to 1 at the horizon. paintSea reuses the same table
// for its reflection.
const GradientStop kSkyStops[] = {
    {0.00f, hex(0x141b42)}, {0.32f, hex(0x343872)}, {0.58f, hex(0x8a4d7f)},
    {0.78f, hex(0xd9755f)}, {0.92f, hex(0xf2a862)}, {1.00f, hex(0xffd597)},
};

Colour nightTint(Colour c, float dusk) {
  // The night colour scales red, green and blue by 0.28, 0.33 and 0.5, adding 0.02, 0.04 and 0.1.
  // dusk 0 returns c unchanged; 1 returns the night colour.
  Colour night{c.r * 0.28f + 0.02f, c.g * 0.33f + 0.04f, c.b * 0.5f + 0.1f, c.a};
  return mix(c, night, dusk);
}

float cloudDensity(float x, float y, float horizon, uint32_t seed) {
  // The cloud band is zero above row 20, full from row 110, and falls back to zero between
  // horizon−90 and horizon−25.
  float band = smoothstep(20, 110, y) * (1 - smoothstep(horizon - 90, horizon - 25, y));
  // Noise stretched far more across (÷340) than down (÷48) makes long flat clouds. Only values
  // between 0.47 and 0.66 ramp up to full density.
  float d = fbm(x / 340, y / 48, 5, seed);
  return smoothstep(0.47f, 0.66f, d) * band;
}

}  // namespace

void paintSky(Canvas &canvas, const SkyLight &light, uint32_t seed, float drift) {
  // Only rows 0 through the horizon row are painted.
  forEachPixel(canvas, 0, 0, canvas.width(), static_cast<int>(light.horizon) + 1, [&](int x, int y, Point p) {
    Colour c = gradient(kSkyStops, p.y / light.horizon);
    // Horizontal distance is scaled by 0.7, so the haze reaches further sideways than up.
    float sunDistance = std::hypot((p.x - light.sun.x) * 0.7f, p.y - light.sun.y);
    // Warm haze around the sun, widest along the horizon.
    float haze = std::exp(-sunDistance / 260) * 0.55f + std::exp(-sunDistance / 70) * 0.6f;
    c = mix(c, hex(0xffe2a8), haze * (1 - light.dusk));
    // drift shifts only the cloud field sideways; haze and sun stay put.
    float cx = p.x + drift;
    float d = cloudDensity(cx, p.y, light.horizon, seed);
    if (d > 0) {
      // Clouds are lit from below by the low sun: bright where the density drops beneath.
      float below = cloudDensity(cx, p.y + 7, light.horizon, seed);
      float rim = clamp01((d - below) * 3.5f);
      float nearSun = std::exp(-std::fabs(p.x - light.sun.x) / 420);
      Colour body = mix(hex(0x3d3160), hex(0x8e4f78), p.y / light.horizon);
      Colour lit = mix(hex(0xe9866b), hex(0xffc37f), nearSun);
      Colour cloud = mix(body, lit, rim * 0.9f + nearSun * 0.25f);
      c = mix(c, cloud, d * 0.92f);
    }
    // Sun disc with an antialiased edge from coverage, drawn only above the horizon and faded by
    // dusk.
    if (sunDistance < light.sunRadius + 1.5f && p.y < light.horizon) {
      c = mix(c, hex(0xfff4d6), coverage(sunDistance - light.sunRadius) * (1 - light.dusk));
    }
    canvas.set(x, y, nightTint(c, light.dusk));
  });
}

void paintStars(Canvas &canvas, float horizon, float night, uint32_t seed) {
  // No stars when night ≤ 0.
  if (night <= 0) return;
  Random random(seed);
  for (int i = 0; i < 260; i++) {
    // Stars fill only the top 80% of the sky. Brightness falls linearly to zero toward the
    // horizon.
    float x = random.range(0, static_cast<float>(canvas.width())), y = random.range(0, horizon * 0.8f);
    float size = random.range(0.5f, 1.4f), brightness = random.range(0.3f, 1.0f) * night * (1 - y / horizon);
    glow(canvas, {x, y}, size * 2.2f, hex(0xfff6e0), brightness, 1.5f);
  }
}

void paintSea(Canvas &canvas, const SkyLight &light, uint32_t seed, float phase) {
  int top = static_cast<int>(light.horizon);
  float depth = canvas.height() - light.horizon;
  forEachPixel(canvas, 0, top, canvas.width(), canvas.height(), [&](int x, int y, Point p) {
    // Rows below the horizon, plus 0.5 so z stays finite. z = 260/d: the first row gives 520, d =
    // 260 gives 1.
    float d = p.y - light.horizon + 0.5f;
    float z = 260 / d;  // distance on the water plane
    // u is multiplied by z, so far rows cover more water per pixel and their waves look smaller.
    float u = (p.x - 512) * z / 60, v = z * 3 + phase * 0.6f;
    float w = fbm(u * 0.35f + phase * 0.05f, v, 4, seed);
    float ripple = std::sin(v * 5.5f + fbm(u * 0.2f, v * 0.5f, 2, seed + 5) * 9) * 0.5f + 0.5f;
    float t = d / depth;
    // The sky mirrored in the water near the horizon, deep blue-green nearer.
    // Waves tilt the mirror, so the reflection is the sky's gradient and haze, broken up.
    float mirrorT = clamp01(1 - d * (0.7f + (w - 0.5f) * 0.6f) / light.horizon);
    Colour reflected = gradient(kSkyStops, mirrorT);
    float sunDistance = std::fabs(p.x - light.sun.x) * 0.7f + d * 0.5f;
    reflected = mix(reflected, hex(0xffe2a8), (std::exp(-sunDistance / 260) * 0.5f) * (1 - light.dusk));
    Colour deep = mix(hex(0x2b4368), hex(0x13213a), smoothstep(0.1f, 1, t));
    // The deep-water weight grows from 0.1 at the horizon to 0.95 from t = 0.45 down.
    Colour c = mix(reflected, deep, smoothstep(0.0f, 0.45f, t) * 0.85f + 0.1f);
    c = shade(c, 0.82f + w * 0.3f + ripple * 0.08f);
    // The sun's glitter path: crests catching the light.
    float width = 14 + d * 0.75f;
    float path = std::exp(-std::pow((p.x - light.sun.x) / width, 2.0f));
    // Only wave values above 0.45 glint, reaching full strength at about 0.87.
    float crest = std::pow(clamp01((w - 0.45f) * 2.4f) * (0.6f + ripple * 0.4f), 2.0f);
    c = mix(c, hex(0xffd9a0), path * crest * (1 - t * 0.6f) * (1 - light.dusk));
    // Faint foam streaks everywhere.
    c = mix(c, hex(0xc9b7c9), std::pow(clamp01((ripple - 0.9f) * 10), 2.0f) * 0.12f * (1 - t));
    // The sea gets 0.8 of the dusk tint, so it darkens less than the sky.
    canvas.set(x, y, nightTint(c, light.dusk * 0.8f));
  });
}

void paintRocks(Canvas &canvas, const Polyline &outline, const SkyLight &light, uint32_t seed) {
  Shader shader = [&](Point p) {
    float n = ridged(p.x / 120, p.y / 80, 4, seed);
    // Finite difference of ridged noise across 6 pixels. Its sign flips with the sun's side, so
    // faces turned toward the sun come out lighter.
    float slope = ridged((p.x + 3) / 90, p.y / 60, 5, seed) - ridged((p.x - 3) / 90, p.y / 60, 5, seed);
    float lit = clamp01(0.5f + slope * 6 * (light.sun.x > p.x ? 1 : -1));
    Colour c = mix(hex(0x2a2231), hex(0x6b5057), n);
    c = mix(c, hex(0xd98b64), lit * 0.45f * (1 - light.dusk));
    c = shade(c, 0.9f + fbm(p.x / 20, p.y / 20, 3, seed + 3) * 0.2f);
    return nightTint(c, light.dusk * 0.8f);
  };
  fillPolygon(canvas, outline, shader);
}

Rect lighthouseDoor(const LighthouseShape &s) {
  // Width is 30% and height 62% of baseWidth, centred on x, with the bottom on base. harbour.cpp
  // reuses this rectangle to place its door picture.
  float w = s.baseWidth * 0.3f;
  return {s.x - w / 2, s.base - s.baseWidth * 0.62f, s.x + w / 2, s.base};
}

void paintLighthouse(Canvas &canvas, const LighthouseShape &s, const SkyLight &light) {
  float height = s.base - s.top;
  // Half-width at row y, interpolated linearly from topWidth at the top to baseWidth at the base.
  auto halfWidth = [&](float y) { return lerp(s.topWidth, s.baseWidth, (y - s.top) / height) / 2; };
  Polyline tower = {{s.x - s.topWidth / 2, s.top}, {s.x + s.topWidth / 2, s.top}, {s.x + s.baseWidth / 2, s.base}, {s.x - s.baseWidth / 2, s.base}};
  bool sunRight = light.sun.x > s.x;
  fillPolygon(canvas, tower, [&](Point p) {
    float hw = halfWidth(p.y);
    // Place across the tower at this row, from −1 to 1. The angle is shifted 0.75 radians toward
    // the sun's side, so the lit flank faces the sun.
    float n = std::clamp((p.x - s.x) / hw, -1.0f, 1.0f);
    float facing = std::cos(std::asin(n) - (sunRight ? 0.75f : -0.75f));
    // Seven horizontal bands, alternating between two paints by index parity.
    int band = static_cast<int>((p.y - s.top) / height * 7);
    Colour paint = band % 2 ? hex(0xb8353a) : hex(0xeee4d4);
    float weather = fbm(p.x / 6, p.y / 30, 3, 77);
    paint = shade(paint, 0.9f + weather * 0.15f);
    Colour litSide = mix(paint, hex(0xffb27a), 0.25f * (1 - light.dusk));
    // The shadow side gets 0.38 of the paint. Light weight is facing·0.8 + 0.25, clamped to 0…1.
    Colour c = mix(shade(paint, 0.38f), litSide, clamp01(facing * 0.8f + 0.25f));
    return nightTint(c, light.dusk * 0.7f);
  });
  // Two small windows up the tower.
  for (float f : {0.28f, 0.58f}) {
    float y = s.top + height * f;
    fillRoundRect(canvas, s.x - 5, y - 9, s.x + 5, y + 9, 4, solid(hex(0x1c1c2a)));
  }
  // The door: an arch of stone around dark planks.
  Rect door = lighthouseDoor(s);
  float archR = (door.x1 - door.x0) / 2;
  // The stone surround is 4 pixels wider all round; it and the planks reach 2 pixels below
  // door.y1.
  fillRoundRect(canvas, door.x0 - 4, door.y0 - 4, door.x1 + 4, door.y1 + 2, archR + 4, solid(nightTint(hex(0x8d8073), light.dusk)));
  fillRoundRect(canvas, door.x0, door.y0, door.x1, door.y1 + 2, archR,
                [&](Point p) { return nightTint(mix(hex(0x5a3826), hex(0x2f1d16), (p.y - door.y0) / (door.y1 - door.y0)), light.dusk); });
  // Two plank lines at one third and two thirds of the width.
  for (int i = 1; i < 3; i++) {
    float x = door.x0 + (door.x1 - door.x0) * i / 3;
    strokeLine(canvas, {x, door.y0 + 6}, {x, door.y1}, 1.2f, solid(hex(0x24150f)));
  }
  // Knob 6 pixels inside the right edge, 4 below the middle.
  fillEllipse(canvas, {door.x1 - 6, (door.y0 + door.y1) / 2 + 4}, 2, 2, solid(hex(0xd8b060)));
  // Gallery, lamp room and dome.
  float galleryW = s.topWidth * 1.5f, g0 = s.top - 12;
  fillRect(canvas, s.x - galleryW / 2, g0, s.x + galleryW / 2, s.top + 2, linear({0, g0}, hex(0x3a3a46), {0, s.top}, hex(0x1c1c26)));
  float lampW = s.topWidth * 0.82f, l0 = g0 - s.topWidth * 0.75f;
  fillRect(canvas, s.x - lampW / 2, l0, s.x + lampW / 2, g0, [&](Point p) {
    Colour glass = mix(hex(0x2a2f4a), hex(0x9b6b7c), clamp01((p.x - (s.x - lampW / 2)) / lampW) * 0.6f);
    // lampGlow is used directly as the mix weight between the glass colour and the light colour.
    return mix(glass, hex(0xfff1b8), s.lampGlow);
  });
  // Five mullions, including both edges.
  for (int i = 0; i <= 4; i++) {
    float x = s.x - lampW / 2 + lampW * i / 4;
    strokeLine(canvas, {x, l0}, {x, g0}, 1.6f, solid(hex(0x16161e)));
  }
  // Railing of the gallery.
  strokeLine(canvas, {s.x - galleryW / 2, g0 - 9}, {s.x + galleryW / 2, g0 - 9}, 1.5f, solid(hex(0x1a1a22)));
  // Nine railing posts, each 9 pixels high.
  for (int i = 0; i <= 8; i++) {
    float x = s.x - galleryW / 2 + galleryW * i / 8;
    strokeLine(canvas, {x, g0 - 9}, {x, g0}, 1.1f, solid(hex(0x1a1a22)));
  }
  float domeR = lampW * 0.62f;
  // Angles π to 2π of an ellipse centred on the lamp room's top edge l0, with radii domeR and
  // 0.8·domeR. The finial below sits 4 pixels beyond that vertical radius.
  Polyline dome = arc({s.x, l0}, domeR, domeR * 0.8f, kPi, 2 * kPi, 24);
  fillPolygon(canvas, dome, [&](Point p) {
    float n = (p.x - s.x) / domeR;
    return nightTint(mix(hex(0x3b1418), hex(0xa5383b), clamp01(0.5f + n * (sunRight ? 0.6f : -0.6f))), light.dusk * 0.7f);
  });
  fillEllipse(canvas, {s.x, l0 - domeR * 0.8f - 4}, 4, 4, solid(hex(0x2a1a1a)));
  // The glows appear only when lampGlow > 0 and scale with it.
  if (s.lampGlow > 0) {
    glow(canvas, {s.x, (l0 + g0) / 2}, 220, hex(0xffe9a8), 0.8f * s.lampGlow, 2.2f);
    glow(canvas, {s.x, (l0 + g0) / 2}, 50, hex(0xffffff), 0.9f * s.lampGlow, 1.5f);
  }
}

void paintBoat(Canvas &canvas, Point w, float length, Colour hull, const SkyLight &light) {
  // w is the waterline point at mid-hull; h, 22% of the length, sets every vertical proportion.
  float h = length * 0.22f;
  Polyline body = {{w.x - length / 2, w.y - h}, {w.x + length / 2 + length * 0.08f, w.y - h * 1.25f}, {w.x + length * 0.4f, w.y},
                   {w.x - length * 0.42f, w.y + h * 0.05f}};
  // Reflection first: the hull mirrored, wavering and dark.
  for (int i = 0; i < 18; i++) {
    float y = w.y + i * h * 0.09f;
    float wobble = std::sin(i * 1.7f) * 3;
    strokeLine(canvas, {w.x - length * 0.4f + wobble, y}, {w.x + length * 0.38f + wobble, y}, h * 0.06f,
               solid(nightTint(shade(hull, 0.35f), light.dusk)), 0.35f * (1 - i / 18.0f));
  }
  // The hull is drawn after the reflection, so it covers the reflection's top.
  fillPolygon(canvas, body, linear({w.x, w.y - h}, nightTint(hull, light.dusk * 0.7f), {w.x, w.y}, nightTint(shade(hull, 0.45f), light.dusk)));
  strokeLine(canvas, {w.x - length / 2, w.y - h}, {w.x + length / 2 + length * 0.08f, w.y - h * 1.25f}, 2.2f, solid(hex(0xe8dccb)));
  fillRect(canvas, w.x - length * 0.15f, w.y - h * 1.9f, w.x + length * 0.12f, w.y - h * 1.02f,
           solid(nightTint(hex(0xd9cbb4), light.dusk * 0.7f)));
  fillRect(canvas, w.x - length * 0.1f, w.y - h * 1.7f, w.x + length * 0.07f, w.y - h * 1.45f, solid(hex(0x2b3046)));
  // The mast rises to 4.2·h. Two lines run from near its top to the bow and the stern.
  strokeLine(canvas, {w.x - length * 0.25f, w.y - h}, {w.x - length * 0.25f, w.y - h * 4.2f}, 2.4f, solid(hex(0x3a2a20)));
  strokeLine(canvas, {w.x - length * 0.25f, w.y - h * 4.1f}, {w.x + length * 0.45f, w.y - h * 1.2f}, 0.9f, solid(hex(0x2b2220)));
  strokeLine(canvas, {w.x - length * 0.25f, w.y - h * 4.1f}, {w.x - length * 0.55f, w.y - h * 1.05f}, 0.9f, solid(hex(0x2b2220)));
}
