// Texture sizes: how large a texture a picture or a render target gets on the device.
#pragma once

#include <cstdint>

struct KTextureSize {
  int32_t width = 0;
  int32_t height = 0;
};

// The smallest power of two at least n (1 for n <= 1).
int32_t nextPowerOfTwo(int32_t n);

// High quality: powers of two per side when non-square textures are allowed, else the square of
// the larger side. Low quality (block-compressed): exactly the picture's size.
KTextureSize pictureTextureSize(int32_t width, int32_t height, bool highQuality,
                                bool nonSquareTextures);

// As a high-quality picture, but at least 64 in each side.
KTextureSize targetTextureSize(int32_t width, int32_t height, bool nonSquareTextures);
