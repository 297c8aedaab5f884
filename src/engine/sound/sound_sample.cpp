// KSound samples: a whole file decoded (WAV or Ogg Vorbis), brought to the output rate and
// held in up to 16 buffers that share its PCM.
#include <algorithm>
#include <cstring>
#include <strings.h>

#include "engine/files/resource.h"
#include "engine/sound/sound.h"
#include "engine/sound/sound_system.h"
#include "engine/sound/wav_reader.h"

namespace {

#ifdef LUMENFALL_SOUND_FUZZ_LIMITS
// This smaller cap on decoded PCM applies when LUMENFALL_SOUND_FUZZ_LIMITS is defined.
constexpr size_t kMaxSampleBytes = size_t(16) << 20;
#else
constexpr size_t kMaxSampleBytes = size_t(256) << 20;  // about 25 minutes of 44.1 kHz stereo
#endif

bool endsWith(const char *text, const char *tail) {
  size_t n = strlen(text), m = strlen(tail);
  // The suffix test ignores case, so ".WAV" matches. n >= m keeps text + n - m inside the string.
  return n >= m && strcasecmp(text + n - m, tail) == 0;
}

// 8-bit samples are unsigned around 128.
void toSixteenBits(const uint8_t *pcm, size_t bytes, int32_t bits, std::vector<int16_t> &out) {
  if (bits == 16) {
    out.resize(bytes / 2);
    // Samples are little-endian pairs: bytes 0x34, 0x12 give 0x1234. An odd trailing byte is
    // dropped by bytes / 2.
    for (size_t i = 0; i < out.size(); i++) out[i] = static_cast<int16_t>(pcm[2 * i] | pcm[2 * i + 1] << 8);
  } else {
    out.resize(bytes);
    // 128 maps to 0, 0 to -32768 and 255 to 32512.
    for (size_t i = 0; i < bytes; i++) out[i] = static_cast<int16_t>((pcm[i] - 128) * 256);
  }
}

}  // namespace

bool KSound::loadSample(const char *path, bool loop, int16_t bufferCount) {
  KSoundSystem &s = KSoundSystem::get();
  // Unloading first means a failed load leaves the sound empty rather than holding the old sample.
  unload();
  if (s.unavailable || !path) return false;
  name_ = path;
  format_ = endsWith(path, ".wav") ? 0 : endsWith(path, ".ogg") ? 1 : -1;
  if (format_ < 0) {
    KSystem::log("Sound: %s: not a .wav or .ogg file, ERROR", path);
    return false;
  }
  char *data = nullptr;
  uint32_t size = 0;
  if (!KResource::loadFile(path, &data, &size)) {
    KSystem::log("Sound: cannot read %s, ERROR", path);
    format_ = -1;
    return false;
  }
  KPcmFormat format;
  std::string error, warning;
  const auto *bytes = reinterpret_cast<const uint8_t *>(data);
  // Both readers decode into the shared s.scratch buffer, which buildSample reads next. The file
  // bytes are freed as soon as decoding ends.
  bool ok = format_ == 0 ? readWav(bytes, size, format, s.scratch, error, warning)
                         : decodeVorbis(bytes, size, format, s.scratch, kMaxSampleBytes, error);
  delete[] data;
  if (!warning.empty()) KSystem::log("Sound: %s: %s, WARNING", path, warning.c_str());
  if (!ok) {
    KSystem::log("Sound: %s: %s, ERROR", path, error.c_str());
    format_ = -1;
    return false;
  }
  sampleLoop_ = looping_ = loop;
  // The raw request is kept here; buildSample clamps it to 1..kMaxBuffers.
  bufferRequest_ = bufferCount;
  return buildSample(path, format, s.scratch);
}

// The PCM at the output rate in buffer 0, duplicated into the others.
bool KSound::buildSample(const char *path, const KPcmFormat &format, const std::vector<uint8_t> &pcm) {
  KSoundSystem &s = KSoundSystem::get();
  auto block = std::make_shared<KPcmBlock>();
  block->channels = format.channels;
  std::vector<int16_t> samples;
  toSixteenBits(pcm.data(), pcm.size(), format.bitsPerSample, samples);
  // At the mixer's rate the samples are moved in unchanged.
  if (format.sampleRate == KMixer::kRate) {
    block->samples = std::move(samples);
  } else {
    size_t frames = samples.size() / format.channels;
    KResampler resampler;
    resampler.configure(format.channels, format.sampleRate, KMixer::kRate);
    // The whole sample goes through in one push. finish lets the filter's tail out, so the last
    // frames are not lost.
    resampler.push(samples.data(), frames);
    resampler.finish();
    uint64_t outFrames = KResampler::outputFramesFor(frames, format.sampleRate, KMixer::kRate);
    // The limit is checked after rate conversion because upsampling grows the data: an input at
    // half the output rate doubles its frame count. The factor 2 is the bytes in each 16-bit
    // sample.
    if (outFrames * format.channels * 2 > kMaxSampleBytes) {
      KSystem::log("Sound: %s: too long at the output rate, ERROR", path);
      format_ = -1;
      return false;
    }
    block->samples.resize(static_cast<size_t>(outFrames) * format.channels);
    size_t got = resampler.pull(block->samples.data(), static_cast<size_t>(outFrames));
    // The block shrinks to what the resampler actually produced, which can be less than the
    // rounded-up estimate.
    block->samples.resize(got * format.channels);
  }
  pcmFormat_ = format;
  // The length comes from the source PCM and its own bytes per second, not from the resampled
  // frames.
  sampleSeconds_ = format.bytesPerSecond ? static_cast<double>(pcm.size()) / format.bytesPerSecond : 0.0;
  bufferCount_ = std::clamp<int32_t>(bufferRequest_, 1, kMaxBuffers);
  for (int32_t i = 0; i < bufferCount_; i++) {
    buffers_[i] = s.mixer->createBuffer(block);
    // Every buffer is created from the same block; duplicated_ marks those after the first.
    duplicated_[i] = i > 0;
    savedPositions_[i] = -1;
    applyVolume(buffers_[i].get());
  }
  nextBuffer_ = 0;
  isStream_ = false;
  loaded_ = true;
  return true;
}

void KSound::playSample() {
  KSoundSystem &s = KSoundSystem::get();
  if (!loaded_ || paused_ || s.unavailable || s.pauseAllActive || isStream_) return;
  KMixBuffer *buffer = buffers_[nextBuffer_].get();
  applyVolume(buffer);
  s.mixer->setPosition(buffer, 0);
  s.mixer->resetFramesPlayed(buffer);
  s.mixer->play(buffer, sampleLoop_);
  // Buffers take turns: with 3 buffers, plays use 0, 1, 2, 0, and so on. The fourth call restarts
  // buffer 0 while the others may still sound.
  nextBuffer_ = (nextBuffer_ + 1) % bufferCount_;
}

// Like a stream's stop, this also forgets a pause: a stopped sound does not come back when
// sounds are resumed.
void KSound::stopSample() {
  KSoundSystem &s = KSoundSystem::get();
  if (!loaded_ || s.unavailable || s.pauseAllActive || isStream_) return;
  for (int32_t i = 0; i < bufferCount_; i++) {
    s.mixer->stop(buffers_[i].get());
    savedPositions_[i] = -1;
  }
  paused_ = false;
}
