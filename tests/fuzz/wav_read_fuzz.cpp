// libFuzzer target: WAV reading of arbitrary bytes, then the rate conversion the file asks for.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/sound/resampler.h"
#include "engine/sound/wav_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size > (1u << 20)) return 0;
  KPcmFormat format;
  std::vector<uint8_t> pcm;
  std::string error, warning;
  if (!readWav(data, size, format, pcm, error, warning)) {
    if (!pcm.empty() || error.empty()) __builtin_trap();  // a refused file keeps nothing and says why
    return 0;
  }
  if ((format.channels != 1 && format.channels != 2) || (format.bitsPerSample != 8 && format.bitsPerSample != 16) ||
      pcm.empty() || pcm.size() % format.blockAlign != 0 || pcm.size() > size) {
    __builtin_trap();
  }
  // The first frames through the resampler at the file's rate, as a sample load does.
  size_t frames = std::min<size_t>(pcm.size() / format.blockAlign, 4096);
  std::vector<int16_t> samples(frames * format.channels);
  for (size_t i = 0; i < samples.size(); i++) samples[i] = static_cast<int16_t>(pcm[i] << 8);
  KResampler resampler;
  resampler.configure(format.channels, format.sampleRate, 44100);
  resampler.push(samples.data(), frames);
  resampler.finish();
  uint64_t expected = KResampler::outputFramesFor(frames, format.sampleRate, 44100);
  std::vector<int16_t> out(static_cast<size_t>(expected + 1) * format.channels);
  if (resampler.pull(out.data(), expected + 1) != expected) __builtin_trap();
  return 0;
}
