// The sound system's life: initialisation on the first KSound, the lists, shutdown, and the
// virtual clock of headless runs.
#include "engine/sound/sound_system.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

#include "engine/sound/audio_device.h"

KSoundSystem &KSoundSystem::get() {
  // This function-local static is built on first use, giving one instance for the process.
  static KSoundSystem s;
  return s;
}

namespace {

void streamingThread(void *userData, int32_t) {
  auto *system = static_cast<KSoundSystem *>(userData);
  // stopThread is checked again after the sleep, so no refill pass starts once shutdown has asked
  // the thread to stop.
  while (!system->stopThread) {
    std::this_thread::sleep_for(std::chrono::milliseconds(KSoundSystem::kRefillMilliseconds));
    if (!system->stopThread) system->refillPass();
  }
}

}  // namespace

void KSoundSystem::initialise() {
  // initialised is set before the device is tried, so a failed open is not retried by each new
  // KSound. unavailable then makes every operation return early.
  initialised = true;
  mixer = std::make_unique<KMixer>();
  if (virtualOutput) {
    KSystem::log("Sound: no audio device in a headless run; mixing on the virtual clock");
  } else {
    std::string error;
    if (!openAudioDevice(mixer.get(), error)) {
      unavailable = true;
      mixer.reset();
      KSystem::log("Sound: cannot open an audio device (%s), sound is unavailable, ERROR", error.c_str());
      // shutdown never resets cardErrorShown, so the dialog appears at most once per process even
      // across reinitialisations.
      if (!cardErrorShown) KSystem::showSoundCardError();
      cardErrorShown = true;
      return;
    }
    deviceOpen = true;
  }
  KSystem::log("Sound: DirectSound initialized");
  KSystem::log("Sound: primary buffer started");
  // On the virtual clock no thread runs; advanceVirtualClock drives the refill passes instead.
  if (!virtualOutput) {
    stopThread = false;
    threadRunning = KSystem::startThread(&streamingThread, this, &thread);
  }
}

void KSoundSystem::shutdown() {
  if (!initialised) return;
  // The thread is joined before the lists are touched, so no refill pass can run while sounds are
  // being unloaded.
  if (threadRunning) {
    stopThread = true;
    KSystem::joinThread(&thread);
    threadRunning = false;
    stopThread = false;
  }
  {
    std::lock_guard<std::recursive_mutex> guard(streamLock);
    // Each playing sound is marked stopped and moved to idle, so the next loop unloads every sound
    // from the one list.
    while (playingFirst) {
      KSound *sound = playingFirst;
      sound->streamPlaying_ = false;
      toIdle(sound);
    }
    for (KSound *sound = idleFirst; sound; sound = sound->listNext) sound->unload();
  }
  std::vector<uint8_t>().swap(scratch);
  if (mixer) {
    if (deviceOpen) closeAudioDevice();
    deviceOpen = false;
    KSystem::log("Sound: primary buffer released");
    mixer.reset();
    KSystem::log("Sound: DirectSound released");
  }
  // Clearing these lets the next KSound initialise again, including another attempt to open the
  // device.
  initialised = false;
  unavailable = false;
  pauseAllActive = false;
}

// The sound is pushed at the head of the list. count is the list's length.
void KSoundSystem::insert(KSound *&first, int32_t &count, KSound *sound) {
  sound->listPrevious = nullptr;
  sound->listNext = first;
  if (first) first->listPrevious = sound;
  first = sound;
  count++;
}

// This works at any position: the neighbours are joined, and the head moves on if the sound was
// first. The sound must be in this list, or count drifts.
void KSoundSystem::remove(KSound *&first, int32_t &count, KSound *sound) {
  if (sound->listPrevious) sound->listPrevious->listNext = sound->listNext;
  if (sound->listNext) sound->listNext->listPrevious = sound->listPrevious;
  if (first == sound) first = sound->listNext;
  sound->listPrevious = sound->listNext = nullptr;
  count--;
}

bool KSoundSystem::inPlayingList(KSound *sound) const {
  for (KSound *s = playingFirst; s; s = s->listNext) {
    if (s == sound) return true;
  }
  return false;
}

void KSoundSystem::toPlaying(KSound *sound) {
  // Both moves do nothing when the sound is already in the target list, so callers need not check
  // first.
  if (inPlayingList(sound)) return;
  remove(idleFirst, idleCount, sound);
  insert(playingFirst, playingCount, sound);
}

void KSoundSystem::toIdle(KSound *sound) {
  if (!inPlayingList(sound)) return;
  remove(playingFirst, playingCount, sound);
  insert(idleFirst, idleCount, sound);
}

// Mixes frames on the virtual clock into the capture; silence while no mixer exists.
void KSoundSystem::mixVirtual(uint32_t frames) {
  // The block is interleaved, with kChannels samples per frame.
  virtualBlock.resize(static_cast<size_t>(frames) * KMixer::kChannels);
  if (mixer) {
    mixer->mix(virtualBlock.data(), frames);
  } else {
    std::fill(virtualBlock.begin(), virtualBlock.end(), 0);
  }
  capture.append(virtualBlock.data(), frames);
}

void KSound::setOutput(KSoundOutput output, const char *capturePath) {
  KSoundSystem &s = KSoundSystem::get();
  s.virtualOutput = output == KSoundOutput::kVirtualClock;
  s.capture.close();
  // Every call restarts the virtual clock and the refill schedule from 0, whether or not a capture
  // file opens.
  s.virtualMicroseconds = s.virtualFrames = 0;
  s.nextRefillFrame = KSoundSystem::kRefillFrames;
  if (s.virtualOutput && capturePath && *capturePath) s.capture.open(capturePath, KMixer::kRate);
}

void KSound::advanceVirtualClock(double milliseconds) {
  KSoundSystem &s = KSoundSystem::get();
  if (!s.virtualOutput || milliseconds <= 0) return;
  // Time is kept as a total of rounded microseconds, and target is recomputed from that total, so
  // frames do not drift across many small steps. Three calls of 1/3 ms add up to 999 µs.
  s.virtualMicroseconds += static_cast<uint64_t>(milliseconds * 1000.0 + 0.5);
  uint64_t target = s.virtualMicroseconds * KMixer::kRate / 1000000;
  while (s.virtualFrames < target) {
    // Mixing is cut at each refill boundary, so a refill pass runs after exactly every
    // kRefillFrames mixed frames, as the thread would every interval.
    uint64_t frames = std::min(target, s.nextRefillFrame) - s.virtualFrames;
    s.mixVirtual(static_cast<uint32_t>(frames));
    s.virtualFrames += frames;
    if (s.virtualFrames == s.nextRefillFrame) {
      if (s.initialised && !s.unavailable) s.refillPass();
      s.nextRefillFrame += KSoundSystem::kRefillFrames;
    }
  }
}

void KSound::endVirtualOutput() { KSoundSystem::get().capture.close(); }

void KSound::shutdown() { KSoundSystem::get().shutdown(); }

bool KSound::isUnavailable() {
  KSoundSystem &s = KSoundSystem::get();
  // Sound is reported unavailable only after initialisation has been tried and failed.
  return s.initialised && s.unavailable;
}
