// KSound streams: a compressed file or a fill callback decoded a chunk at a time into the two
// halves of one looping buffer, at the output rate.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/files/resource.h"
#include "engine/sound/audio_device.h"
#include "engine/sound/sound.h"
#include "engine/sound/sound_system.h"

namespace {

// Output frames that hold one chunk of source PCM.
uint32_t halfFramesFor(const KPcmFormat &format, int32_t chunkSize) {
  // chunkSize / blockAlign gives the source frames in one chunk. For example, 32768 bytes of
  // 16-bit stereo (blockAlign 4) make 8192 frames, which are then converted to output frames,
  // rounded up and never 0.
  uint64_t frames = static_cast<uint64_t>(chunkSize) / format.blockAlign;
  return static_cast<uint32_t>(std::max<uint64_t>(1, KResampler::outputFramesFor(frames, format.sampleRate, KMixer::kRate)));
}

}  // namespace

bool KSound::loadStream(const char *path) {
  KSoundSystem &s = KSoundSystem::get();
  unload();
  if (s.unavailable || !path) return false;
  name_ = path;
  // The stream state survives unload and is reused by later loads; only the destructor deletes it.
  if (!stream_) stream_ = new KStreamState;
  char *data = nullptr;
  uint32_t size = 0;
  if (!KResource::loadFile(path, &data, &size)) {
    KSystem::log("Sound: cannot read %s, ERROR", path);
    return false;
  }
  // The file is copied into stream_->file because the decoder reads from that memory for as long
  // as it is open. The loader's copy is freed at once.
  stream_->file.assign(data, data + size);
  delete[] data;
  std::string error;
  if (!stream_->decoder.open(stream_->file.data(), stream_->file.size(), error)) {
    KSystem::log("Sound: %s: %s, ERROR", path, error.c_str());
    std::vector<uint8_t>().swap(stream_->file);
    return false;
  }
  format_ = 1;
  // A file stream always uses the default chunk size, whatever an earlier openStream set.
  chunkSize_ = kDefaultChunkSize;
  return prepareStream(stream_->decoder.format());
}

bool KSound::openStream(int32_t channels, int32_t bits, int32_t rate, RewindCallback rewind, FillCallback fill,
                        void *userData, int32_t chunkSize) {
  KSoundSystem &s = KSoundSystem::get();
  unload();
  if (s.unavailable) return false;
  if (!fill || (channels != 1 && channels != 2) || (bits != 8 && bits != 16) ||
      rate < static_cast<int32_t>(kMinSampleRate) || rate > static_cast<int32_t>(kMaxSampleRate) || chunkSize <= 0) {
    KSystem::log("Sound: cannot open a stream of %d channels, %d bits at %d Hz, ERROR", channels, bits, rate);
    return false;
  }
  name_ = "stream";
  if (!stream_) stream_ = new KStreamState;
  stream_->fill = fill;
  stream_->rewind = rewind;
  stream_->userData = userData;
  chunkSize_ = chunkSize;
  return prepareStream(makePcmFormat(static_cast<uint16_t>(channels), static_cast<uint32_t>(rate),
                                     static_cast<uint16_t>(bits)));
}

// One buffer of two halves, each holding a chunk at the output rate.
bool KSound::prepareStream(const KPcmFormat &format) {
  KSoundSystem &s = KSoundSystem::get();
  pcmFormat_ = format;
  // The chunk is rounded down to whole frames: 1001 bytes at blockAlign 4 becomes 1000. A chunk
  // below one frame, such as 3 bytes at blockAlign 4, becomes 0 and is then raised to one frame.
  chunkSize_ -= chunkSize_ % format.blockAlign;
  if (chunkSize_ <= 0) chunkSize_ = format.blockAlign;
  KStreamState &st = *stream_;
  st.halfFrames = halfFramesFor(format, chunkSize_);
  st.scratch.resize(static_cast<size_t>(chunkSize_));
  st.half.resize(static_cast<size_t>(st.halfFrames) * format.channels);
  st.resampler.configure(format.channels, format.sampleRate, KMixer::kRate);
  auto block = std::make_shared<KPcmBlock>();
  block->channels = format.channels;
  // The buffer holds two halves of halfFrames each, starting as silence until play fills them.
  block->samples.assign(static_cast<size_t>(st.halfFrames) * 2 * format.channels, 0);
  buffers_[0] = s.mixer->createBuffer(std::move(block));
  bufferCount_ = 1;
  savedPositions_[0] = -1;
  applyVolume(buffers_[0].get());
  isStream_ = true;
  loaded_ = true;
  return true;
}

