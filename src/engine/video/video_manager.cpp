// KVideoManager: clips, the timer update, and the worker thread that decodes ahead.
#include "engine/video/video_manager.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>

#include "engine/video/video_clip.h"
#include "engine/video/video_data_source.h"

namespace {

// One setting for the whole process rather than per manager; it is atomic because the worker and
// streaming threads read it while the game thread may set it.
std::atomic<bool> gVirtualClock{false};

}  // namespace

void KVideoManager::setVirtualClock(bool on) { gVirtualClock = on; }
bool KVideoManager::isVirtualClock() { return gVirtualClock; }

KVideoManager::KVideoManager(int32_t workerThreads) {
  // One worker serves every clip; asking for more changes nothing.
  (void)workerThreads;
  KSystem::log("Video: manager initialised with 1 worker thread");
  // threadRunning_ records whether the worker started, and the destructor joins only when it is
  // true.
  threadRunning_ = KSystem::startThread(&KVideoManager::workerRoutine, this, &thread_);
}

KVideoManager::~KVideoManager() {
  {
    std::lock_guard<std::mutex> guard(lock_);
    // stopping_ is set under lock_, the lock the worker holds while it checks the flag, and the
    // notify ends its wait early.
    stopping_ = true;
  }
  changed_.notify_all();
  if (threadRunning_) KSystem::joinThread(&thread_);
  // Clips are deleted only after the join, so the worker can no longer be inside one of them.
  for (KVideoClip *clip : clips_) delete clip;
  clips_.clear();
}

KVideoClip *KVideoManager::createClip(KVideoDataSource *source, int32_t outputMode, int32_t precachedFrames,
                                      bool powerOfTwoStride) {
  (void)powerOfTwoStride;  // rows are always packed
  if (!source) return nullptr;
  KSystem::log("Creating video from data source: %s", source->getDescription());
  auto *clip = new KVideoClip(this, source, outputMode, precachedFrames);
  std::string error;
  if (!clip->open(error)) {
    KSystem::log("Video: %s: %s, ERROR", source->getDescription(), error.c_str());
    delete clip;
    return nullptr;
  }
  {
    std::lock_guard<std::mutex> guard(lock_);
    clips_.push_back(clip);
  }
  wake();
  return clip;
}

void KVideoManager::destroyClip(KVideoClip *clip) {
  if (!clip) return;
  std::unique_lock<std::mutex> guard(lock_);
  // A pointer that is not in clips_, such as one already destroyed, is ignored.
  auto at = std::find(clips_.begin(), clips_.end(), clip);
  if (at == clips_.end()) return;
  // The clip is removed from the list first so the worker cannot choose it again; the wait then
  // lets a step that is already running finish before deletion.
  clips_.erase(at);
  waitUntilIdle(clip, guard);
  guard.unlock();
  delete clip;
}

void KVideoManager::waitUntilIdle(KVideoClip *clip, std::unique_lock<std::mutex> &guard) {
  while (clip->busy_) changed_.wait_for(guard, std::chrono::milliseconds(1));
}

void KVideoManager::update(double seconds) {
  {
    std::lock_guard<std::mutex> guard(lock_);
    // advance runs under lock_, so clips cannot be added or removed while the timers move.
    for (KVideoClip *clip : clips_) clip->advance(seconds);
  }
  wake();
}

void KVideoManager::wake() { changed_.notify_all(); }

void KVideoManager::workerRoutine(void *userData, int32_t) { static_cast<KVideoManager *>(userData)->workerLoop(); }

// Takes the clips in turn, one decoding step each; sleeps when none needs any.
void KVideoManager::workerLoop() {
  std::unique_lock<std::mutex> guard(lock_);
  while (!stopping_) {
    KVideoClip *chosen = nullptr;
    for (size_t i = 0; i < clips_.size() && !chosen; i++) {
      // The scan starts after the last chosen clip, so one clip cannot starve the others; with 3
      // clips and nextClip_ 2, it tries indexes 2, 0 and 1, and a nextClip_ equal to the size
      // wraps to 0.
      size_t index = (nextClip_ + i) % clips_.size();
      if (!clips_[index]->busy_ && clips_[index]->needsWork()) {
        chosen = clips_[index];
        nextClip_ = index + 1;
      }
    }
    if (!chosen) {
      // Sleeps until wake() or for at most 10 ms, then rescans even if no notification came.
      changed_.wait_for(guard, std::chrono::milliseconds(10));
      continue;
    }
    // busy_ marks the clip while lock_ is released, so destroyClip waits instead of deleting it
    // mid-step.
    chosen->busy_ = true;
    guard.unlock();
    {
      // decodeLock_ is the lock that timerStarted and fillSound take around decodeSoundAhead, so
      // their decoding never overlaps this step.
      std::lock_guard<std::mutex> decode(chosen->decodeLock_);
      chosen->workStep();
    }
    guard.lock();
    chosen->busy_ = false;
    // This notify lets a destroyClip that is waiting in waitUntilIdle see busy_ cleared at once.
    changed_.notify_all();
  }
}
