// Fuzzes the tar reader: mounts arbitrary bytes, lists, stats, loads and streams every entry.
#include "archive_fuzz_harness.h"
#include "engine/files/archive_tar.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  // A tar entry holds its bytes as they are: never more than the input.
  return archive_fuzz::run<KResourceArchiveTar>(data, size, nullptr, "data", size);
}
