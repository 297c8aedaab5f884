// Texture sizes for pictures and render targets (power-of-two rule).
#include "engine/render/texture_size.h"

#include <algorithm>

int32_t nextPowerOfTwo(int32_t n) {
  int32_t size = 1;
  while (size < n && size < (1 << 30)) size <<= 1;
  return size;
}

static KTextureSize powerOfTwoSize(int32_t width, int32_t height, bool nonSquareTextures) {
  if (nonSquareTextures) return {nextPowerOfTwo(width), nextPowerOfTwo(height)};
  int32_t side = nextPowerOfTwo(std::max(width, height));
  return {side, side};
}

KTextureSize pictureTextureSize(int32_t width, int32_t height, bool highQuality,
                                bool nonSquareTextures) {
  if (!highQuality) return {width, height};
  return powerOfTwoSize(width, height, nonSquareTextures);
}

KTextureSize targetTextureSize(int32_t width, int32_t height, bool nonSquareTextures) {
  // Example: 100 by 30 is raised to 100 by 64, which becomes 128 by 64, or 128 by 128 when only
  // square textures are allowed.
  return powerOfTwoSize(std::max(64, width), std::max(64, height), nonSquareTextures);
}
