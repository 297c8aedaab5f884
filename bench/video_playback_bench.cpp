// A 1024 x 768, 30 fps Theora video with stereo Vorbis sound (5 s, played in a loop), encoded
// once by the engine's own encoder into the build folder.
//
// BM_VideoDecodeToUpload: the virtual clock of headless runs, where every decoding step runs
// on the calling thread: the timer, the frame due, its upload into a picture (Mesa's software
// OpenGL), the sound mixed. core_share_% is the time taken per second of video, as a share of
// one core.
//
// BM_VideoRealTime: 60 s in real time with the worker thread and SDL's dummy audio device
// (which consumes sound at its real rate): core_share_% is the process's CPU time over the
// wall time; the drift counters compare the pictures shown with the sound heard.
#include <benchmark/benchmark.h>
#include <time.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/graphic.h"
#include "engine/sound/sound.h"
#include "engine/system/system.h"
#include "engine/video/video_clip.h"
#include "engine/video/video_data_source.h"
#include "engine/video/video_manager.h"
#include "engine/window/window.h"
#include "ogv_writer.h"

namespace {

constexpr int kWidth = 1024, kHeight = 768, kFps = 30, kSeconds = 5;

// Moving gradients, two discs and a scrolling grain that the codec has to carry.
void drawFrame(int t, std::vector<uint32_t> &pixels) {
  for (int y = 0; y < kHeight; y++) {
    for (int x = 0; x < kWidth; x++) {
      int r = (x + 4 * t) & 255, g = (y + 2 * t) & 255, b = (x + y) / 8 & 255;
      uint32_t h = static_cast<uint32_t>((x + t * 3) * 73856093u ^ y * 19349663u);
      int grain = static_cast<int>(h >> 27) - 16;
      for (int d = 0; d < 2; d++) {
        int cx = 200 + d * 500 + static_cast<int>(150 * std::sin((t + 40 * d) * 0.05)), cy = 384;
        if ((x - cx) * (x - cx) + (y - cy) * (y - cy) < 90 * 90) r = g = b = 230 - 180 * d;
      }
      auto clamp = [](int v) { return static_cast<uint32_t>(v < 0 ? 0 : v > 255 ? 255 : v); };
      pixels[static_cast<size_t>(y) * kWidth + x] =
          0xFF000000u | clamp(r + grain) << 16 | clamp(g + grain) << 8 | clamp(b + grain);
    }
  }
}

std::string clipPath() { return std::string(LUMENFALL_BINARY_DIR) + "/bench_1024x768_30fps.ogv"; }

// The clip's bytes, encoded on first use.
const std::vector<uint8_t> &clipBytes() {
  static std::vector<uint8_t> bytes;
  if (!bytes.empty()) return bytes;
  std::ifstream existing(clipPath(), std::ios::binary);
  if (!existing) {
    OgvSettings settings;
    settings.width = kWidth;
    settings.height = kHeight;
    settings.fpsNumerator = kFps;
    settings.quality = 40;
    settings.soundChannels = 2;
    settings.soundRate = 44100;
    OgvWriter writer(settings);
    std::vector<uint32_t> pixels(static_cast<size_t>(kWidth) * kHeight);
    for (int t = 0; t < kFps * kSeconds; t++) {
      drawFrame(t, pixels);
      writer.addFrame(pixels.data(), t + 1 == kFps * kSeconds);
    }
    std::vector<int16_t> sound(static_cast<size_t>(44100) * kSeconds * 2);
    for (size_t i = 0; i < sound.size() / 2; i++) {
      double s = 6000 * std::sin(2 * M_PI * 220 * i / 44100.0) + 3000 * std::sin(2 * M_PI * 1337 * i / 44100.0);
      sound[2 * i] = static_cast<int16_t>(s);
      sound[2 * i + 1] = static_cast<int16_t>(-s);
    }
    writer.addSound(sound.data(), sound.size() / 2);
    if (!writer.finish(clipPath())) return bytes;
    existing.open(clipPath(), std::ios::binary);
  }
  bytes.assign(std::istreambuf_iterator<char>(existing), std::istreambuf_iterator<char>());
  return bytes;
}

struct Player {
  KWindow *window = nullptr;
  KGraphic *picture = nullptr;
  std::unique_ptr<KVideoManager> manager;
  std::unique_ptr<KVideoMemorySource> source;
  KVideoClip *clip = nullptr;
  std::string error;

