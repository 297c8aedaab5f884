// KMixer: the software mixer behind the sound output — buffers of 16-bit PCM at the output
// rate, each with its own play position, looping, volume and pan, summed into 16-bit stereo.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

// PCM shared by a buffer and its duplicates: interleaved frames of one or two channels.
struct KPcmBlock {
  int32_t channels = 2;
  std::vector<int16_t> samples;
  uint32_t frames() const { return static_cast<uint32_t>(samples.size() / channels); }
};

// One playable buffer (a voice when playing). Created and destroyed by KMixer; its fields
// are read and written only through KMixer, under its lock.
struct KMixBuffer {
  std::shared_ptr<KPcmBlock> pcm;
  uint32_t position = 0;            // next frame to play
  uint32_t endFrame = UINT32_MAX;   // a playing buffer stops on reaching this frame
  bool playing = false;
  bool looping = false;
  int32_t volume = 0, pan = 0;      // hundredths of a decibel
  float gainLeft = 1.0f, gainRight = 1.0f;
  uint64_t framesPlayed = 0;        // frames mixed since the counter was last reset
  bool listed = false;              // in the mixer's playing list
};

class KMixer {
 public:
  static constexpr uint32_t kRate = 44100;
  static constexpr int32_t kChannels = 2;
  static constexpr uint32_t kBlockFrames = 1024;

  KMixer();

  std::unique_ptr<KMixBuffer> createBuffer(std::shared_ptr<KPcmBlock> pcm);
  // A buffer must be stopped (removed from the playing list) before it is freed.
  void destroyBuffer(std::unique_ptr<KMixBuffer> &buffer);

  // Plays from the buffer's position (looping wraps to frame 0 at the end).
  void play(KMixBuffer *buffer, bool looping);
  // Stops; the position stays where playing stopped.
  void stop(KMixBuffer *buffer);
  bool isPlaying(KMixBuffer *buffer);
  uint32_t getPosition(KMixBuffer *buffer);
  void setPosition(KMixBuffer *buffer, uint32_t frame);
  // Volume and pan in hundredths of a decibel (see volume_table.h).
  void setVolumePan(KMixBuffer *buffer, int32_t volume, int32_t pan);
  void setEndFrame(KMixBuffer *buffer, uint32_t frame);
  uint64_t getFramesPlayed(KMixBuffer *buffer);
  void resetFramesPlayed(KMixBuffer *buffer);
  // Copies frames into the buffer's PCM at frame at (frames in the buffer's layout).
  void write(KMixBuffer *buffer, uint32_t at, const int16_t *frames, uint32_t count);

  // Sums every playing buffer into frames of interleaved 16-bit stereo, clipping the sum.
  void mix(int16_t *out, uint32_t frames);
  int32_t playingCount();

 private:
  void mixBlock(int16_t *out, uint32_t frames);
  // Adds up to frames of one buffer into the accumulator; false once it stopped.
  bool mixBuffer(KMixBuffer &buffer, float *accumulator, uint32_t frames);
  void unlist(KMixBuffer *buffer);

  std::mutex lock_;
  std::vector<KMixBuffer *> playing_;
  std::vector<float> accumulator_;
};
