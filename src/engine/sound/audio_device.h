// The audio output device: an SDL audio device whose callback pulls from the mixer.
#pragma once

#include <cstdint>
#include <string>

class KMixer;

// Opens the default device for 16-bit stereo at the mixer's rate (SDL converts when the
// hardware differs) and starts it. False with error set when no device can be opened.
bool openAudioDevice(KMixer *mixer, std::string &error);
void closeAudioDevice();
// The frames the device asks for at a time: how far the mixer runs ahead of the speakers.
uint32_t audioDeviceBufferFrames();
