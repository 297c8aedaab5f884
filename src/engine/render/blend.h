// Blend factor numbers of the engine and the presets of setBlendMode.
#pragma once

#include <cstdint>

constexpr int32_t K_BLEND_ZERO = 0;
constexpr int32_t K_BLEND_ONE = 1;
constexpr int32_t K_BLEND_DEST_COLOR = 2;
constexpr int32_t K_BLEND_INV_DEST_COLOR = 3;
constexpr int32_t K_BLEND_SRC_ALPHA = 4;
constexpr int32_t K_BLEND_INV_SRC_ALPHA = 5;
constexpr int32_t K_BLEND_DEST_ALPHA = 6;
constexpr int32_t K_BLEND_INV_DEST_ALPHA = 7;
constexpr int32_t K_BLEND_SRC_ALPHA_SAT = 8;
constexpr int32_t K_BLEND_SRC_COLOR = 9;
constexpr int32_t K_BLEND_INV_SRC_COLOR = 10;

struct KBlendFactors {
  int32_t source = K_BLEND_SRC_ALPHA;
  int32_t destination = K_BLEND_INV_SRC_ALPHA;
};

// The factors of a preset (0 and 4 additive, 1 normal, 2 premultiplied, 3 erase, 5 multiply);
// false, with factors untouched, for any other mode.
bool blendPreset(int32_t mode, KBlendFactors *factors);

// Factors from engine numbers; an unknown source number reads as source alpha, an unknown
// destination number as one.
KBlendFactors blendFactorsFromNumbers(int32_t source, int32_t destination);
