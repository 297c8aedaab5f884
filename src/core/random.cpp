// MT19937 with the published seeding, generation and tempering.
#include "core/random.h"

#include "engine/system/system.h"

namespace {

struct Generator {
  uint32_t state[624];
  int index = 624;
  bool seeded = false;
};

// The function-local static builds the one generator on first use, so every caller in the process
// shares its state.
Generator &generator() {
  static Generator g;
  return g;
}

// This regenerates all 624 words in place. Each new word joins the top bit of the word with the
// low 31 bits of the word after it, and folds in the word 397 places ahead. Indices wrap modulo
// 624.
void regenerate(Generator &g) {
  for (int i = 0; i < 624; i++) {
    uint32_t y = (g.state[i] & 0x80000000u) | (g.state[(i + 1) % 624] & 0x7fffffffu);
    uint32_t next = g.state[(i + 397) % 624] ^ (y >> 1);
    if (y & 1) next ^= 0x9908b0dfu;
    g.state[i] = next;
  }
  g.index = 0;
}

}  // namespace

void seedRandom(uint32_t seed) {
  Generator &g = generator();
  g.state[0] = seed;
  for (uint32_t i = 1; i < 624; i++) {
    g.state[i] = 1812433253u * (g.state[i - 1] ^ (g.state[i - 1] >> 30)) + i;
  }
  // Setting the index to 624 makes the next output regenerate before any word is read.
  g.index = 624;
  g.seeded = true;
}

uint32_t nextRandom() {
  Generator &g = generator();
  // Without an explicit seed, the first draw seeds from the millisecond clock.
  if (!g.seeded) seedRandom(KSystem::getMilliseconds());
  if (g.index >= 624) regenerate(g);
  uint32_t y = g.state[g.index++];
  y ^= y >> 11;
  y ^= (y << 7) & 0x9d2c5680u;
  y ^= (y << 15) & 0xefc60000u;
  y ^= y >> 18;
  return y;
}

double randomUnit() { return nextRandom() * (1.0 / 4294967296.0); }

// For n = 10 the multiplier is 9.95, so truncation gives 0 to 9. For n = 1 the multiplier is 0.95,
// so the result is always 0.
int32_t randomIndex(int32_t n) { return static_cast<int32_t>(randomUnit() * (n - 1 + 0.95)); }
