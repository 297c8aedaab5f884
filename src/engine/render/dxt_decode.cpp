// DXT1/DXT5 (S3TC) block decoding.
#include "engine/render/dxt_decode.h"

uint32_t dxtDataSize(int32_t width, int32_t height, bool dxt5) {
  // Partial blocks count as whole ones: a 5x3 DXT1 picture is 2x1 blocks, which is 16 bytes.
  uint32_t blocks = static_cast<uint32_t>((width + 3) / 4) * static_cast<uint32_t>((height + 3) / 4);
  return blocks * (dxt5 ? 16u : 8u);
}

static uint32_t expand565(uint16_t c) {
  uint32_t r = c >> 11 & 31, g = c >> 5 & 63, b = c & 31;
  // Copying the top bits into the low ones stretches the 5- and 6-bit channels to the full byte
  // range, so 31 becomes 255 and 0 stays 0.
  r = r << 3 | r >> 2;
  g = g << 2 | g >> 4;
  b = b << 3 | b >> 2;
  return 0xff000000u | r << 16 | g << 8 | b;
}

// Weighted average of each colour channel, truncated by the integer division; the alpha byte is
// always 255.
static uint32_t mix(uint32_t p, uint32_t q, uint32_t wp, uint32_t wq, uint32_t total) {
  uint32_t out = 0xff000000u;
  for (int shift = 0; shift < 24; shift += 8)
    out |= ((wp * (p >> shift & 0xff) + wq * (q >> shift & 0xff)) / total) << shift;
  return out;
}

// The four colours of a colour block. DXT1 blocks with c0 <= c1 have three colours and
// transparent black; DXT5 colour blocks always use four.
static void colourTable(const uint8_t *block, bool fourAlways, uint32_t table[4]) {
  uint16_t c0 = static_cast<uint16_t>(block[0] | block[1] << 8);
  uint16_t c1 = static_cast<uint16_t>(block[2] | block[3] << 8);
  table[0] = expand565(c0);
  table[1] = expand565(c1);
  // The DXT5 colour half always uses four-colour interpolation, whatever the order of its
  // endpoints.
  if (c0 > c1 || fourAlways) {
    table[2] = mix(table[0], table[1], 2, 1, 3);
    table[3] = mix(table[0], table[1], 1, 2, 3);
  } else {
    table[2] = mix(table[0], table[1], 1, 1, 2);
    // In three-colour DXT1 blocks, index 3 is transparent black.
    table[3] = 0;
  }
}

static void alphaTable(const uint8_t *block, uint32_t table[8]) {
  uint32_t a0 = block[0], a1 = block[1];
  table[0] = a0;
  table[1] = a1;
  // a0 > a1 gives six interpolated steps; otherwise there are four steps plus a fixed 0 and 255.
  // For example, with a0=255 and a1=0, table[2] is 6*255/7 = 218.
  if (a0 > a1) {
    for (uint32_t i = 1; i < 7; i++) table[i + 1] = ((7 - i) * a0 + i * a1) / 7;
  } else {
    for (uint32_t i = 1; i < 5; i++) table[i + 1] = ((5 - i) * a0 + i * a1) / 5;
    table[6] = 0;
    table[7] = 255;
  }
}

static void decodeBlock(const uint8_t *block, bool dxt5, uint32_t texels[16]) {
  uint32_t colours[4];
  // A DXT5 block is 8 alpha bytes followed by an 8-byte colour block laid out like DXT1.
  const uint8_t *colourBlock = dxt5 ? block + 8 : block;
  colourTable(colourBlock, dxt5, colours);
  uint32_t indices = colourBlock[4] | colourBlock[5] << 8 | colourBlock[6] << 16 |
                     static_cast<uint32_t>(colourBlock[7]) << 24;
  // Two bits per texel, with texel 0 in the lowest bits, going row by row across the 4x4 block.
  for (int i = 0; i < 16; i++) texels[i] = colours[indices >> (2 * i) & 3];
  if (!dxt5) return;
  uint32_t alphas[8];
  alphaTable(block, alphas);
  uint64_t bits = 0;
  // Six bytes hold sixteen 3-bit alpha indices (48 bits), gathered into one integer so each index
  // is a shift and mask.
  for (int i = 0; i < 6; i++) bits |= static_cast<uint64_t>(block[2 + i]) << (8 * i);
  for (int i = 0; i < 16; i++)
    texels[i] = (texels[i] & 0x00ffffffu) | alphas[bits >> (3 * i) & 7] << 24;
}

bool decodeDxt(const uint8_t *blocks, uint32_t size, bool dxt5, int32_t width, int32_t height,
               uint32_t *out) {
  // The size check covers every block before any is read.
  if (width <= 0 || height <= 0 || size < dxtDataSize(width, height, dxt5)) return false;
  uint32_t blockBytes = dxt5 ? 16 : 8;
  int32_t across = (width + 3) / 4;
  for (int32_t by = 0; by < (height + 3) / 4; by++) {
    for (int32_t bx = 0; bx < across; bx++) {
      uint32_t texels[16];
      decodeBlock(blocks + (static_cast<uint32_t>(by) * across + bx) * blockBytes, dxt5, texels);
      for (int32_t i = 0; i < 16; i++) {
        int32_t x = bx * 4 + i % 4, y = by * 4 + i / 4;
        // In edge blocks, texels past the picture's right or bottom edge are dropped.
        if (x < width && y < height) out[static_cast<int64_t>(y) * width + x] = texels[i];
      }
    }
  }
  return true;
}
