// The SDL audio device: opened for the mixer's format, its callback mixes straight into SDL's
// buffer.
#include <SDL.h>

#include "engine/sound/audio_device.h"
#include "engine/sound/mixer.h"
#include "engine/system/system.h"

namespace {

// This is only the requested period; SDL may grant another, and d.frames records what it granted.
constexpr uint16_t kDeviceFrames = 1024;  // about 23 ms at 44.1 kHz

struct Device {
  SDL_AudioDeviceID id = 0;
  uint32_t frames = 0;
  bool subsystem = false;
};

Device &device() {
  static Device d;
  return d;
}

// Runs on SDL's audio thread. length is in bytes and a 16-bit stereo frame takes 4, so 4096 bytes
// is 1024 frames.
void callback(void *userData, Uint8 *stream, int length) {
  auto *mixer = static_cast<KMixer *>(userData);
  mixer->mix(reinterpret_cast<int16_t *>(stream), static_cast<uint32_t>(length) / 4);
}

}  // namespace

bool openAudioDevice(KMixer *mixer, std::string &error) {
  Device &d = device();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return false;
  }
  // Recorded so that closeAudioDevice quits the subsystem only after a successful init.
  d.subsystem = true;
  SDL_AudioSpec want{}, have{};
  want.freq = static_cast<int>(KMixer::kRate);
  want.format = AUDIO_S16SYS;
  want.channels = KMixer::kChannels;
  want.samples = kDeviceFrames;
  want.callback = &callback;
  want.userdata = mixer;
  // No changes allowed: SDL converts to whatever the hardware wants.
  d.id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (d.id == 0) {
    error = SDL_GetError();
    // Undoes the init so that a failed open leaves nothing open.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    d.subsystem = false;
    return false;
  }
  d.frames = have.samples;
  KSystem::log("Sound: audio device opened (%s driver, %d Hz, %u frames a period)", SDL_GetCurrentAudioDriver(),
               have.freq, d.frames);
  // SDL opens devices paused; unpausing starts the callback pulling from the mixer.
  SDL_PauseAudioDevice(d.id, 0);
  return true;
}

void closeAudioDevice() {
  Device &d = device();
  // The device is closed before the subsystem is quit, so no callback is left running. The fields
  // are zeroed, so a second call does nothing.
  if (d.id != 0) SDL_CloseAudioDevice(d.id);
  d.id = 0;
  d.frames = 0;
  if (d.subsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  d.subsystem = false;
}

uint32_t audioDeviceBufferFrames() { return device().frames; }
