// The mixer: playing list, buffer state and the summing loop.
#include "engine/sound/mixer.h"

#include <algorithm>
#include <cstring>

#include "engine/sound/volume_table.h"

namespace {

// Adds n frames of source (1 or 2 channels) at the two gains into stereo.
void addFrames(const int16_t *source, int32_t channels, float left, float right, float *into, uint32_t n) {
  // For a stereo source each channel gets its own gain; a mono sample is added to both sides.
  if (channels == 2) {
    for (uint32_t i = 0; i < n; i++) {
      into[2 * i] += source[2 * i] * left;
      into[2 * i + 1] += source[2 * i + 1] * right;
    }
  } else {
    for (uint32_t i = 0; i < n; i++) {
      float s = source[i];
      into[2 * i] += s * left;
      into[2 * i + 1] += s * right;
    }
  }
}

// Rounds half away from zero and clips to the 16-bit range.
void toSamples(const float *from, int16_t *to, uint32_t count) {
  for (uint32_t i = 0; i < count; i++) {
    // Clamping before rounding keeps the result in range: 32767 becomes 32767.5 and truncates back
    // to 32767, and -1.5 becomes -2.0 and truncates to -2.
    float v = std::clamp(from[i], -32768.0f, 32767.0f);
    v += v >= 0.0f ? 0.5f : -0.5f;
    to[i] = static_cast<int16_t>(static_cast<int32_t>(v));
  }
}

}  // namespace

KMixer::KMixer() {
  // Holds one block. mix splits each request into blocks of kBlockFrames, so mixBlock never writes
  // past it.
  accumulator_.resize(kBlockFrames * kChannels);
  playing_.reserve(64);
}

std::unique_ptr<KMixBuffer> KMixer::createBuffer(std::shared_ptr<KPcmBlock> pcm) {
  auto buffer = std::make_unique<KMixBuffer>();
  buffer->pcm = std::move(pcm);
  return buffer;
}

void KMixer::destroyBuffer(std::unique_ptr<KMixBuffer> &buffer) {
  if (!buffer) return;
  {
    // Because the buffer is unlisted under the lock, a mix running on the audio thread can no
    // longer reach it once the pointer is freed.
    std::lock_guard<std::mutex> guard(lock_);
    unlist(buffer.get());
  }
  buffer.reset();
}

// The caller holds lock_. Removal swaps in the last entry, since the order of playing_ carries no
// meaning. The listed flag avoids a search for buffers that are not in the list.
void KMixer::unlist(KMixBuffer *buffer) {
  buffer->playing = false;
  if (!buffer->listed) return;
  buffer->listed = false;
  auto at = std::find(playing_.begin(), playing_.end(), buffer);
  if (at != playing_.end()) {
    *at = playing_.back();
    playing_.pop_back();
  }
}

void KMixer::play(KMixBuffer *buffer, bool looping) {
  std::lock_guard<std::mutex> guard(lock_);
  buffer->looping = looping;
  // A buffer at or past its last frame restarts from 0. listed keeps a second play of a buffer
  // that is already playing from adding it twice.
  if (buffer->position >= buffer->pcm->frames()) buffer->position = 0;
  buffer->playing = true;
  if (!buffer->listed) {
    buffer->listed = true;
    playing_.push_back(buffer);
  }
}

void KMixer::stop(KMixBuffer *buffer) {
  std::lock_guard<std::mutex> guard(lock_);
  unlist(buffer);
}

bool KMixer::isPlaying(KMixBuffer *buffer) {
  std::lock_guard<std::mutex> guard(lock_);
  return buffer->playing;
}

uint32_t KMixer::getPosition(KMixBuffer *buffer) {
  std::lock_guard<std::mutex> guard(lock_);
  return buffer->position;
}

void KMixer::setPosition(KMixBuffer *buffer, uint32_t frame) {
  std::lock_guard<std::mutex> guard(lock_);
  buffer->position = std::min(frame, buffer->pcm->frames());
}

void KMixer::setVolumePan(KMixBuffer *buffer, int32_t volume, int32_t pan) {
  float gain = gainOfHundredths(volume);
  // A positive pan scales only the left gain, by gainOfHundredths(-pan), and a negative pan scales
  // only the right, by gainOfHundredths(pan). A pan of 0 leaves both at the volume's gain. The
  // gains are computed before the lock is taken.
  float left = pan > 0 ? gain * gainOfHundredths(-pan) : gain;
  float right = pan < 0 ? gain * gainOfHundredths(pan) : gain;
  std::lock_guard<std::mutex> guard(lock_);
  buffer->volume = volume;
  buffer->pan = pan;
  buffer->gainLeft = left;
  buffer->gainRight = right;
}