int32_t KSound::readSource(uint8_t *buffer, int32_t bytes) {
  KStreamState &st = *stream_;
  int32_t count = st.fill ? st.fill(st.userData, buffer, bytes) : st.decoder.read(buffer, bytes);
  // A callback that reports more than was asked is cut back, and a partial frame at the end is
  // dropped, so the converter only sees whole frames.
  if (count > bytes) count = bytes;
  if (count > 0) count -= count % pcmFormat_.blockAlign;
  return count;
}

void KSound::rewindSource() {
  KStreamState &st = *stream_;
  if (st.fill) {
    if (st.rewind) st.rewind(st.userData);
  } else {
    st.decoder.rewind();
  }
}

// Fills one half: decoded source through the resampler until the half is full. At the end of
// the data a looping stream starts over (the resampler runs on, so the loop point is seamless);
// otherwise the filter's tail comes out, the rest is silence, and the buffer is told to stop
// where the sound ends.
KSound::FillResult KSound::fillHalf(int32_t half) {
  KSoundSystem &s = KSoundSystem::get();
  KStreamState &st = *stream_;
  const int32_t channels = pcmFormat_.channels;
  uint32_t produced = 0;
  // Each pass first drains what the resampler already holds, then feeds it one more chunk of
  // source.
  while (produced < st.halfFrames) {
    produced += static_cast<uint32_t>(st.resampler.pull(&st.half[static_cast<size_t>(produced) * channels],
                                                        st.halfFrames - produced));
    // The loop stops once the half is full, or once the resampler, after finish, has given out its
    // whole tail.
    if (produced == st.halfFrames || st.resampler.finished()) break;
    int32_t count = readSource(st.scratch.data(), chunkSize_);
    if (count < 0) {
      KSystem::log("Sound: %s: decoding failed, WARNING", name_.c_str());
      return FillResult::kFailed;
    }
    if (count == 0) {
      // rewoundEmpty stops a source that yields nothing even right after a rewind from looping
      // forever. A second empty read in a row finishes the stream instead.
      if (streamLoops_ && !st.rewoundEmpty) {
        rewindSource();
        st.rewoundEmpty = true;
        st.loopedOnce++;
        // A new lap restarts the decoding position at 0; loopedOnce counts the laps.
        st.seconds = 0.0;
      } else {
        st.resampler.finish();
      }
      // After a rewind the next pass reads again; after finish the next pull drains the filter's
      // tail.
      continue;
    }
    st.rewoundEmpty = false;
    // The decoding position advances by the source bytes read, divided by the source's bytes per
    // second.
    st.seconds += static_cast<double>(count) / pcmFormat_.bytesPerSecond;
    if (pcmFormat_.bitsPerSample == 8) {
      st.converted.resize(static_cast<size_t>(count));
      for (int32_t i = 0; i < count; i++) st.converted[i] = static_cast<int16_t>((st.scratch[i] - 128) * 256);
    } else {
      st.converted.resize(static_cast<size_t>(count) / 2);
      for (size_t i = 0; i < st.converted.size(); i++) {
        st.converted[i] = static_cast<int16_t>(st.scratch[2 * i] | st.scratch[2 * i + 1] << 8);
      }
    }
    st.resampler.push(st.converted.data(), st.converted.size() / channels);
  }
  // Whatever the half did not receive is zeroed, so stale audio from an earlier lap is never
  // heard.
  std::fill(st.half.begin() + static_cast<ptrdiff_t>(produced) * channels, st.half.end(), 0);
  KMixBuffer *buffer = buffers_[0].get();
  s.mixer->write(buffer, static_cast<uint32_t>(half) * st.halfFrames, st.half.data(), st.halfFrames);
  if (produced < st.halfFrames) {
    st.ended = true;
    // The end frame is an index into the two-half buffer. With halfFrames 1000, half 1 and 300
    // frames produced, the buffer stops at frame 1300.
    s.mixer->setEndFrame(buffer, (static_cast<uint32_t>(half) * st.halfFrames + produced) % (2 * st.halfFrames));
  }
  // A short final half still counts as filled; the buffer stops by itself at the end frame.
  if (produced > 0) return FillResult::kFilled;
  return st.ended ? FillResult::kEnded : FillResult::kFailed;
}

