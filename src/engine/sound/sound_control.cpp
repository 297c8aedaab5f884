// KSound pausing: one sound, and everything at once for window deactivation; the playing query.
#include "engine/sound/sound.h"
#include "engine/sound/sound_system.h"

void KSound::pause(bool paused) {
  KSoundSystem &s = KSoundSystem::get();
  // While a pause-all is in force, single pauses are ignored, so resumeAll brings back exactly
  // what pauseAll stopped.
  if (s.unavailable || s.pauseAllActive) return;
  setPausedState(paused);
}

// A paused sample remembers where each playing buffer was; a paused stream where its buffer
// was. Resuming plays exactly those again from there.
void KSound::setPausedState(bool paused) {
  KSoundSystem &s = KSoundSystem::get();
  // A repeated request, or one on an unloaded sound, does nothing, so a second pause cannot
  // overwrite the saved positions with -1.
  if (!loaded_ || paused == paused_) return;
  std::lock_guard<std::recursive_mutex> guard(s.streamLock);
  if (paused) {
    paused_ = true;
    for (int32_t i = 0; i < bufferCount_; i++) {
      KMixBuffer *buffer = buffers_[i].get();
      // A stream's buffer is always played looping, so it counts as playing only while the stream
      // itself is marked playing.
      bool playing = isStream_ ? streamPlaying_ && s.mixer->isPlaying(buffer) : s.mixer->isPlaying(buffer);
      savedPositions_[i] = playing ? s.mixer->getPosition(buffer) : -1;
      if (playing) s.mixer->stop(buffer);
    }
    return;
  }
  for (int32_t i = 0; i < bufferCount_; i++) {
    KMixBuffer *buffer = buffers_[i].get();
    // -1 marks a buffer that was not playing when paused; it stays silent on resume.
    if (savedPositions_[i] < 0) continue;
    applyVolume(buffer);
    s.mixer->setPosition(buffer, static_cast<uint32_t>(savedPositions_[i]));
    // A stream's buffer always loops while its halves are refilled; a sample loops only if it was
    // loaded that way.
    s.mixer->play(buffer, isStream_ ? true : sampleLoop_);
    savedPositions_[i] = -1;
  }
  paused_ = false;
}

bool KSound::isPlaying() {
  KSoundSystem &s = KSoundSystem::get();
  // A paused sound reports that it is not playing. A stream is read under the lock because the
  // streaming thread can clear streamPlaying_.
  if (!loaded_ || paused_ || s.unavailable) return false;
  if (isStream_) {
    std::lock_guard<std::recursive_mutex> guard(s.streamLock);
    return streamPlaying_;
  }
  for (int32_t i = 0; i < bufferCount_; i++) {
    if (s.mixer->isPlaying(buffers_[i].get())) return true;
  }
  return false;
}

void KSound::pauseAll() {
  KSoundSystem &s = KSoundSystem::get();
  if (!s.initialised || s.unavailable || s.pauseAllActive) return;
  std::lock_guard<std::recursive_mutex> guard(s.streamLock);
  // Both lists are walked. setPausedState never moves a sound between lists, so following listNext
  // stays valid.
  for (KSound **list : {&s.playingFirst, &s.idleFirst}) {
    for (KSound *sound = *list; sound; sound = sound->listNext) {
      if (sound->paused_ || !sound->isPlaying()) continue;
      sound->setPausedState(true);
      sound->pausedByPauseAll_ = true;
    }
  }
  s.pauseAllActive = true;
}

void KSound::resumeAll() {
  KSoundSystem &s = KSoundSystem::get();
  if (!s.pauseAllActive) return;
  std::lock_guard<std::recursive_mutex> guard(s.streamLock);
  s.pauseAllActive = false;
  for (KSound **list : {&s.playingFirst, &s.idleFirst}) {
    for (KSound *sound = *list; sound; sound = sound->listNext) {
      // Only sounds that this pause-all paused are resumed; sounds the game paused itself stay
      // paused.
      if (!sound->pausedByPauseAll_) continue;
      sound->pausedByPauseAll_ = false;
      sound->setPausedState(false);
    }
  }
}
