// KVideoClip's sound: its own decoder, the queue of decoded sound, and the KSound stream that
// plays it.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/sound/sound.h"
#include "engine/system/system.h"
#include "engine/video/video_clip.h"
#include "engine/video/video_manager.h"

void KVideoClip::openSound() {
  std::string error;
  if (!soundDecoder_.open(source_, KOggStream::kSound, error) || soundDecoder_.soundChannels() == 0) return;
  int32_t channels = soundDecoder_.soundChannels();
  auto sound = std::make_unique<KSound>();
  // Without a sound device the clip plays silently on its own timer.
  if (!sound->openStream(channels, 16, soundDecoder_.soundRate(), &rewindSound, &fillSound, this,
                         kSoundChunkFrames * channels * 2)) {
    return;
  }
  sound_ = std::move(sound);
  soundEnded_ = false;
}

size_t KVideoClip::soundTarget() const {
  return sound_ ? static_cast<size_t>(soundDecoder_.soundRate() * kSoundAheadSeconds) : 0;
}

// Decoded sound queued until at least frames wait or the sound is over. A pass of sound
// shorter than the pass's pictures is followed by silence up to the pass's length, so that a
// loop starts its pictures and its sound together.
void KVideoClip::decodeSoundAhead(size_t frames) {
  if (!sound_ || soundEnded_) return;
  const int32_t channels = soundDecoder_.soundChannels();
  for (;;) {
    size_t queued;
    {
      std::lock_guard<std::mutex> guard(queueLock_);
      queued = soundQueue_.size() / channels;
    }
    if (queued >= frames) return;
    if (silenceOwed_ > 0) {
      size_t n = std::min<uint64_t>(silenceOwed_, frames - queued);
      std::lock_guard<std::mutex> guard(queueLock_);
      soundQueue_.insert(soundQueue_.end(), n * channels, 0);
      silenceOwed_ -= n;
      continue;
    }
    if (!soundDecoder_.ended()) {
      soundScratch_.clear();
      if (!soundDecoder_.decodeSound(soundScratch_)) continue;
      std::lock_guard<std::mutex> guard(queueLock_);
      soundQueue_.insert(soundQueue_.end(), soundScratch_.begin(), soundScratch_.end());
      passSoundFrames_ += soundScratch_.size() / channels;
      continue;
    }
    if (!soundPassDone_) {
      soundPassDone_ = true;
      auto pass = static_cast<uint64_t>(std::llround(soundDecoder_.passSeconds() * soundDecoder_.soundRate()));
      silenceOwed_ = pass > passSoundFrames_ ? pass - passSoundFrames_ : 0;
      continue;
    }
    std::string error;
    bool again = looping_ && passSoundFrames_ > 0 && soundDecoder_.restart(error);
    if (!error.empty()) KSystem::log("Video: %s: %s, ERROR", name_.c_str(), error.c_str());
    if (!again) {
      soundEnded_ = true;
      return;
    }
    passSoundFrames_ = 0;
    soundPassDone_ = false;
  }
}

void KVideoClip::timerStarted() {
  if (!sound_) return;
  if (soundStarted_) {
    sound_->pause(false);
    return;
  }
  // The first chunks are ready before the sound starts, so it does not begin with a gap.
  {
    std::lock_guard<std::mutex> decode(decodeLock_);
    decodeSoundAhead(2 * kSoundChunkFrames);
  }
  soundBase_ = timer_.time_;
  soundStarted_ = sound_->play(false);
}

void KVideoClip::timerPaused() {
  if (sound_ && soundStarted_) sound_->pause(true);
}

double KVideoClip::getSoundTime() {
  if (!sound_) return -1.0;
  return soundStarted_ ? soundBase_ + sound_->getPlayedSeconds() : timer_.time_;
}

// The stream rewinds only when it starts, which the clip's queue already is ready for.
void KVideoClip::rewindSound(void *) {}

// Called by the streaming thread (headless: by the virtual clock) for the next chunk. The
// queue gives what it holds; while more is to come, silence covers what the decoder has not
// yet made; 0 ends the stream once the sound is over.
int32_t KVideoClip::fillSound(void *userData, uint8_t *buffer, int32_t bytes) {
  auto *clip = static_cast<KVideoClip *>(userData);
  const int32_t channels = clip->soundDecoder_.soundChannels();
  const size_t wanted = static_cast<size_t>(bytes) / (2 * channels);
  if (KVideoManager::isVirtualClock()) {
    std::lock_guard<std::mutex> decode(clip->decodeLock_);
    clip->decodeSoundAhead(wanted);
  }
  size_t given;
  {
    std::lock_guard<std::mutex> guard(clip->queueLock_);
    given = std::min(wanted, clip->soundQueue_.size() / channels);
    auto *out = reinterpret_cast<int16_t *>(buffer);
    std::copy_n(clip->soundQueue_.begin(), given * channels, out);
    clip->soundQueue_.erase(clip->soundQueue_.begin(), clip->soundQueue_.begin() + static_cast<ptrdiff_t>(given * channels));
    if (given < wanted && !clip->soundEnded_) {
      memset(out + given * channels, 0, (wanted - given) * channels * 2);
      given = wanted;
    }
  }
  clip->manager_->wake();
  return static_cast<int32_t>(given * channels * 2);
}
