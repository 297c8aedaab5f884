// KVideoClip's sound: a KSound stream fed from the clip's queue of decoded sound.
#include <algorithm>
#include <cstring>

#include "engine/sound/sound.h"
#include "engine/video/video_clip.h"
#include "engine/video/video_manager.h"

void KVideoClip::openSound() {
  int32_t channels = decoder_.audioChannels();
  if (channels == 0) return;
  auto sound = std::make_unique<KSound>();
  // Without a sound device the clip plays silently on its own timer.
  if (!sound->openStream(channels, 16, decoder_.audioRate(), &rewindSound, &fillSound, this,
                         kSoundChunkFrames * channels * 2)) {
    return;
  }
  sound_ = std::move(sound);
  soundEnded_ = decoder_.audioEnded();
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

// The stream rewinds only when it starts, which the clip's queue already is ready for.
void KVideoClip::rewindSound(void *) {}

// Called by the streaming thread (headless: by the virtual clock) for the next chunk. The
// queue gives what it holds; while pictures remain, silence fills what it lacks (counted into
// the pass when the pass's sound has ended, so that loops stay together); 0 ends the stream
// once the clip is finished.
int32_t KVideoClip::fillSound(void *userData, uint8_t *buffer, int32_t bytes) {
  auto *clip = static_cast<KVideoClip *>(userData);
  const int32_t channels = clip->decoder_.audioChannels();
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
    if (given < wanted) {
      bool finished = clip->soundEnded_ && clip->videoEnded_ && !clip->looping_;
      if (finished) return static_cast<int32_t>(given * channels * 2);
      memset(out + given * channels, 0, (wanted - given) * channels * 2);
      if (clip->soundEnded_) clip->passSoundFrames_ += wanted - given;
      given = wanted;
    }
  }
  clip->manager_->wake();
  return static_cast<int32_t>(given * channels * 2);
}
