// KSound: a sound of the engine — a sample held in memory (up to 16 buffers that can play at
// once) or a stream decoded while it plays — on the engine's mixer and audio device.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/sound/pcm_format.h"

struct KMixBuffer;
struct KStreamState;

// Where mixed sound goes: the audio device, or nowhere but the optional capture file while the
// mixer follows the virtual clock of headless runs.
enum class KSoundOutput { kDevice, kVirtualClock };

// The process-wide side (device, streaming thread, lists, pause-all) is set up when the first
// KSound is constructed and torn down by KSound::shutdown; the next KSound sets it up again.
// When no audio device can be opened every operation does nothing (sound unavailable).
class KSound {
 public:
  static constexpr int32_t kMaxBuffers = 16;
  static constexpr int32_t kDefaultChunkSize = 32768;
  // A stream fed by the game instead of a file: rewind is told when the stream starts over,
  // fill writes up to bytes of PCM and returns the count, 0 at the end, below 0 on error.
  using RewindCallback = void (*)(void *userData);
  using FillCallback = int32_t (*)(void *userData, uint8_t *buffer, int32_t bytes);

  KSound();
  virtual ~KSound();
  KSound(const KSound &) = delete;
  KSound &operator=(const KSound &) = delete;

  // Starts a stream from its beginning (or, with randomSeek, from a random time).
  virtual bool play(bool loop = false, bool randomSeek = false);
  // Stops a stream and rewinds its decoder.
  virtual void stop();
  // Makes this sound a stream fed by fill: 1 or 2 channels of 8 or 16 bits at rate.
  virtual bool openStream(int32_t channels, int32_t bits, int32_t rate, RewindCallback rewind,
                          FillCallback fill, void *userData, int32_t chunkSize = kDefaultChunkSize);
  // Pauses (true) or resumes (false) a sample's playing buffers or a stream.
  virtual void pause(bool paused);

  // Reads a whole ".wav" or ".ogg" file through KResource and decodes it into bufferCount
  // buffers (clamped to 1 to 16). A looping sample repeats until stopped.
  bool loadSample(const char *path, bool loop = false, int16_t bufferCount = 1);
  // Keeps the whole Ogg Vorbis file in memory, decoded chunk by chunk while it plays.
  bool loadStream(const char *path);
  // Plays the next buffer from its start; buffers are used in turn, so a sample with
  // several of them can sound over itself.
  void playSample();
  void stopSample();
  // 0 to 100; applied at once.
  void setVolume(int32_t volume);
  int32_t getVolume() const { return volume_; }
  // -100 (left) to 100 (right); 0 by default.
  void setPan(int32_t pan);
  bool isPlaying();
  bool isLoaded() const { return loaded_; }
  bool isStream() const { return isStream_; }
  bool isPaused() const { return paused_; }
  // A stream's sound the output has played since it started, pauses excluded, less what the
  // device still holds; the clock that video follows.
  double getPlayedSeconds();
  // How often a looping stream has started over, and its decoding position in seconds.
  int32_t getLoopCount();
  double getStreamSeconds();
  // A loaded sample's length at its own rate; 0 for a stream or nothing loaded.
  double getSampleSeconds() const { return sampleSeconds_; }

  // Window deactivation and activation: pauses everything that plays, then resumes exactly
  // those. While paused this way, play, stop and pause do nothing.
  static void pauseAll();
  static void resumeAll();
  // Stops the streaming thread, unloads every sound and closes the device.
  static void shutdown();
  static bool isUnavailable();

  // Chooses the output for the next initialisation (the device by default). On the virtual
  // clock (headless runs) no device is opened, and when capturePath is given everything the
  // mixer produces from now on goes to that 16-bit stereo WAV file; the virtual clock starts
  // again from 0.
  static void setOutput(KSoundOutput output, const char *capturePath = nullptr);
  // Mixes the given time of the virtual clock (silence while no sound system is up), running
  // the stream refills every 20 ms of it.
  static void advanceVirtualClock(double milliseconds);
  // Closes the capture file (end of the run).
  static void endVirtualOutput();

  // The process-wide lists (used by the sound system's own files).
  KSound *listPrevious = nullptr;
  KSound *listNext = nullptr;

 private:
  friend struct KSoundSystem;

  enum class FillResult { kFilled, kEnded, kFailed };

  bool buildSample(const char *path, const KPcmFormat &format, const std::vector<uint8_t> &pcm);
  bool prepareStream(const KPcmFormat &format);
  FillResult fillHalf(int32_t half);
  int32_t readSource(uint8_t *buffer, int32_t bytes);
  void rewindSource();
  void stopLocked();
  // Pausing and resuming without the pause-all guard (pauseAll and resumeAll use it too).
  void setPausedState(bool paused);
  void unload();
  void applyVolume(KMixBuffer *buffer);
  void refill();

  int32_t chunkSize_ = kDefaultChunkSize;
  KStreamState *stream_ = nullptr;   // decoder and stream play state, allocated with the sound
  KPcmFormat pcmFormat_;
  std::unique_ptr<KMixBuffer> buffers_[kMaxBuffers];
  bool duplicated_[kMaxBuffers] = {};
  int64_t savedPositions_[kMaxBuffers] = {};
  bool loaded_ = false;
  bool paused_ = false;
  bool pausedByPauseAll_ = false;
  bool looping_ = false;
  int32_t volume_ = 100;
  int32_t pan_ = 0;
  int32_t bufferCount_ = 0;
  int32_t nextBuffer_ = 0;
  bool isStream_ = false;
  bool streamPlaying_ = false;
  bool streamLoops_ = false;
  bool sampleLoop_ = false;
  int16_t bufferRequest_ = 1;
  int32_t format_ = -1;  // 0 WAV, 1 Ogg Vorbis, -1 none
  double sampleSeconds_ = 0;
  std::string name_;     // the path, for log lines
};
