// Frame durations (mean of the last eight) and the frame-rate cap's waiting time.
#pragma once

#include <cstdint>

class KFrameTimer {
 public:
  static constexpr int32_t kHistory = 8;
  static constexpr double kDefaultFrameTime = 16.666666666666668;
  static constexpr double kMaxFrameTime = 2000.0;

  // Forgets the last flip and the history.
  void reset();
  // A flip at now (milliseconds): records the time since the previous flip, clamped.
  void recordFlip(double now);
  // Mean of the recorded durations, or kDefaultFrameTime while there is none.
  double getFrameTime() const { return average_; }
  bool hasPreviousFlip() const { return lastFlip_ >= 0; }
  double lastFlip() const { return lastFlip_; }

  // The time (milliseconds) the current frame may flip at under a cap of maxFrameRate frames
  // a second: whole milliseconds after the previous flip, the fraction of the budget carried
  // to the next frame so that the mean rate matches the cap. Call once per frame; -1 without
  // a cap or a previous flip.
  double beginPacing(int32_t maxFrameRate);

 private:
  double lastFlip_ = -1;
  double durations_[kHistory] = {};
  int32_t count_ = 0;
  int32_t next_ = 0;
  double average_ = kDefaultFrameTime;
  double paceCarry_ = 0;
};
