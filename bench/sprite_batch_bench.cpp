// Sprite batch against SDL2's own OpenGL renderer: a 1024x768 frame of 2,000 rotated,
// alpha-blended 64x64 quads, from one texture and from 20 textures interleaved, on Mesa's
// software OpenGL. Reports milliseconds per frame and device draw calls per frame.
//
// LUMENFALL_BENCH_DUMP=DIR writes one frame of each renderer there as PNG, to check that
// both draw the same picture.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <malloc.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/codecs/image.h"
#include "engine/render/batch_gl.h"
#include "engine/render/graphic_gl.h"
#include "engine/render/render_device.h"

namespace {

// The frame size is shared by both hidden windows, the offscreen back buffer and the game area set
// in openOurs, so both renderers draw into the same 1024x768 space.
constexpr int kWidth = 1024, kHeight = 768;
// kTextures is both the number of pictures or textures made and the larger Arg of every benchmark;
// with Arg(1) all 2,000 quads use texture 0.
constexpr int kQuads = 2000, kTextures = 20, kSide = 64;

// One sprite's placement, used by both renderers: x and y are the top-left corner in pixels, angle
// is in degrees and alpha lies between 0.5 and 1, as openScene fills them.
struct Quad {
  float x, y, angle, alpha;
};

// Two separate windows, each with its own GL context: one for the engine's device and one for
// SDL's renderer. drawOurs makes its context current before every frame.
struct Scene {
  SDL_Window *ourWindow = nullptr;
  SDL_GLContext ourContext = nullptr;
  SDL_Window *sdlWindow = nullptr;
  SDL_Renderer *renderer = nullptr;
  // Created with new in openOurs and kept for the life of the process, like the Scene itself.
  std::vector<KGraphicGL *> pictures;
  std::vector<SDL_Texture *> textures;
  KBatchGL batch;
  std::vector<Quad> quads;
  // Empty when both renderers opened; otherwise ready skips every benchmark with this text.
  std::string error;
};

// A 64x64 picture with an alpha ramp, tinted per texture (picture layout, 0xAARRGGBB).
std::vector<uint32_t> texturePixels(int index) {
  std::vector<uint32_t> pixels(kSide * kSide);
  uint32_t tint = 0x404040u + uint32_t(index) * 0x0a0703u;
  for (int y = 0; y < kSide; y++)
    for (int x = 0; x < kSide; x++) {
      // Alpha falls two steps per column, from 255 at x = 0 to 129 at x = 63, so no pixel is fully
      // transparent.
      uint32_t alpha = 255 - uint32_t(x * 2);
      // Alternates white and the tint in 16-pixel squares: x = 20, y = 5 gives 1 + 0, which is
      // odd, so the pixel is white.
      uint32_t rgb = ((x / 16 + y / 16) % 2) ? 0xffffffu : tint;
      pixels[y * kSide + x] = alpha << 24 | rgb;
    }
  return pixels;
}

bool openOurs(Scene &s) {
  // The engine's device gets a 3.3 core context; openSdl resets these attributes before SDL
  // creates its own window.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  s.ourWindow = SDL_CreateWindow("batch", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (!s.ourWindow || !(s.ourContext = SDL_GL_CreateContext(s.ourWindow))) return false;
  if (!KRenderDevice::init(false) || !KRenderDevice::useOffscreenBackBuffer(kWidth, kHeight))
    return false;
  KRenderDevice::setGameArea(kWidth, kHeight, 0, 0, kWidth, kHeight, 1);
  for (int i = 0; i < kTextures; i++) {
    auto *picture = new KGraphicGL();
    std::vector<uint32_t> pixels = texturePixels(i);
    // A picture that fails to load stops the open; the pictures already made stay in s.pictures.
    if (!picture->loadFromPixels(pixels.data(), kSide, kSide, true, true)) return false;
    s.pictures.push_back(picture);
  }
  // The batch is sized for every quad of one frame.
  return s.batch.allocate(kQuads);
}

bool openSdl(Scene &s) {
  // Clears the 3.3 core request made in openOurs, so SDL's renderer asks for its default context.
  SDL_GL_ResetAttributes();
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");  // asking for a driver turns batching off
  s.sdlWindow = SDL_CreateWindow("sdl", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (!s.sdlWindow) return false;
  s.renderer = SDL_CreateRenderer(s.sdlWindow, -1, SDL_RENDERER_ACCELERATED);
  if (!s.renderer) return false;
  SDL_RendererInfo info;
  SDL_GetRendererInfo(s.renderer, &info);
  // The driver hint is only a preference, so the name is checked to be sure the figures come from
  // SDL's OpenGL renderer.
  if (std::string(info.name) != "opengl") {
    s.error = std::string("SDL gave the ") + info.name + " renderer";
    return false;
  }
  for (int i = 0; i < kTextures; i++) {
    SDL_Texture *texture = SDL_CreateTexture(s.renderer, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STATIC, kSide, kSide);
    if (!texture) return false;
    std::vector<uint32_t> pixels = texturePixels(i);
    // The pitch is one row in bytes: 64 x 4.
    SDL_UpdateTexture(texture, nullptr, pixels.data(), kSide * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    s.textures.push_back(texture);
  }
  return true;
}

Scene *openScene() {
  // One Scene per process. The first call opens everything; later calls, even after a failure,
  // return the same object with its recorded error.
  static Scene *scene = nullptr;
  if (scene) return scene;
  scene = new Scene();
  // The software driver allocates and frees large blocks on every draw; with glibc's adaptive
  // thresholds those come and go through brk with fresh page faults or not, depending on what
  // ran earlier in the process. Fixed thresholds make both renderers' figures repeatable.
  mallopt(M_MMAP_THRESHOLD, 64 << 20);
  mallopt(M_TRIM_THRESHOLD, 512 << 20);
  // These are set before SDL_Init, so they are already in place when GL is loaded.
  setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
  setenv("GALLIUM_DRIVER", "llvmpipe", 1);
  if (!getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
  if (SDL_Init(SDL_INIT_VIDEO) != 0 || !openOurs(*scene) || !openSdl(*scene)) {
    // openSdl records its own text when SDL picks another renderer; every other failure takes
    // SDL's error text.
    if (scene->error.empty()) scene->error = SDL_GetError();
    return scene;
  }
  // A fixed seed, so every run and both renderers draw the same 2,000 quads.
  uint32_t seed = 12345;
  auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    // The top 24 bits of the step divided by 2^24 give a float in [0, 1). So x lies in [0, 960)
    // and y in [0, 704), which keeps each unrotated 64-pixel square on screen.
    return float(seed >> 8) / float(1 << 24);
  };
  for (int i = 0; i < kQuads; i++)
    scene->quads.push_back({next() * (kWidth - kSide), next() * (kHeight - kSide), next() * 360,
                            0.5f + 0.5f * next()});
  return scene;
}

// One frame of our batch; textures 1 or 20. Returns device draw calls.
uint32_t drawOurs(Scene &s, int textures) {
  SDL_GL_MakeCurrent(s.ourWindow, s.ourContext);
  uint32_t before = KRenderDevice::getDrawCallCount();
  KRenderDevice::beginFrame();
  KRenderDevice::setClearColor(0.1f, 0.1f, 0.2f, 1);
  KRenderDevice::setWorldView(0, 0, 0, 1, true);
  // With 20 textures i % 20 changes at every quad, so the batch is ended and begun again 2,000
  // times; with 1 texture it is begun once.
  KGraphicGL *bound = nullptr;
  for (int i = 0; i < kQuads; i++) {
    KGraphicGL *picture = s.pictures[i % textures];
    if (picture != bound) {
      if (bound) s.batch.end();
      s.batch.begin(picture);
      bound = picture;
    }
    const Quad &q = s.quads[i];
    s.batch.addRegionFx(0, 0, kSide, kSide, q.x, q.y, q.angle, 1, q.alpha, false, false, 0, 0);
  }
  s.batch.end();
  KRenderDevice::endFrame();
  // Waits until GL has finished the frame, so the timing covers the rasterising and not only the
  // queuing of commands.
  glFinish();
  // The device counter runs on across frames, so this frame's draws are the difference from the
  // starting value.
  return KRenderDevice::getDrawCallCount() - before;
}

// The same frame drawn picture by picture, without the batch.
uint32_t drawOursUnbatched(Scene &s, int textures) {
  SDL_GL_MakeCurrent(s.ourWindow, s.ourContext);
  uint32_t before = KRenderDevice::getDrawCallCount();
  KRenderDevice::beginFrame();
  KRenderDevice::setClearColor(0.1f, 0.1f, 0.2f, 1);
  KRenderDevice::setWorldView(0, 0, 0, 1, true);
  for (int i = 0; i < kQuads; i++) {
    const Quad &q = s.quads[i];
    s.pictures[i % textures]->drawRegionBlendedFxF(0, 0, kSide, kSide, q.x, q.y, q.angle, 1,
                                                   q.alpha, false, false, 0, 0);
  }
  KRenderDevice::endFrame();
  glFinish();
  return KRenderDevice::getDrawCallCount() - before;
}

// SDL's renderer: the quad's corners turned counter-clockwise about its centre, one
// SDL_RenderGeometry call per quad.
void drawSdl(Scene &s, int textures) {
  SDL_SetRenderDrawColor(s.renderer, 25, 25, 51, 255);
  SDL_RenderClear(s.renderer);
  // Two triangles, over corners 0-1-2 and 0-2-3, sharing the diagonal from top-left to
  // bottom-right.
  static const int indices[6] = {0, 1, 2, 0, 2, 3};
  static const float corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (int i = 0; i < kQuads; i++) {
    const Quad &q = s.quads[i];
    float radians = q.angle * 0.017453292f, c = std::cos(radians), sn = std::sin(radians);
    float cx = q.x + kSide / 2.0f, cy = q.y + kSide / 2.0f;
    SDL_Vertex v[4];
    for (int k = 0; k < 4; k++) {
      // Offsets of the corner from the centre: corner (1, 0) gives dx = 32, dy = -32.
      float dx = corners[k][0] * kSide - kSide / 2.0f, dy = corners[k][1] * kSide - kSide / 2.0f;
      // At 90 degrees c = 0 and sn = 1, so the top-left offset (-32, -32) lands at (cx - 32, cy +
      // 32), the bottom-left on screen.
      v[k].position = {cx + c * dx + sn * dy, cy - sn * dx + c * dy};
      // Alpha from 0.5 to 1 becomes 127 to 255 in the vertex colour.
      v[k].color = {255, 255, 255, Uint8(q.alpha * 255)};
      v[k].tex_coord = {corners[k][0], corners[k][1]};
    }
    SDL_RenderGeometry(s.renderer, s.textures[i % textures], v, 4, indices, 6);
  }
  // Pushes SDL's queued commands to GL before glFinish, so the frame's draws fall inside the
  // timing.
  SDL_RenderFlush(s.renderer);
  glFinish();
}

void dumpFrames(Scene &s) {
  const char *folder = getenv("LUMENFALL_BENCH_DUMP");
  // Without the environment variable nothing is drawn or written.
  if (!folder) return;
  drawOurs(s, kTextures);
  // Saved right after drawOurs, before SDL draws in its own window.
  KRenderDevice::saveGameArea((std::string(folder) + "/ours.png").c_str(), K_IMAGE_PNG, 0, 0);
  drawSdl(s, kTextures);
  KImage shot;
  shot.width = kWidth;
  shot.height = kHeight;
  shot.pixels = new uint32_t[kWidth * kHeight];
  // Reads SDL's frame back, with a row pitch of 1024 x 4 bytes, into the image to be encoded.
  SDL_RenderReadPixels(s.renderer, nullptr, SDL_PIXELFORMAT_ABGR8888, shot.pixels, kWidth * 4);
  uint8_t *file = nullptr;
  uint32_t size = 0;
  if (KImageHandler::encodeImage(K_IMAGE_PNG, &shot, &file, &size)) {
    FILE *out = fopen((std::string(folder) + "/sdl.png").c_str(), "wb");
    if (out) {
      fwrite(file, 1, size, out);
      fclose(out);
    }
    // The encoded bytes are freed here whether or not the file could be opened.
    delete[] file;
  }
}

bool ready(benchmark::State &state, Scene *&scene) {
  scene = openScene();
  // renderer stays null whenever openScene stopped before openSdl finished.
  if (!scene->renderer || !scene->error.empty()) {
    state.SkipWithError(("no GL renderers: " + scene->error).c_str());
    return false;
  }
  // The dump runs once, in the first benchmark that gets a ready scene.
  static bool dumped = false;
  if (!dumped) dumpFrames(*scene);
  dumped = true;
  return true;
}

void OurBatch(benchmark::State &state) {
  Scene *s;
  if (!ready(state, s)) return;
  int textures = int(state.range(0));
  uint32_t draws = 0;
  // Only the last frame's count is kept; every frame draws the same quads.
  for (auto _ : state) draws = drawOurs(*s, textures);
  state.counters["draws_per_frame"] = draws;
}

void OurUnbatched(benchmark::State &state) {
  Scene *s;
  if (!ready(state, s)) return;
  int textures = int(state.range(0));
  uint32_t draws = 0;
  for (auto _ : state) draws = drawOursUnbatched(*s, textures);
  state.counters["draws_per_frame"] = draws;
}

void SdlRenderGeometry(benchmark::State &state) {
  Scene *s;
  if (!ready(state, s)) return;
  int textures = int(state.range(0));
  for (auto _ : state) drawSdl(*s, textures);
}

// Wall time of one frame in milliseconds; the draw is passed as a plain function pointer.
double millisecondsOf(void (*draw)(Scene &, int), Scene &s, int textures) {
  using Clock = std::chrono::steady_clock;
  Clock::time_point start = Clock::now();
  draw(s, textures);
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Both renderers frame by frame in turn, first one then the other, so that a busy machine and
// the order of drawing weigh on both alike.
void SideBySide(benchmark::State &state) {
  Scene *s;
  if (!ready(state, s)) return;
  int textures = int(state.range(0));
  // These lambdas capture nothing and drop drawOurs' count, so both convert to the same void(Scene
  // &, int) pointer.
  auto ours = [](Scene &scene, int n) { drawOurs(scene, n); };
  auto sdl = [](Scene &scene, int n) { drawSdl(scene, n); };
  double oursTotal = 0, sdlTotal = 0;
  int64_t frames = 0;
  for (auto _ : state) {
    // Even frames draw ours first and odd frames draw SDL's first.
    if (frames % 2 == 0) {
      oursTotal += millisecondsOf(ours, *s, textures);
      sdlTotal += millisecondsOf(sdl, *s, textures);
    } else {
      sdlTotal += millisecondsOf(sdl, *s, textures);
      oursTotal += millisecondsOf(ours, *s, textures);
    }
    frames++;
  }
  state.counters["ours_ms"] = oursTotal / double(frames);
  state.counters["sdl_ms"] = sdlTotal / double(frames);
  // The draw count comes from one more frame, drawn after the timed loop.
  state.counters["our_draws"] = drawOurs(*s, textures);
}

}  // namespace

// Each benchmark runs with 1 and with 20 textures and is timed by the wall clock rather than by
// the thread's CPU time.
BENCHMARK(SideBySide)->Arg(1)->Arg(kTextures)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(OurBatch)->Arg(1)->Arg(kTextures)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(SdlRenderGeometry)->Arg(1)->Arg(kTextures)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(OurUnbatched)->Arg(1)->Arg(kTextures)->Unit(benchmark::kMillisecond)->UseRealTime();
