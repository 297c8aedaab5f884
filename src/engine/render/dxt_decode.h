// DXT1 and DXT5 blocks decoded on the CPU, for devices without S3TC.
#pragma once

#include <cstdint>

// Bytes of the blocks of a width x height picture (8 per 4x4 block for DXT1, 16 for DXT5).
uint32_t dxtDataSize(int32_t width, int32_t height, bool dxt5);

// Decodes into width * height pixels of the picture layout (alpha 24-31, red 16-23). False when
// size is too small for the picture.
bool decodeDxt(const uint8_t *blocks, uint32_t size, bool dxt5, int32_t width, int32_t height,
               uint32_t *out);
