// Blend presets and factor numbers.
#include "engine/render/blend.h"

// Modes 0 and 4 give the same additive factors. An unknown mode returns false before writing
// anything, so the caller's earlier factors stay in place.
bool blendPreset(int32_t mode, KBlendFactors *factors) {
  switch (mode) {
    case 0:
    case 4:
      *factors = {K_BLEND_SRC_ALPHA, K_BLEND_ONE};
      return true;
    case 1:
      *factors = {K_BLEND_SRC_ALPHA, K_BLEND_INV_SRC_ALPHA};
      return true;
    case 2:
      *factors = {K_BLEND_ONE, K_BLEND_INV_SRC_ALPHA};
      return true;
    case 3:
      *factors = {K_BLEND_ZERO, K_BLEND_INV_SRC_ALPHA};
      return true;
    case 5:
      *factors = {K_BLEND_ZERO, K_BLEND_SRC_COLOR};
      return true;
    default:
      return false;
  }
}

static bool isFactorNumber(int32_t number) {
  return number >= K_BLEND_ZERO && number <= K_BLEND_INV_SRC_COLOR;
}

// Each number is checked on its own, so (9, 42) keeps source colour and turns the unknown
// destination into one.
KBlendFactors blendFactorsFromNumbers(int32_t source, int32_t destination) {
  return {isFactorNumber(source) ? source : K_BLEND_SRC_ALPHA,
          isFactorNumber(destination) ? destination : K_BLEND_ONE};
}
