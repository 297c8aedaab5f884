// Acquiring one scene of 40 pictures (a 1024 x 768 JPEG background and 39 PNG sprites of 64
// to 512 pixels with alpha) on Mesa's software OpenGL: pictures decoded one after another on
// the main thread, against decoded by the picture decoder's workers (one per processor)
// while the main thread uploads. Milliseconds per acquire; the ratio is the serial time over
// the parallel time of the same run.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/codecs/image.h"
#include "engine/render/render_device.h"
#include "engine/system/system.h"
#include "engine/system/worker_pool.h"
#include "media/resource_cache.h"
#include "media/texture.h"
#include "scene/scene_finish.h"
#include "scene/scene_load.h"
#include "scene/scene_registry.h"
#include "scene/scene_resources.h"
#include "script/script_context.h"

namespace {

// The 39 sprites plus the background make 40 pictures, the count loaded() must reach after each
// acquire.
constexpr int kSprites = 39;

void write(const std::string &path, const uint8_t *bytes, size_t size) {
  // Creates every parent folder in turn. The search starts at index 1 so that an absolute path
  // does not produce an empty mkdir. For "/tmp/a/data/x.jpg" it calls mkdir on "/tmp", "/tmp/a"
  // and "/tmp/a/data"; folders that already exist just make mkdir fail, and that failure is
  // ignored.
  for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
    mkdir(path.substr(0, slash).c_str(), 0755);
  }
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char *>(bytes), static_cast<std::streamsize>(size));
}

// A painted-looking picture: smooth gradients with a little noise (so that it compresses
// like artwork, not like a flat fill), and for sprites an alpha edge. Encoders take red in
// the low byte.
void writePicture(const std::string &path, int type, int width, int height, bool alpha, uint32_t seed) {
  KImage image;
  image.width = width;
  image.height = height;
  image.hasAlpha = alpha;
  image.pixels = new uint32_t[static_cast<size_t>(width) * height];
  for (int y = 0; y < height; y++) {
    for (int x = 0; x < width; x++) {
      // A linear congruential step. The top three bits give a noise value from 0 to 7 for each
      // pixel.
      seed = seed * 1664525u + 1013904223u;
      uint32_t noise = seed >> 29;
      // Red runs from noise at x = 0 up to 254 + noise at the right edge, wrapped by & 255. Green
      // does the same down the picture, and blue follows the diagonal starting from 64.
      uint32_t r = (x * 255 / width + noise) & 255, g = (y * 255 / height + noise) & 255,
               b = ((x + y) * 127 / (width + height) + 64 + noise) & 255;
      int dx = x - width / 2, dy = y - height / 2;
      // Sprites are opaque inside a circle of radius sqrt(width * height) / 2 and transparent
      // outside it. For the 64 x 64 first sprite that is every pixel within 32 of the centre.
      uint32_t a = !alpha || dx * dx + dy * dy < width * height / 4 ? 255 : 0;
      image.pixels[static_cast<size_t>(y) * width + x] = a << 24 | b << 16 | g << 8 | r;
    }
  }
  uint8_t *file = nullptr;
  uint32_t size = 0;
  // If encoding fails, no file is written; delete[] on the still-null pointer does nothing.
  if (KImageHandler::encodeImage(type, &image, &file, &size)) write(path, file, size);
  delete[] file;
}

struct Setup {
  std::string folder;
  std::string error;
  SDL_Window *window = nullptr;
  SDL_GLContext context = nullptr;

