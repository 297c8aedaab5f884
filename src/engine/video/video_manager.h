// KVideoManager: owns the clips and the one worker thread that decodes ahead for them.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <vector>

#include "engine/system/system.h"

class KVideoClip;
class KVideoDataSource;

class KVideoManager {
 public:
  explicit KVideoManager(int32_t workerThreads = 1);
  ~KVideoManager();
  KVideoManager(const KVideoManager &) = delete;
  KVideoManager &operator=(const KVideoManager &) = delete;

  // A clip reading from source (not owned; it must outlive the clip); null, with a log line,
  // when the file cannot be played. precachedFrames 0 takes the default.
  KVideoClip *createClip(KVideoDataSource *source, int32_t outputMode, int32_t precachedFrames = 0,
                         bool powerOfTwoStride = false);
  void destroyClip(KVideoClip *clip);
  // Advances every clip's timer by seconds and wakes the worker.
  void update(double seconds);

  // Headless runs: fetching a frame or a clip's sound first decodes what is due, so every run
  // shows and plays the same (the worker still decodes ahead).
  static void setVirtualClock(bool on);
  static bool isVirtualClock();

 private:
  friend class KVideoClip;
  static void workerRoutine(void *userData, int32_t argument);
  void workerLoop();
  // Waits until the worker has left the clip; the caller holds lock_ through guard.
  void waitUntilIdle(KVideoClip *clip, std::unique_lock<std::mutex> &guard);
  void wake();

  std::mutex lock_;
  std::condition_variable changed_;
  std::vector<KVideoClip *> clips_;
  size_t nextClip_ = 0;
  bool stopping_ = false;
  KThread thread_;
  bool threadRunning_ = false;
};
