// libFuzzer target: BMP decoding of arbitrary bytes must fail cleanly or give a whole picture.
#include <cstddef>
#include <cstdint>

#include "engine/codecs/image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size > (1u << 22)) return 0;
  KImage image;
  if (!KImageHandler::decodeImage(K_IMAGE_BMP, data, uint32_t(size), &image)) {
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