  Setup() {
    // These variables are set before SDL_Init so that the software driver is the one chosen.
    // SDL_VIDEODRIVER is only set when the caller has not already set it.
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    setenv("GALLIUM_DRIVER", "llvmpipe", 1);
    if (!getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    // Any failure along this chain stores the SDL error and returns early. Both benchmarks then
    // skip with that message.
    if (SDL_Init(SDL_INIT_VIDEO) != 0 ||
        !(window = SDL_CreateWindow("acquire", 0, 0, 1024, 768, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN)) ||
        !(context = SDL_GL_CreateContext(window)) || !KRenderDevice::init(false) ||
        !KRenderDevice::useOffscreenBackBuffer(1024, 768)) {
      error = std::string("no OpenGL device: ") + SDL_GetError();
      return;
    }
    char pattern[] = "/tmp/lumenfall-acquire-bench-XXXXXX";
    folder = mkdtemp(pattern) ? pattern : "";
    std::string room = folder + "/data/scenes/room/";
    // The background object comes first; each loop pass below appends an "O" line and an "I" line
    // for one sprite.
    std::string scene = "O background\nI background.jpg\nZ 1\nK 100\n";
    writePicture(room + "background.jpg", K_IMAGE_JPG, 1024, 768, false, 1);
    for (int i = 0; i < kSprites; i++) {
      // Sides grow evenly with i: i = 0 gives 64, i = 19 gives 64 + 448 * 19 / 38 = 288, and i =
      // 38 gives 512. Heights are side * 3 / 4 + 16, which is 64 for the first sprite and 400 for
      // the last.
      int side = 64 + (448 * i) / (kSprites - 1);  // 64 to 512
      std::string name = "sprite" + std::to_string(i);
      writePicture(room + name + ".png", K_IMAGE_PNG, side, side * 3 / 4 + 16, true, 7u + i);
      scene += "O " + name + "\nI " + name + ".png\n";
    }
    std::ofstream(room + "room.scene") << scene;
    std::ofstream(folder + "/data/scenes.cfg") << "data/scenes/room/room\n";
    // Points the data path at the new folder, so registerAllScenes finds scenes.cfg and the one
    // room scene in it.
    KSystem::setDataPath(folder.c_str());
  }
  ~Setup() {
    if (!folder.empty()) std::system(("rm -rf " + folder).c_str());
  }
};

Setup &setup() {
  // Built once on first use and shared by both benchmarks, so the pictures are written once; the
  // destructor removes them when the program exits.
  static Setup instance;
  return instance;
}

struct Room {
  HoScriptContext context;
  std::unique_ptr<HoResourceCache> cache;
  std::unique_ptr<HoSceneRegistry> registry;
  HoScene *room = nullptr;

  // A thread count of 0 means decoding happens on the main thread. The cache must be handed to the
  // registry before the scenes are registered. Loading and finishing the scene happen once,
  // outside any timing.
  explicit Room(int32_t threads) {
    cache = std::make_unique<HoResourceCache>(context.names());
    cache->setDecodeThreads(threads);
    registry = std::make_unique<HoSceneRegistry>(&context);
    registry->setResourceCache(cache.get());
    registry->registerAllScenes();
    room = registry->findScene("room");
    loadScene(*registry, room, nullptr);
    finishScene(*registry, room);
  }
  int loaded() {
    int count = 0;
    // Counts the elements whose texture holds data after an acquire.
    for (HoElement *element : room->elements) count += element->image->texture->hasPayload() ? 1 : 0;
    return count;
  }
};

// Times only acquireScene with its own clock. The check and the release run with timing paused, so
// every iteration starts from a released scene. Returns the mean acquire time in milliseconds.
double timeAcquires(benchmark::State &state, int32_t threads) {
  Room scene(threads);
  double total = 0;
  int64_t runs = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    acquireScene(*scene.cache, scene.context, scene.room);
    total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    runs++;
    state.PauseTiming();
    if (scene.loaded() != kSprites + 1) state.SkipWithError("a picture did not load");
    releaseScene(*scene.cache, scene.room);
    state.ResumeTiming();
  }
  return total / static_cast<double>(runs);
}

// Mean serial time, set by the serial benchmark. It stays 0 when that benchmark was skipped or did
// not run earlier in the process, and then the parallel run reports no speedup.
double gSerialMs = 0;

void BM_AcquireSceneSerial(benchmark::State &state) {
  if (!setup().error.empty()) return state.SkipWithError(setup().error.c_str());
  gSerialMs = timeAcquires(state, 0);
  state.counters["ms"] = gSerialMs;
}
// Uses wall time, because decode work on the worker threads would not appear in the main thread's
// CPU time.
BENCHMARK(BM_AcquireSceneSerial)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_AcquireSceneParallel(benchmark::State &state) {
  if (!setup().error.empty()) return state.SkipWithError(setup().error.c_str());
  int32_t threads = KWorkerPool::processorCount();
  double parallel = timeAcquires(state, threads);
  state.counters["ms"] = parallel;
  state.counters["workers"] = threads;
  // For example, 120 ms serial against 40 ms parallel gives a speedup of 3.
  if (gSerialMs > 0) state.counters["speedup"] = gSerialMs / parallel;
}
BENCHMARK(BM_AcquireSceneParallel)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
