// Fuzzes the record stream: the header, then typed values (every kind, nested lists) until
// the file ends, in check mode and, when that passes, in apply mode.
#include <cstdint>

#include "persistence/save_values.h"
#include "save_fuzz_world.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  save_fuzz::World world;
  world.read(data, size, [](HoSaveStream &stream) {
    while (!stream.atEnd()) {
      HoValue value;
      if (!transferValue(stream, value)) return false;
    }
    return true;
  });
  return 0;
}