bool KSound::play(bool loop, bool randomSeek) {
  KSoundSystem &s = KSoundSystem::get();
  // Play refuses sounds that are not streams, paused sounds, and any call during a pause-all.
  if (s.unavailable || s.pauseAllActive || paused_ || !isStream_) return false;
  std::lock_guard<std::recursive_mutex> guard(s.streamLock);
  // stopLocked moves the sound to idle and rewinds a file decoder, so every play starts from the
  // beginning unless randomSeek moves it.
  stopLocked();
  KMixBuffer *buffer = buffers_[0].get();
  if (!buffer) return false;
  KStreamState &st = *stream_;
  st.nextHalf = 0;
  st.ended = st.rewoundEmpty = false;
  st.loopedOnce = 0;
  st.seconds = 0.0;
  st.resampler.reset();
  // UINT32_MAX clears an end frame left over from an earlier run that ended.
  s.mixer->setEndFrame(buffer, UINT32_MAX);
  if (st.fill && st.rewind) st.rewind(st.userData);
  if (randomSeek && !st.fill) {
    // rand() % 32768 / 32767 spans 0 to 1 inclusive. For example, 16383 on a 120-second file seeks
    // to just under 60 s. Fill-callback streams cannot seek.
    double at = (std::rand() % 32768) / 32767.0 * st.decoder.totalSeconds();
    st.decoder.seekSeconds(at);
    st.seconds = at;
  }
  streamLoops_ = loop;
  // Both halves are filled before the buffer starts. If the source ends inside the first half, the
  // second half is skipped, and the end frame stops play before reaching it.
  if (fillHalf(0) != FillResult::kFilled) return false;
  if (!st.ended && fillHalf(1) == FillResult::kFailed) return false;
  applyVolume(buffer);
  s.mixer->setPosition(buffer, 0);
  s.mixer->resetFramesPlayed(buffer);
  s.mixer->play(buffer, true);
  // Entering the playing list puts the stream in front of refillPass.
  s.toPlaying(this);
  streamPlaying_ = true;
  return true;
}

void KSound::stop() {
  KSoundSystem &s = KSoundSystem::get();
  if (s.unavailable || s.pauseAllActive) return;
  std::lock_guard<std::recursive_mutex> guard(s.streamLock);
  stopLocked();
}

void KSound::stopLocked() {
  KSoundSystem &s = KSoundSystem::get();
  s.toIdle(this);
  if (buffers_[0] && isStream_) s.mixer->stop(buffers_[0].get());
  // Only a file decoder is rewound here; a callback source is told to rewind by play and at loop
  // ends.
  if (stream_ && !stream_->fill && stream_->decoder.isOpen()) stream_->decoder.rewind();
  savedPositions_[0] = -1;
  // Stopping also forgets a pause and the loop flag, so a stopped stream is not brought back by
  // resume.
  paused_ = streamPlaying_ = streamLoops_ = false;
}

// The streaming thread's work on one playing stream: refill the half the output has left,
// and retire a stream whose sound has ended or cannot be decoded.
void KSound::refill() {
  KSoundSystem &s = KSoundSystem::get();
  KStreamState &st = *stream_;
  KMixBuffer *buffer = buffers_[0].get();
  // An ended stream waits until the buffer reaches its end frame and stops before it is retired.
  if (st.ended) {
    if (!s.mixer->isPlaying(buffer)) stopLocked();
    return;
  }
  uint32_t position = s.mixer->getPosition(buffer);
  // nextHalf is refilled only once playback has moved into the other half. With halfFrames 1000,
  // half 0 is refilled after the position reaches 1000, and half 1 after it wraps below 1000.
  bool inSecond = position >= st.halfFrames;
  FillResult result = FillResult::kFilled;
  if (st.nextHalf == 0 && inSecond) {
    result = fillHalf(0);
    st.nextHalf = 1;
  } else if (st.nextHalf == 1 && !inSecond) {
    result = fillHalf(1);
    st.nextHalf = 0;
  }
  // A failed decode retires the stream at once, moving it to the idle list.
  if (result == FillResult::kFailed) stopLocked();
}

void KSoundSystem::refillPass() {
  std::lock_guard<std::recursive_mutex> guard(streamLock);
  for (KSound *sound = playingFirst; sound;) {
    // next is read first because refill can call stopLocked, which moves the sound to the idle
    // list and rewrites its listNext.
    KSound *next = sound->listNext;
    if (!sound->paused_ && sound->streamPlaying_) sound->refill();
    sound = next;
  }
}

double KSound::getPlayedSeconds() {
  KSoundSystem &s = KSoundSystem::get();
  if (!loaded_ || !isStream_ || !s.mixer) return 0.0;
  double played = static_cast<double>(s.mixer->getFramesPlayed(buffers_[0].get()));
  // Frames the device has taken but not yet played are subtracted; the result is clamped at 0 just
  // after the start.
  if (s.deviceOpen) played -= audioDeviceBufferFrames();
  return std::max(0.0, played / KMixer::kRate);
}

int32_t KSound::getLoopCount() {
  std::lock_guard<std::recursive_mutex> guard(KSoundSystem::get().streamLock);
  return stream_ ? stream_->loopedOnce : 0;
}

double KSound::getStreamSeconds() {
  std::lock_guard<std::recursive_mutex> guard(KSoundSystem::get().streamLock);
  return stream_ ? stream_->seconds : 0.0;
}