  bool open() {
    const std::vector<uint8_t> &bytes = clipBytes();
    if (bytes.empty()) return fail("cannot encode the clip");
    window = KWindow::create(KWindowKind::Headless);
    if (!window->createGameWindow(kWidth, kHeight, 32, true, "video bench")) return fail("no GL window");
    picture = KGraphic::create();
    manager = std::make_unique<KVideoManager>();
    source = std::make_unique<KVideoMemorySource>(bytes.data(), bytes.size());
    clip = manager->createClip(source.get(), K_VIDEO_OUTPUT_RGB);
    if (!clip || !clip->hasAudio()) return fail("cannot open the clip with its sound");
    clip->setLooping(true);
    return true;
  }
  bool fail(const char *why) {
    error = why;
    return false;
  }
  // One 10 ms step: the timer and the frame due, uploaded. The frame's time, or -1.
  double step() {
    manager->update(0.01);
    KVideoFrame *frame = clip->getNextFrame();
    if (!frame) return -1;
    double time = frame->time;
    picture->loadFromPixels(frame->getBuffer(), frame->width, frame->height, true, false);
    clip->popFrame();
    return time;
  }
  ~Player() {
    if (clip) manager->destroyClip(clip);
    manager.reset();
    KSound::shutdown();
    delete picture;
    delete window;
  }
};

double cpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return t.tv_sec + t.tv_nsec * 1e-9;
}

void BM_VideoDecodeToUpload(benchmark::State &state) {
  KVideoManager::setVirtualClock(true);
  KSound::setOutput(KSoundOutput::kVirtualClock);
  KSystem::setDialogsEnabled(false);
  Player player;
  if (!player.open()) {
    state.SkipWithError(player.error.c_str());
    return;
  }
  player.clip->getTimer()->play();
  constexpr int kSteps = 1000;  // 10 s of video
  int64_t shown = 0;
  double cpu = cpuSeconds();
  for (auto _ : state) {
    for (int s = 0; s < kSteps; s++) {
      if (player.step() >= 0) shown++;
      KSound::advanceVirtualClock(10);
    }
  }
  cpu = cpuSeconds() - cpu;
  // Processor time of the whole process per second of video.
  state.counters["core_share_%"] = 100.0 * cpu / (static_cast<double>(state.iterations()) * kSteps * 0.01);
  state.counters["frames_shown"] = static_cast<double>(shown);
  state.counters["frames_dropped"] = player.clip->getDroppedFrames();
  KVideoManager::setVirtualClock(false);
}
BENCHMARK(BM_VideoDecodeToUpload)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_VideoRealTime(benchmark::State &state) {
  KVideoManager::setVirtualClock(false);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  KSound::setOutput(KSoundOutput::kDevice);
  KSystem::setDialogsEnabled(false);
  Player player;
  if (!player.open()) {
    state.SkipWithError(player.error.c_str());
    return;
  }
  if (KSound::isUnavailable()) {
    state.SkipWithError("no audio device");
    return;
  }
  const double seconds = static_cast<double>(state.range(0));
  double maxOffset = 0, firstOffsets = 0, lastOffsets = 0, endGap = 0;
  int firstCount = 0, lastCount = 0;
  double cpu = 0, wall = 0;
  for (auto _ : state) {
    double cpuStart = cpuSeconds();
    auto start = std::chrono::steady_clock::now();
    player.clip->getTimer()->play();
    auto tick = start;
    for (int s = 0; s < static_cast<int>(seconds * 100); s++) {
      tick += std::chrono::milliseconds(10);
      std::this_thread::sleep_until(tick);
      double shownTime = player.step();
      double heard = player.clip->getSoundTime();
      if (shownTime < 0 || heard <= 0) continue;
      // How far the picture on screen is from the sound heard, less the frame's own span.
      double offset = shownTime - heard;
      maxOffset = std::max(maxOffset, std::fabs(offset));
      double elapsed = s / 100.0;
      if (elapsed < 5) {
        firstOffsets += offset;
        firstCount++;
      } else if (elapsed >= seconds - 5) {
        lastOffsets += offset;
        lastCount++;
      }
    }
    endGap = player.clip->getTimer()->getTime() - player.clip->getSoundTime();
    wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    cpu = cpuSeconds() - cpuStart;
  }
  state.counters["core_share_%"] = 100.0 * cpu / wall;
  state.counters["max_av_offset_ms"] = 1000.0 * maxOffset;
  state.counters["drift_ms"] =
      1000.0 * std::fabs(lastOffsets / std::max(1, lastCount) - firstOffsets / std::max(1, firstCount));
  state.counters["end_gap_ms"] = 1000.0 * endGap;
  state.counters["frames_dropped"] = player.clip->getDroppedFrames();
  unsetenv("SDL_AUDIODRIVER");
}
BENCHMARK(BM_VideoRealTime)->Arg(60)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace
