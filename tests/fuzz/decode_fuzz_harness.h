// Shared body of the picture-decoder fuzz targets: decoding arbitrary bytes must fail cleanly
// (keeping nothing) or give a whole picture.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/codecs/image.h"

inline int fuzzDecode(int32_t type, const uint8_t *data, size_t size) {
  if (size > (1u << 22)) return 0;
  KImage image;
  if (!KImageHandler::decodeImage(type, data, uint32_t(size), &image)) {
    if (image.pixels) __builtin_trap();  // a failed decode keeps nothing
    return 0;
  }
  // Touch both ends of the pixel array: the sanitizer catches a short allocation.
  uint32_t words = (image.dataSize() + 3) / 4;
  if (!image.pixels || words == 0) __builtin_trap();
  volatile uint32_t ends = image.pixels[0] ^ image.pixels[words - 1];
  (void)ends;
  return 0;
}
