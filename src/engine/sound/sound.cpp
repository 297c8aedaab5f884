// KSound: construction, destruction, unloading, volume and pan.
#include "engine/sound/sound.h"

#include <algorithm>

#include "engine/sound/sound_system.h"
#include "engine/sound/volume_table.h"

// Each new sound joins the idle list under the stream lock, so the streaming thread never walks a
// half-linked list. The first sound sets up the process-wide side. Saved positions start at 0 by
// member initialisation, so the loop sets them to -1, meaning no buffer was caught playing by a
// pause.
KSound::KSound() {
  KSoundSystem &s = KSoundSystem::get();
  std::lock_guard<std::recursive_mutex> guard(s.streamLock);
  if (!s.initialised) s.initialise();
  s.insert(s.idleFirst, s.idleCount, this);
  for (int64_t &saved : savedPositions_) saved = -1;
}

KSound::~KSound() {
  KSoundSystem &s = KSoundSystem::get();
  std::lock_guard<std::recursive_mutex> guard(s.streamLock);
  // Unloading first moves a playing stream back to the idle list, so the check below usually finds
  // the sound idle. The sound is unlinked from whichever list holds it before stream_ is deleted.
  unload();
  if (s.inPlayingList(this)) {
    s.remove(s.playingFirst, s.playingCount, this);
  } else {
    s.remove(s.idleFirst, s.idleCount, this);
  }
  delete stream_;
}

// Frees the buffers and the stream's data; the sound stays in its list, unloaded.
void KSound::unload() {
  KSoundSystem &s = KSoundSystem::get();
  std::lock_guard<std::recursive_mutex> guard(s.streamLock);
  if (streamPlaying_) s.toIdle(this);
  streamPlaying_ = false;
  sampleSeconds_ = 0;
  for (int32_t i = 0; i < kMaxBuffers; i++) {
    // The mixer destroys a buffer only while a mixer exists; after shutdown has reset it, the
    // unique_ptr is only reset here.
    if (buffers_[i] && s.mixer) s.mixer->destroyBuffer(buffers_[i]);
    buffers_[i].reset();
    duplicated_[i] = false;
    savedPositions_[i] = -1;
  }
  if (stream_) {
    stream_->decoder.close();
    // Swapping with an empty vector releases the file's memory, which clear would keep allocated.
    std::vector<uint8_t>().swap(stream_->file);
    stream_->fill = nullptr;
    stream_->rewind = nullptr;
  }
  loaded_ = paused_ = pausedByPauseAll_ = false;
  isStream_ = false;
  bufferCount_ = 0;
  nextBuffer_ = 0;
  format_ = -1;
}

void KSound::applyVolume(KMixBuffer *buffer) {
  KSoundSystem &s = KSoundSystem::get();
  if (buffer && s.mixer) s.mixer->setVolumePan(buffer, volumeHundredths(volume_), panHundredths(pan_));
}

void KSound::setVolume(int32_t volume) {
  // The clamped value is kept even when nothing is loaded, so buffers created by a later load pick
  // it up through applyVolume.
  volume_ = std::clamp(volume, 0, 100);
  if (!loaded_) return;
  for (int32_t i = 0; i < bufferCount_; i++) applyVolume(buffers_[i].get());
}

void KSound::setPan(int32_t pan) {
  pan_ = std::clamp(pan, -100, 100);
  if (!loaded_) return;
  for (int32_t i = 0; i < bufferCount_; i++) applyVolume(buffers_[i].get());
}
