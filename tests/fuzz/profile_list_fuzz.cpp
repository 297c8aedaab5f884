// Fuzzes the reader of "profiles.sav" (every version the header may name); what it reads
// must write back and read again.
#include <cstdint>

#include "save_fuzz_world.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  save_fuzz::World world;
  auto body = [&](HoSaveStream &stream) { return transferProfileList(stream, world.profiles); };
  if (!world.read(data, size, body)) return 0;
  HoSaveStream out(&world, &world.context.names());
  if (!out.header(1) || !transferProfileList(out, world.profiles)) __builtin_trap();
  if (!world.read(out.bytes().data(), out.bytes().size(), body)) __builtin_trap();
  return 0;
}
