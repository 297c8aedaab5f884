// The mixer with 32 voices at 44.1 kHz stereo, 10 ms at a time: 24 looping samples (mono and
// stereo, each with its own volume and pan) and 8 stream buffers. First the mixing alone, then
// KSound on the virtual clock with the 8 streams being Ogg Vorbis files decoded and refilled
// as they play. The counter core_share_% is the time spent per 10 ms of sound as a share of
// one core.
#include <benchmark/benchmark.h>
#include <time.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/sound/mixer.h"
#include "engine/sound/sound.h"
#include "engine/sound/volume_table.h"
#include "engine/system/system.h"

namespace {

constexpr uint32_t kFramesPer10Ms = 441;

std::shared_ptr<KPcmBlock> tone(int32_t channels, double frequency, uint32_t frames) {
  auto block = std::make_shared<KPcmBlock>();
  block->channels = channels;
  block->samples.resize(static_cast<size_t>(frames) * channels);
  for (uint32_t i = 0; i < frames; i++) {
    for (int32_t c = 0; c < channels; c++) {
      block->samples[i * channels + c] = static_cast<int16_t>(8000 * std::sin(2 * M_PI * frequency * (i + c) / 44100));
    }
  }
  return block;
}

// The calling thread's processor time (everything here runs on it), which a busy machine
// does not inflate the way it does wall time.
double threadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Each iteration is 10 ms of sound.
void shareOfCore(benchmark::State &state, double cpuSeconds) {
  state.counters["core_share_%"] = 100.0 * cpuSeconds / (0.01 * static_cast<double>(state.iterations()));
}

void BM_Mix32Voices(benchmark::State &state) {
  KMixer mixer;
  std::vector<std::unique_ptr<KMixBuffer>> buffers;
  for (int i = 0; i < 32; i++) {
    bool stream = i >= 24;
    auto buffer = mixer.createBuffer(tone(stream || i % 2 ? 2 : 1, 200 + 37 * i, stream ? 2 * 8192 : 22050 + 97 * i));
    mixer.setVolumePan(buffer.get(), volumeHundredths(40 + i), panHundredths(i * 6 - 96));
    mixer.play(buffer.get(), true);
    buffers.push_back(std::move(buffer));
  }
  std::vector<int16_t> out(kFramesPer10Ms * 2);
  double cpu = threadCpuSeconds();
  for (auto _ : state) {
    mixer.mix(out.data(), kFramesPer10Ms);
    benchmark::DoNotOptimize(out.data());
  }
  shareOfCore(state, threadCpuSeconds() - cpu);
}
BENCHMARK(BM_Mix32Voices);

void BM_Sound32VoicesWithStreams(benchmark::State &state) {
  KSound::setOutput(KSoundOutput::kVirtualClock);
  std::string fixtures = std::string(LUMENFALL_FIXTURES) + "/sound/";
  std::vector<std::unique_ptr<KSound>> sounds;
  const char *samples[] = {"sine440_s16_stereo_44k.wav", "sine1000_u8_mono_22k.wav", "voice_hello.wav",
                           "sine660_stereo_48k.ogg"};
  for (int i = 0; i < 32; i++) {
    auto sound = std::make_unique<KSound>();
    bool ok = i < 24 ? sound->loadSample((fixtures + samples[i % 4]).c_str(), true)
                     : sound->loadStream((fixtures + "tone330_stereo_44k.ogg").c_str());
    if (!ok) {
      state.SkipWithError("cannot load the sound fixtures");
      return;
    }
    sound->setVolume(40 + i);
    sound->setPan(i * 6 - 96);
    if (i < 24) {
      sound->playSample();
    } else {
      sound->play(true);
    }
    sounds.push_back(std::move(sound));
  }
  double cpu = threadCpuSeconds();
  for (auto _ : state) KSound::advanceVirtualClock(10);
  shareOfCore(state, threadCpuSeconds() - cpu);
  sounds.clear();
  KSound::shutdown();
}
BENCHMARK(BM_Sound32VoicesWithStreams);

}  // namespace
