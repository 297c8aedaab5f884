// Colour arithmetic for the painters: hex colours, mixing, shading, easing.
#pragma once

#include <algorithm>
#include <cstdint>

#include "paint/canvas.h"

inline float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

inline float smoothstep(float edge0, float edge1, float x) {
  float t = clamp01((x - edge0) / (edge1 - edge0));
  return t * t * (3 - 2 * t);
}

inline float lerp(float a, float b, float t) { return a + (b - a) * t; }

// 0xRRGGBB with an alpha.
inline Colour hex(uint32_t rgb, float alpha = 1) {
  return {static_cast<float>(rgb >> 16 & 255) / 255, static_cast<float>(rgb >> 8 & 255) / 255,
          static_cast<float>(rgb & 255) / 255, alpha};
}

inline Colour mix(Colour a, Colour b, float t) {
  t = clamp01(t);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Brightness times k (alpha kept); k above 1 lightens.
inline Colour shade(Colour c, float k) { return {clamp01(c.r * k), clamp01(c.g * k), clamp01(c.b * k), c.a}; }

inline Colour withAlpha(Colour c, float a) { return {c.r, c.g, c.b, a}; }

inline float luminance(Colour c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

// A gradient through several stops at positions 0 … 1 (ascending).
struct GradientStop {
  float at;
  Colour colour;
};

template <size_t N>
Colour gradient(const GradientStop (&stops)[N], float t) {
  if (t <= stops[0].at) return stops[0].colour;
  for (size_t i = 1; i < N; i++) {
    if (t <= stops[i].at) return mix(stops[i - 1].colour, stops[i].colour, (t - stops[i - 1].at) / (stops[i].at - stops[i - 1].at));
  }
  return stops[N - 1].colour;
}
