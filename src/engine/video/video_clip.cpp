// KVideoClip: decoding into the frame queue, loops, the timer and the frame due on it.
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
  decoder_.close();
}

bool KVideoClip::open(std::string &error) {
  if (!decoder_.open(source_, error)) return false;
  width_ = decoder_.width();
  height_ = decoder_.height();
  openSound();
  return true;
}

void KVideoClip::resetQueues() {
  std::lock_guard<std::mutex> guard(queueLock_);
  front_ = count_ = 0;
  soundQueue_.clear();
  passSoundFrames_ = 0;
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
      if (lastFrameNumber_ >= 0 || passSoundFrames_ > 0 || loopBase_ > 0) {
        // Frames already made in the old mode are thrown away and made again from the start.
        resetQueues();
        std::string error;
        if (!decoder_.restart(error)) KSystem::log("Video: %s: %s, ERROR", name_.c_str(), error.c_str());
        loopBase_ = 0.0;
        lastFrameNumber_ = -1;
        videoEnded_ = decoder_.videoEnded();
        soundEnded_ = decoder_.audioEnded();
      }
    }
  }
  std::lock_guard<std::mutex> guard(manager_->lock_);
  busy_ = false;
  manager_->changed_.notify_all();
}

// One picture into the next free slot of the queue; false when the queue is full or the
// pass's pictures have ended.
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
  if (!decoder_.decodeFrame(planes, x0, y0, number)) {
    videoEnded_ = true;
    return false;
  }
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
  frame.time = loopBase_ + static_cast<double>(number) / decoder_.framesPerSecond();
  lastFrameNumber_ = std::max(lastFrameNumber_, number);
  std::lock_guard<std::mutex> guard(queueLock_);
  count_++;
  return true;
}

// Both streams of the pass have ended: the file starts again. The next pass begins where the
// longer of the two ended; shorter sound is padded with silence so that the two stay together.
bool KVideoClip::restartForLoop() {
  double pass = static_cast<double>(lastFrameNumber_ + 1) / decoder_.framesPerSecond();
  if (sound_) {
    int32_t rate = decoder_.audioRate(), channels = decoder_.audioChannels();
    std::lock_guard<std::mutex> guard(queueLock_);
    pass = std::max(pass, static_cast<double>(passSoundFrames_) / rate);
    auto wanted = static_cast<uint64_t>(std::llround(pass * rate));
    if (wanted > passSoundFrames_) soundQueue_.insert(soundQueue_.end(), (wanted - passSoundFrames_) * channels, 0);
    passSoundFrames_ = 0;
  }
  std::string error;
  if (pass <= 0.0 || !decoder_.restart(error)) {
    if (!error.empty()) KSystem::log("Video: %s: %s, ERROR", name_.c_str(), error.c_str());
    looping_ = false;  // a pass without pictures or sound cannot loop
    return false;
  }
  loopBase_ += pass;
  lastFrameNumber_ = -1;
  videoEnded_ = decoder_.videoEnded();
  soundEnded_ = decoder_.audioEnded() || !sound_;
  return true;
}

bool KVideoClip::loopDue() const { return looping_ && videoEnded_ && (!sound_ || soundEnded_); }

// Decoded sound queued until at least frames wait (or the pass's sound has ended).
void KVideoClip::decodeSoundAhead(size_t frames) {
  if (!sound_) return;
  const int32_t channels = decoder_.audioChannels();
  for (;;) {
    {
      std::lock_guard<std::mutex> guard(queueLock_);
      if (soundQueue_.size() / channels >= frames) return;
    }
    if (decoder_.audioEnded()) {
      soundEnded_ = true;
      if (loopDue() && restartForLoop()) continue;
      return;
    }
    soundScratch_.clear();
    if (!decoder_.decodeAudio(soundScratch_)) continue;
    std::lock_guard<std::mutex> guard(queueLock_);
    soundQueue_.insert(soundQueue_.end(), soundScratch_.begin(), soundScratch_.end());
    passSoundFrames_ += soundScratch_.size() / channels;
  }
}

size_t KVideoClip::soundTarget() const {
  return sound_ ? static_cast<size_t>(decoder_.audioRate() * kSoundAheadSeconds) : 0;
}

bool KVideoClip::needsWork() {
  if (KVideoManager::isVirtualClock()) return false;  // decoding follows the calls instead
  std::lock_guard<std::mutex> guard(queueLock_);
  bool frameRoom = count_ < frames_.size() && !videoEnded_;
  bool soundShort = sound_ && !soundEnded_ && soundQueue_.size() / decoder_.audioChannels() < soundTarget();
  return frameRoom || soundShort || loopDue();
}

void KVideoClip::workStep() {
  decodeOneFrame();
  decodeSoundAhead(soundTarget());
  if (loopDue()) restartForLoop();
}

// Headless: the pictures due on the timer are decoded before the queue is looked at.
void KVideoClip::decodeFramesUntil(double time) {
  for (;;) {
    {
      std::lock_guard<std::mutex> guard(queueLock_);
      if (count_ >= frames_.size()) return;
      if (count_ > 0 && frames_[(front_ + count_ - 1) % frames_.size()].time > time) return;
    }
    if (decodeOneFrame()) continue;
    if (!looping_ || !videoEnded_) return;
    // The rest of the pass's sound is queued before the file starts again.
    if (sound_ && !soundEnded_) decodeSoundAhead(SIZE_MAX);
    if (!loopDue() || !restartForLoop()) return;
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
  if (looping_ || !videoEnded_) return false;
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
  double heard = soundBase_ + sound_->getPlayedSeconds();
  double gap = heard - timer_.time_;
  timer_.time_ += std::fabs(gap) > kSnapSeconds ? gap : gap * kFollowRate;
}
