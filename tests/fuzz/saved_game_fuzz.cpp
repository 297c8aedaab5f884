// Fuzzes the saved-game reader: the whole body is checked, then applied to a small world;
// the world must then save and read its own file again.
#include <cstdint>

#include "save_fuzz_world.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  save_fuzz::World world;
  auto body = [&](HoSaveStream &stream) { return transferGame(stream, world.profiles); };
  if (!world.read(data, size, body)) return 0;
  HoSaveStream out(&world, &world.context.names());
  if (!out.header(1) || !transferGame(out, world.profiles)) return 0;  // e.g. a list that holds itself
  if (!world.read(out.bytes().data(), out.bytes().size(), body)) __builtin_trap();
  return 0;
}
