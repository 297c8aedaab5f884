// libFuzzer target: cursor files of arbitrary bytes must fail cleanly or give a whole picture
// with its hot spot inside it.
#include <cstddef>
#include <cstdint>

#include "engine/window/cursor_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size > (1u << 20)) return 0;
  KCursorImage image;
  if (!decodeCursorFile(data, static_cast<uint32_t>(size), "fuzz.cur", image)) {
    if (!image.pixels.empty()) __builtin_trap();
    return 0;
  }
  size_t count = static_cast<size_t>(image.width) * image.height;
  if (count == 0 || image.pixels.size() != count) __builtin_trap();
  if (image.hotX < 0 || image.hotX >= image.width || image.hotY < 0 || image.hotY >= image.height) {
    __builtin_trap();
  }
  return 0;
}
