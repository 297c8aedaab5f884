// Fuzzes the animation file reader on arbitrary bytes: the sequence never exceeds 64 frames.
#include <cstdint>

#include "scene/animation_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  HoFrameSequence sequence;
  int32_t length = readAnimationFile(data, size, "fuzz.anim", sequence);
  if (length != sequence.length || length < 0 || length > kMaxFrameSequence) __builtin_trap();
  return 0;
}
