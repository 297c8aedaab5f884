// KVideoFrame and KVideoTimer: a decoded picture of a clip, and the clock that says which one
// is due.
#pragma once

#include <cstdint>
#include <vector>

class KVideoClip;

// Pixels in the picture layout (alpha 24-31, red 16-23, green 8-15, blue 0-7), rows packed.
struct KVideoFrame {
  std::vector<uint32_t> pixels;
  int32_t width = 0, height = 0;
  double time = 0.0;      // presentation time on the clip's timer, in seconds
  int64_t number = 0;     // frames decoded before it since the clip started
  uint32_t *getBuffer() { return pixels.data(); }
};

// Counts seconds while playing; a clip with sound keeps it in step with what has been heard.
class KVideoTimer {
 public:
  explicit KVideoTimer(KVideoClip *clip) : clip_(clip) {}
  void play();
  void pause();
  bool isPaused() const { return paused_; }
  double getTime() const { return time_; }

 private:
  friend class KVideoClip;
  KVideoClip *clip_;
  double time_ = 0.0;
  bool paused_ = true;
};
