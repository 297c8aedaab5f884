// Fuzzes the zip reader: mounts arbitrary bytes, lists, stats, loads and streams every entry.
#include "archive_fuzz_harness.h"
#include "engine/files/archive_zip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  // Nothing larger than the deflate ratio allows may come out of the input.
  return archive_fuzz::run<KResourceArchiveZip>(data, size, KResource::getArchivePassword(),
                                                "data/", uint64_t(size) * 1032 + 1024);
}
