// KVideoClip: the pictures decoded into the frame queue, loops, the timer and the frame due.
#include "engine/video/video_clip.h"

#include <algorithm>
#include <cmath>

#include "engine/sound/sound.h"
#include "engine/system/system.h"
#include "engine/video/video_data_source.h"
#include "engine/video/video_manager.h"

namespace {

constexpr double kSnapSeconds = 0.2;   // the timer jumps to the sound when this far apart
constexpr double kFollowRate = 0.1;    // else it closes this share of the gap every update

}  // namespace

KVideoClip::KVideoClip(KVideoManager *manager, KVideoDataSource *source, int32_t outputMode, int32_t precachedFrames)
    : manager_(manager), source_(source), outputMode_(outputMode), timer_(this) {
  frames_.resize(static_cast<size_t>(precachedFrames > 0 ? precachedFrames : kDefaultPrecachedFrames));
  name_ = source->getDescription() ? source->getDescription() : "";
}

KVideoClip::~KVideoClip() {
  sound_.reset();  // no more fill calls from the streaming thread
}

bool KVideoClip::open(std::string &error) {
  if (!pictures_.open(source_, KOggStream::kPictures, error)) return false;
  width_ = pictures_.width();
  height_ = pictures_.height();
  openSound();
  return true;
}

void KVideoClip::setOutputMode(int32_t mode) {
  {
    std::unique_lock<std::mutex> guard(manager_->lock_);
    manager_->waitUntilIdle(this, guard);
    busy_ = true;  // the worker keeps off while the mode changes
  }
  {
    std::lock_guard<std::mutex> decode(decodeLock_);
    if (mode != outputMode_) {
      outputMode_ = mode;
      if (passHadPictures_ || pictureBase_ > 0.0) {
        // Frames already made in the old mode are thrown away and made again from the first.
        {
          std::lock_guard<std::mutex> guard(queueLock_);
          front_ = count_ = 0;
        }
        std::string error;
        if (!pictures_.restart(error)) KSystem::log("Video: %s: %s, ERROR", name_.c_str(), error.c_str());
        pictureBase_ = 0.0;
        passHadPictures_ = false;
        picturesEnded_ = pictures_.ended();
      }
    }
  }
  std::lock_guard<std::mutex> guard(manager_->lock_);
  busy_ = false;
  manager_->changed_.notify_all();
}

// One picture into the next free slot of the queue; false when the queue is full or the
// pictures have ended. A looping clip's pictures start over after the pass's length, which
// is the longer of its pictures and its sound.
bool KVideoClip::decodeOneFrame() {
  size_t slot;
  {
    std::lock_guard<std::mutex> guard(queueLock_);
    if (count_ >= frames_.size()) return false;
    slot = (front_ + count_) % frames_.size();
  }
  KYuvPlanes planes;
  int32_t x0 = 0, y0 = 0;
  int64_t number = 0;
  while (!pictures_.decodeFrame(planes, x0, y0, number)) {
    if (!looping_ || !passHadPictures_) {
      picturesEnded_ = true;
      return false;
    }
    pictureBase_ += pictures_.passSeconds();
    passHadPictures_ = false;
    std::string error;
    if (!pictures_.restart(error)) {
      KSystem::log("Video: %s: %s, ERROR", name_.c_str(), error.c_str());
      picturesEnded_ = true;
      return false;
    }
  }
  passHadPictures_ = true;
  KVideoFrame &frame = frames_[slot];
  bool sideAlpha = outputMode_ == K_VIDEO_OUTPUT_SIDE_ALPHA;
  frame.width = sideAlpha ? width_ / 2 : width_;
  frame.height = height_;
  frame.pixels.resize(static_cast<size_t>(frame.width) * frame.height);
  if (sideAlpha) {
    convertYuvToPixelsWithAlpha(planes, x0, y0, width_, height_, frame.pixels.data(), frame.width);
  } else {
    convertYuvToPixels(planes, x0, y0, width_, height_, frame.pixels.data(), frame.width);
  }
  frame.number = number;
  frame.time = pictureBase_ + static_cast<double>(number) / pictures_.framesPerSecond();
  std::lock_guard<std::mutex> guard(queueLock_);
  count_++;
  return true;
}

bool KVideoClip::needsWork() {
  if (KVideoManager::isVirtualClock()) return false;  // decoding follows the calls instead
  std::lock_guard<std::mutex> guard(queueLock_);
  bool frameRoom = count_ < frames_.size() && !picturesEnded_;
  bool soundShort = sound_ && !soundEnded_ && soundQueue_.size() / soundDecoder_.soundChannels() < soundTarget();
  return frameRoom || soundShort;
}

void KVideoClip::workStep() {
  decodeOneFrame();
  decodeSoundAhead(soundTarget());
}

// Headless: the pictures due on the timer are decoded before the queue is looked at.
void KVideoClip::decodeFramesUntil(double time) {
  for (;;) {
    {
      std::lock_guard<std::mutex> guard(queueLock_);
      if (count_ >= frames_.size()) return;
      if (count_ > 0 && frames_[(front_ + count_ - 1) % frames_.size()].time > time) return;
    }
    if (!decodeOneFrame()) return;
  }
}

KVideoFrame *KVideoClip::getNextFrame() {
  const bool headless = KVideoManager::isVirtualClock();
  for (;;) {
    if (headless) {
      std::lock_guard<std::mutex> decode(decodeLock_);
      decodeFramesUntil(timer_.time_);
    }
    std::lock_guard<std::mutex> guard(queueLock_);
    if (count_ == 0) return nullptr;
    KVideoFrame &frame = frames_[front_];
    if (frame.time > timer_.time_ + 1e-9) return nullptr;
    if (frame.time >= timer_.time_ - kLateSeconds) return &frame;
    front_ = (front_ + 1) % frames_.size();
    count_--;
    dropped_++;
  }
}

void KVideoClip::popFrame() {
  {
    std::lock_guard<std::mutex> guard(queueLock_);
    if (count_ == 0) return;
    front_ = (front_ + 1) % frames_.size();
    count_--;
  }
  manager_->wake();
}

bool KVideoClip::isDone() {
  if (looping_ || !picturesEnded_) return false;
  std::lock_guard<std::mutex> guard(queueLock_);
  return count_ == 0;
}

void KVideoTimer::play() {
  if (!paused_) return;
  paused_ = false;
  clip_->timerStarted();
}

void KVideoTimer::pause() {
  if (paused_) return;
  paused_ = true;
  clip_->timerPaused();
}

// The timer counts update time; with sound playing it is drawn toward what has been heard.
void KVideoClip::advance(double seconds) {
  if (timer_.paused_) return;
  timer_.time_ += seconds;
  if (!sound_ || !soundStarted_ || !sound_->isPlaying()) return;
  double gap = getSoundTime() - timer_.time_;
  timer_.time_ += std::fabs(gap) > kSnapSeconds ? gap : gap * kFollowRate;
}
