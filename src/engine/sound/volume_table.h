// The sound volume and pan tables: hundredths of a decibel, and their linear gains.
#pragma once

#include <cstdint>

constexpr int32_t kSilentHundredths = -10000;

// Entry 0 is silence (-10000); entry i (1 to 99) is 100 × ln(i / 100) / ln(1 / 0.92) in
// hundredths of a decibel, not below -10000. A sound's volume v (0 to 100) plays at entry
// min(v, 99).
int32_t volumeHundredths(int32_t volume);
// Pan -100 (left) to 100 (right) in hundredths of a decibel, negative lowering the right side
// and positive the left: the far side is lowered by the volume entry of 100 - |pan|, so pan 0
// leaves both sides whole and ±100 silences one.
int32_t panHundredths(int32_t pan);
// 10^(hundredths / 2000); exactly 0 at -10000 and below.
float gainOfHundredths(int32_t hundredths);
