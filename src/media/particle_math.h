// Blends and random draws shared by the particle update and drawing.
#pragma once

#include <cstdint>

#include "core/random.h"
#include "media/particle_params.h"

namespace particle_math {

inline float lerp(float a, float b, float t) { return a + (b - a) * t; }

// randFloat with a random number already drawn: a + u × (b − a).
inline float within(float a, float b, float u) { return a + u * (b - a); }

// A 4-range at progress t: the start and the end range each drawn with the same u.
inline float blend(const HoRange4 &r, float u, float t) {
  return lerp(within(r.startMin, r.startMax, u), within(r.endMin, r.endMax, u), t);
}

// rand01: the generator's next 32-bit number × 2^-32.
inline float unit() { return static_cast<float>(randomUnit()); }

inline float randFloat(const HoFloatPair &pair) { return within(pair.first, pair.second, unit()); }

// randInt: the integer part of rand01 × (b − a + 0.95) + a, kept in the 32-bit range.
inline int32_t randInt(const HoIntPair &pair) {
  double value = randomUnit() * (static_cast<double>(pair.second) - pair.first + 0.95) + pair.first;
  if (value >= 2147483647.0) return 2147483647;
  if (value <= -2147483648.0) return -2147483647 - 1;
  return static_cast<int32_t>(value);
}

}  // namespace particle_math
