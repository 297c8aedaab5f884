// The process-wide MT19937 random generator.
#pragma once

#include <cstdint>

// Next 32-bit output; seeds from the millisecond clock on first use unless seeded.
uint32_t nextRandom();
// nextRandom() × 2^-32, in [0, 1).
double randomUnit();
// A random index below n: the integer part of randomUnit × (n − 1 + 0.95).
int32_t randomIndex(int32_t n);
// Seeds the generator explicitly (command line --seed, tests).
void seedRandom(uint32_t seed);
