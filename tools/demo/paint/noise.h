// Deterministic value noise, fractal sums and a small random generator for the painters.
#pragma once

#include <cstdint>

// Smooth value noise in [0, 1] on a unit lattice.
float valueNoise(float x, float y, uint32_t seed);
// Sum of octaves of value noise, normalised to [0, 1]; each octave doubles the frequency.
float fbm(float x, float y, int octaves, uint32_t seed);
// Ridged variant: sharp creases where the noise crosses its middle (rocks, cracks).
float ridged(float x, float y, int octaves, uint32_t seed);
// A hash of two integers and a seed to [0, 1).
float hash01(int32_t x, int32_t y, uint32_t seed);

// The same numbers on every platform: xorshift, floats from the top 24 bits.
class Random {
 public:
  explicit Random(uint32_t seed) : state_(seed * 2654435761u | 1) {}
  uint32_t next();
  float unit();  // [0, 1)
  float range(float lo, float hi) { return lo + (hi - lo) * unit(); }
  int below(int n) { return static_cast<int>(unit() * n); }

 private:
  uint32_t state_;
};
