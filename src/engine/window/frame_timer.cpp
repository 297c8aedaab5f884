// KFrameTimer: the frame-duration history behind getFrameTime, and frame pacing.
#include "engine/window/frame_timer.h"

#include <algorithm>
#include <cmath>

void KFrameTimer::reset() {
  lastFlip_ = -1;
  count_ = next_ = 0;
  average_ = kDefaultFrameTime;
  paceCarry_ = 0;
}

// The first flip only stores its time; each later flip adds a clamped duration to the ring and
// re-averages the filled slots, so 16 and 18 ms give 17.
void KFrameTimer::recordFlip(double now) {
  if (lastFlip_ >= 0) {
    double duration = std::clamp(now - lastFlip_, 0.0, kMaxFrameTime);
    durations_[next_] = duration;
    next_ = (next_ + 1) % kHistory;
    if (count_ < kHistory) count_++;
    double sum = 0;
    for (int32_t i = 0; i < count_; i++) sum += durations_[i];
    average_ = sum / count_;
  }
  lastFlip_ = now;
}

double KFrameTimer::beginPacing(int32_t maxFrameRate) {
  if (maxFrameRate <= 0 || lastFlip_ < 0) {
    paceCarry_ = 0;
    return -1;
  }
  // Example at 60: 16.667 gives 16 (carry .667), then 17.333 gives 17, then 17.0 gives 17, which
  // makes 50 ms over three frames.
  double budget = 1000.0 / maxFrameRate + paceCarry_;
  double whole = std::floor(budget);
  paceCarry_ = budget - whole;
  return lastFlip_ + whole;
}
