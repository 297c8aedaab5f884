// libFuzzer target: DDS decoding of arbitrary bytes.
#include "decode_fuzz_harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  return fuzzDecode(K_IMAGE_DDS, data, size);
}
