// Fuzzes the CPU decoding of DXT1/DXT5 blocks (used when the driver offers no S3TC).
// Input: byte 0 picks the format (bit 0: DXT5), bytes 1-2 the width and height (1-256),
// the rest are the blocks.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/render/dxt_decode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size < 3) return 0;
  bool dxt5 = data[0] & 1;
  int32_t width = 1 + data[1], height = 1 + data[2];
  std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
  decodeDxt(data + 3, static_cast<uint32_t>(size - 3), dxt5, width, height, pixels.data());
  return 0;
}
