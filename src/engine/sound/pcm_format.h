// KPcmFormat: the layout of a sound's PCM data (the fields of a WAVEFORMATEX the engine uses).
#pragma once

#include <cstdint>

struct KPcmFormat {
  uint16_t formatTag = 1;  // 1: integer PCM
  uint16_t channels = 0;
  uint32_t sampleRate = 0;
  uint32_t bytesPerSecond = 0;
  uint16_t blockAlign = 0;
  uint16_t bitsPerSample = 0;
};

// Fills block align and bytes per second from channels, rate and bits.
inline KPcmFormat makePcmFormat(uint16_t channels, uint32_t sampleRate, uint16_t bitsPerSample) {
  KPcmFormat format;
  format.channels = channels;
  format.sampleRate = sampleRate;
  format.bitsPerSample = bitsPerSample;
  format.blockAlign = static_cast<uint16_t>(channels * bitsPerSample / 8);
  format.bytesPerSecond = sampleRate * format.blockAlign;
  return format;
}

// What the mixer accepts from a source: mono or stereo, 8 or 16 bits, a rate it can resample.
constexpr uint32_t kMinSampleRate = 4000;
constexpr uint32_t kMaxSampleRate = 192000;
