// Value noise on a hashed lattice with quintic smoothing; fractal sums; xorshift numbers.
#include "paint/noise.h"

#include <cmath>

namespace {

// Integer bit mixer: alternating xor-shifts and multiplies spread every input bit across the
// output.
uint32_t mixBits(uint32_t h) {
  h ^= h >> 16;
  h *= 0x7feb352du;
  h ^= h >> 15;
  h *= 0x846ca68bu;
  h ^= h >> 16;
  return h;
}

// Quintic 6t⁵ − 15t⁴ + 10t³: it is 0 at 0 and 1 at 1, with zero first and second derivatives at
// both ends, so lattice seams don't show.
float fade(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }

}  // namespace

float hash01(int32_t x, int32_t y, uint32_t seed) {
  uint32_t h = mixBits(static_cast<uint32_t>(x) * 0x9e3779b1u ^ mixBits(static_cast<uint32_t>(y) + seed * 0x85ebca6bu));
  // The top 24 bits divided by 2²⁴ give [0, 1), and every such value is exact in a float.
  return static_cast<float>(h >> 8) / 16777216.0f;
}

float valueNoise(float x, float y, uint32_t seed) {
  // floor, unlike truncation, puts negative coordinates in the lattice cell below them.
  float fx = std::floor(x), fy = std::floor(y);
  auto ix = static_cast<int32_t>(fx), iy = static_cast<int32_t>(fy);
  float tx = fade(x - fx), ty = fade(y - fy);
  float a = hash01(ix, iy, seed), b = hash01(ix + 1, iy, seed);
  float c = hash01(ix, iy + 1, seed), d = hash01(ix + 1, iy + 1, seed);
  return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

float fbm(float x, float y, int octaves, uint32_t seed) {
  float sum = 0, amplitude = 1, total = 0;
  for (int i = 0; i < octaves; i++) {
    // Each octave uses its own seed. The matrix (1.6, −1.2; 1.2, 1.6) has scale 2, so each octave
    // rotates and doubles the frequency.
    sum += valueNoise(x, y, seed + i * 131) * amplitude;
    total += amplitude;
    amplitude *= 0.5f;
    // Rotating each octave a little hides the lattice.
    float nx = x * 1.6f - y * 1.2f, ny = x * 1.2f + y * 1.6f;
    x = nx + 17.3f;
    y = ny + 5.1f;
  }
  // Dividing by the summed amplitudes keeps the result in the range of a single octave.
  return sum / total;
}

float ridged(float x, float y, int octaves, uint32_t seed) {
  float sum = 0, amplitude = 1, total = 0;
  for (int i = 0; i < octaves; i++) {
    // 1 − |2n − 1| peaks at n = 0.5, and squaring it sharpens the crease.
    float n = 1 - std::fabs(valueNoise(x, y, seed + i * 71) * 2 - 1);
    sum += n * n * amplitude;
    total += amplitude;
    amplitude *= 0.5f;
    x = x * 2.03f + 3.1f;
    y = y * 2.03f + 1.7f;
  }
  return sum / total;
}

// Xorshift with shifts 13, 17 and 5. A nonzero state never becomes zero, and the constructor makes
// the seed odd.
uint32_t Random::next() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return state_;
}

float Random::unit() { return static_cast<float>(next() >> 8) / 16777216.0f; }
