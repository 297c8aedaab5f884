// advanceFrameClock: the frame loop's accumulator arithmetic.
#include "shell/frame_clock.h"

int32_t advanceFrameClock(double &timeAccumulator, double frameMilliseconds) {
  timeAccumulator -= frameMilliseconds;
  if (timeAccumulator < kMostBehindMilliseconds) timeAccumulator = kMostBehindMilliseconds;
  if (timeAccumulator >= 0) return 0;
  // Multiplying by 0.1 divides by the 10 ms step and truncates: a balance of -25 ms gives 2 steps
  // and leaves -5 ms for the next frame.
  auto steps = static_cast<int32_t>(-timeAccumulator * 0.1);
  timeAccumulator += steps * kStepMilliseconds;
  return steps;
}
