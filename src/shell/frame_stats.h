// Per-frame timing of the world's update and draw, written as CSV for --frame-stats.
#pragma once

#include <cstdint>
#include <string>

class HoFrameStats {
 public:
  // Rows are kept in memory and the file is rewritten whole (atomically) every few thousand
  // frames and at close, so a crash loses at most the last stretch and never leaves a torn
  // file behind.
  explicit HoFrameStats(std::string path);
  ~HoFrameStats();

  // frameMicroseconds is the whole frame, presentation included (software OpenGL draws
  // mostly while presenting).
  void record(int64_t frame, int32_t steps, int64_t updateMicroseconds, int64_t drawMicroseconds,
              int64_t frameMicroseconds, const char *scene);
  // Writes the file; false (with a log line) when it cannot be written.
  bool flush();

  static constexpr int32_t kFramesPerFlush = 3000;
  static constexpr const char *kHeader = "frame,steps,update_us,draw_us,frame_us,scene\n";

 private:
  std::string path_;
  std::string rows_;
  int32_t unflushed_ = 0;
  bool failed_ = false;  // logged once; later flushes still try
};
