// KVideoClip: one playing video — a decoder for its pictures and one for its sound, each
// reading the file at its own pace; the queue of decoded frames; the timer; the sound played
// through a KSound stream.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/video/ogg_decoder.h"
#include "engine/video/video_frame.h"

class KSound;
class KVideoDataSource;
class KVideoManager;

// Output modes: 32-bit opaque pixels, or pictures made of a colour half and an alpha half.
constexpr int32_t K_VIDEO_OUTPUT_RGB = 1;
constexpr int32_t K_VIDEO_OUTPUT_SIDE_ALPHA = 14;

class KVideoClip {
 public:
  static constexpr int32_t kDefaultPrecachedFrames = 8;
  static constexpr double kLateSeconds = 0.1;
  static constexpr double kSoundAheadSeconds = 0.5;  // decoded sound kept ready
  static constexpr int32_t kSoundChunkFrames = 4096;  // the sound stream's chunk

  ~KVideoClip();

  const char *getName() const { return name_.c_str(); }
  // The picture size of the stream (for side-by-side alpha, both halves).
  int32_t getWidth() const { return width_; }
  int32_t getHeight() const { return height_; }
  double getFrameRate() const { return pictures_.framesPerSecond(); }
  bool hasAudio() const { return sound_ != nullptr; }
  int32_t getOutputMode() const { return outputMode_; }
  // Waits until the worker is not decoding this clip; the pictures are then decoded again from
  // the first, so that every frame comes in the new mode.
  void setOutputMode(int32_t mode);

  // The frame due on the timer, dropping (and counting) frames more than 0.1 s late; null
  // while the next frame lies in the future. Valid until popFrame.
  KVideoFrame *getNextFrame();
  void popFrame();
  KVideoTimer *getTimer() { return &timer_; }
  // No restart at the end and no frame left.
  bool isDone();
  void setLooping(bool looping) { looping_ = looping; }
  bool isLooping() const { return looping_; }
  int32_t getDroppedFrames() const { return dropped_; }
  // The clip's sound heard so far on the timer's scale, or -1 without sound.
  double getSoundTime();

 private:
  friend class KVideoManager;
  friend class KVideoTimer;

  KVideoClip(KVideoManager *manager, KVideoDataSource *source, int32_t outputMode, int32_t precachedFrames);
  bool open(std::string &error);
  void openSound();

  // Decoding (under decodeLock_).
  bool needsWork();
  void workStep();
  bool decodeOneFrame();
  void decodeFramesUntil(double time);
  void decodeSoundAhead(size_t frames);
  size_t soundTarget() const;

  // The timer and the sound.
  void advance(double seconds);
  void timerStarted();
  void timerPaused();
  static int32_t fillSound(void *userData, uint8_t *buffer, int32_t bytes);
  static void rewindSound(void *userData);

  KVideoManager *manager_;
  KVideoDataSource *source_;
  std::string name_;
  KOggDecoder pictures_;
  KOggDecoder soundDecoder_;
  int32_t width_ = 0, height_ = 0;
  int32_t outputMode_;
  std::mutex decodeLock_;  // both decoders and the frame being written
  std::mutex queueLock_;   // frame queue indices and the sound queue
  std::vector<KVideoFrame> frames_;
  size_t front_ = 0, count_ = 0;
  std::atomic<bool> picturesEnded_{false};
  std::atomic<bool> looping_{false};
  std::atomic<int32_t> dropped_{0};
  bool busy_ = false;  // the worker is on this clip (guarded by the manager's lock)
  KVideoTimer timer_;
  double pictureBase_ = 0.0;      // timer time of the current pass's frame 0
  bool passHadPictures_ = false;

  std::unique_ptr<KSound> sound_;
  std::deque<int16_t> soundQueue_;  // decoded sound not yet handed to the stream
  std::vector<int16_t> soundScratch_;
  uint64_t passSoundFrames_ = 0;    // sound frames decoded in this pass
  uint64_t silenceOwed_ = 0;        // silence that ends a pass whose pictures last longer
  bool soundPassDone_ = false;
  std::atomic<bool> soundEnded_{true};  // no more sound will come (or there is none)
  bool soundStarted_ = false;
  double soundBase_ = 0.0;          // timer time when the sound started
};
