// KSoundSystem: the process-wide side of KSound — the mixer and its output (device or virtual
// clock), the streaming thread, the idle and playing-stream lists, the one stream lock and
// the pause-all state. Internal to the sound folder.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/sound/mixer.h"
#include "engine/sound/resampler.h"
#include "engine/sound/sound.h"
#include "engine/sound/vorbis_decoder.h"
#include "engine/sound/wav_writer.h"
#include "engine/system/system.h"

// A stream's decoder and play state; the stream lock guards it.
struct KStreamState {
  KVorbisDecoder decoder;
  std::vector<uint8_t> file;  // the whole compressed file (file streams)
  KSound::RewindCallback rewind = nullptr;
  KSound::FillCallback fill = nullptr;
  void *userData = nullptr;
  KResampler resampler;
  std::vector<uint8_t> scratch;     // one chunk of source PCM
  std::vector<int16_t> converted;   // the chunk as 16-bit samples
  std::vector<int16_t> half;        // one half of the buffer at the output rate
  uint32_t halfFrames = 0;
  int32_t nextHalf = 0;
  bool ended = false;          // the data has ended; the buffer stops at its end marker
  bool rewoundEmpty = false;   // rewound for a loop and nothing read since
  int32_t loopedOnce = 0;
  double seconds = 0.0;        // decoding position
};

struct KSoundSystem {
  static constexpr uint32_t kRefillMilliseconds = 20;
  static constexpr uint32_t kRefillFrames = KMixer::kRate * kRefillMilliseconds / 1000;

  static KSoundSystem &get();

  void initialise();
  void shutdown();
  void refillPass();
  void mixVirtual(uint32_t frames);

  // Sound lists: every KSound is in exactly one of them.
  void insert(KSound *&first, int32_t &count, KSound *sound);
  void remove(KSound *&first, int32_t &count, KSound *sound);
  void toPlaying(KSound *sound);
  void toIdle(KSound *sound);
  bool inPlayingList(KSound *sound) const;

  std::recursive_mutex streamLock;  // the one process-wide lock of the streams
  bool initialised = false;
  bool unavailable = false;
  bool pauseAllActive = false;
  bool cardErrorShown = false;
  std::atomic<bool> stopThread{false};
  KThread thread;
  bool threadRunning = false;
  KSound *idleFirst = nullptr;
  KSound *playingFirst = nullptr;
  int32_t idleCount = 0, playingCount = 0;
  std::vector<uint8_t> scratch;      // sample loads, grown and reused
  std::unique_ptr<KMixer> mixer;
  bool deviceOpen = false;

  // The virtual clock of headless runs.
  bool virtualOutput = false;
  KWavWriter capture;
  uint64_t virtualMicroseconds = 0;
  uint64_t virtualFrames = 0;
  uint64_t nextRefillFrame = kRefillFrames;
  std::vector<int16_t> virtualBlock;
};