void KMixer::setEndFrame(KMixBuffer *buffer, uint32_t frame) {
  std::lock_guard<std::mutex> guard(lock_);
  buffer->endFrame = frame;
}

uint64_t KMixer::getFramesPlayed(KMixBuffer *buffer) {
  std::lock_guard<std::mutex> guard(lock_);
  return buffer->framesPlayed;
}

void KMixer::resetFramesPlayed(KMixBuffer *buffer) {
  std::lock_guard<std::mutex> guard(lock_);
  buffer->framesPlayed = 0;
}

void KMixer::write(KMixBuffer *buffer, uint32_t at, const int16_t *frames, uint32_t count) {
  std::lock_guard<std::mutex> guard(lock_);
  KPcmBlock &pcm = *buffer->pcm;
  // A write starting at or past the end is dropped, and the rest is cut at the end: 100 frames at
  // frame 950 of 1000 copy only 50.
  if (at >= pcm.frames()) return;
  count = std::min(count, pcm.frames() - at);
  memcpy(&pcm.samples[static_cast<size_t>(at) * pcm.channels], frames,
         static_cast<size_t>(count) * pcm.channels * sizeof(int16_t));
}

int32_t KMixer::playingCount() {
  std::lock_guard<std::mutex> guard(lock_);
  return static_cast<int32_t>(playing_.size());
}

void KMixer::mix(int16_t *out, uint32_t frames) {
  // The lock is held for the whole request, so no setter can change a buffer partway through a
  // mix.
  std::lock_guard<std::mutex> guard(lock_);
  while (frames > 0) {
    uint32_t block = std::min(frames, kBlockFrames);
    mixBlock(out, block);
    out += block * kChannels;
    frames -= block;
  }
}

void KMixer::mixBlock(int16_t *out, uint32_t frames) {
  float *accumulator = accumulator_.data();
  std::fill(accumulator, accumulator + frames * kChannels, 0.0f);
  // i advances only when the buffer is kept. A stopped buffer is replaced by the last one, which
  // is then mixed at the same index, so each listed buffer is mixed once per block.
  for (size_t i = 0; i < playing_.size();) {
    KMixBuffer *buffer = playing_[i];
    if (mixBuffer(*buffer, accumulator, frames)) {
      i++;
    } else {
      // Clearing listed lets a later play add the buffer back to the list.
      buffer->listed = false;
      playing_[i] = playing_.back();
      playing_.pop_back();
    }
  }
  toSamples(accumulator, out, frames * kChannels);
}

bool KMixer::mixBuffer(KMixBuffer &buffer, float *accumulator, uint32_t frames) {
  const KPcmBlock &pcm = *buffer.pcm;
  const uint32_t total = pcm.frames();
  while (frames > 0) {
    // Checked before every run, so reaching endFrame or having empty PCM stops the buffer without
    // mixing anything.
    if (buffer.position == buffer.endFrame || total == 0) {
      buffer.playing = false;
      return false;
    }
    uint32_t run = total - buffer.position;
    // endFrame limits the run only when it lies ahead. Example: with total 1000, endFrame 300 and
    // position 500, the run reaches 1000. A non-looping buffer stops there; a looping one wraps to
    // 0 and then stops at 300.
    if (buffer.endFrame > buffer.position) run = std::min(run, buffer.endFrame - buffer.position);
    run = std::min(run, frames);
    addFrames(&pcm.samples[static_cast<size_t>(buffer.position) * pcm.channels], pcm.channels,
              buffer.gainLeft, buffer.gainRight, accumulator, run);
    accumulator += run * kChannels;
    frames -= run;
    buffer.position += run;
    buffer.framesPlayed += run;
    // Reaching the last frame wraps to 0 when looping, with the remaining frames of the block
    // mixed from the start; otherwise the buffer stops.
    if (buffer.position == total) {
      if (!buffer.looping) {
        buffer.playing = false;
        return false;
      }
      buffer.position = 0;
    }
  }
  return true;
}
