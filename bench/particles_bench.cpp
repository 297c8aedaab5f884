// Particle effects on Mesa's software OpenGL: two effects of 500 particles each, updated one
// step and drawn through the sprite batch every frame, beside the same 1,000 quads (the
// particles' own, recorded once) given to the batch ready-made. Reports milliseconds per
// frame of both in turn and of each alone, and microseconds of the update alone.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <malloc.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/random.h"
#include "engine/render/batch_gl.h"
#include "engine/render/graphic_gl.h"
#include "engine/render/render_device.h"
#include "media/emitter.h"
#include "media/particle_elements.h"
#include "media/particle_params.h"
#include "media/particle_pool.h"
#include "media/sprite_batch.h"

namespace {

constexpr int kWidth = 1024, kHeight = 768, kSide = 32;

// Five births a step, each living 101 steps: 500 particles once steady. A turning, fading
// plume and a ring of additive sparks.
const char *const kEffects[2] = {
    "H 1\nS 20 : 6\nT 6\nD 250 290\nV 40 80\nW 0 -10\nE 0\nC 5\nL 1.01\nQ 0 0 1000\n"
    "X 24 32 : 48 64\nO A 1\nN 0 90 : 180 360\nR 255 120\nG 220 120\nB 160 255\nA 230 0\nF 0.2 0.3\n",
    "S 40 60\nT 20 30\nD 0 360\nV 30 90\nE 0\nC 5\nL 1.01\nQ 0 0 1000\nX 20 : 4\nO A 1\nN 45\n"
    "R 255\nG 200 60\nB 80 0\nF 0 0.5\n"};

struct Effect {
  HoParticleParams params;
  HoParticleSprite sprite;
};

struct Elements : HoParticleElements {
  const HoParticleParams *particleParams(const HoElement *e) override {
    return &reinterpret_cast<const Effect *>(e)->params;
  }
  void position(const HoElement *, float *x, float *y) override { *x = *y = 0; }
  float alpha(const HoElement *) override { return 1; }
  bool sprite(const HoElement *e, int32_t, HoParticleSprite *sprite) override {
    *sprite = reinterpret_cast<const Effect *>(e)->sprite;
    return true;
  }
};

struct Quad {
  float corners[8];
  uint32_t colour;  // 0xAARRGGBB
  int32_t blendMode;
};

// Keeps the quads it is given with the picture's colour; draws nothing.
struct Recorder : KBatch {
  std::vector<Quad> quads;
  KGraphicGL *picture = nullptr;
  int32_t blendMode = 0;
  bool allocate(int32_t) override { return true; }
  bool allocateVertices(int32_t, int32_t) override { return true; }
  void freeBuffers() override {}
  void begin(KGraphic *p) override { picture = static_cast<KGraphicGL *>(p); }
  void end() override {}
  void addTriangle(float, float, float, float, float, float, float, float, float, float) override {}
  void addRect(float, float, float, float, float, float, float, float) override {}
  void addRegion(float, float, float, float, int16_t, int16_t, bool, bool) override {}
  void addRegionFx(float, float, float, float, float, float, float, float, float, bool, bool, float,
                   float) override {}
  void addRegionScaled(float, float, float, float, float, float, float, float, float,
                       float) override {}
  void addRegionToQuad(float, float, float, float, float, float, float, float, float dx1,
                       float dy1, float dx2, float dy2, float dx3, float dy3, float dx4,
                       float dy4) override {
    quads.push_back({{dx1, dy1, dx2, dy2, dx3, dy3, dx4, dy4}, picture->vertexColour(1), blendMode});
  }
  void addScreenTriangle(const KScreenVertex[3]) override {}
  void addScreenQuad(const KScreenVertex[4]) override {}
  void addScreenTriangles(const KScreenVertex *, int32_t) override {}
  bool lockStatic() override { return false; }
  void setStaticVertex(int32_t, float, float, float, float, float, float, float, float) override {}
  void unlockStatic() override {}
  void drawStatic(int32_t, int32_t, KGraphic *) override {}
  bool takeLost() override { return false; }
};

struct Bench {
  SDL_Window *window = nullptr;
  SDL_GLContext context = nullptr;
  KGraphicGL picture;
  KBatchGL batch;
  Elements elements;
  HoParticlePool pool{&elements};
  Effect effects[2];
  HoEmitter *emitters[2] = {};
  std::vector<Quad> quads;
  std::string error;
};

// A soft white dot (picture layout, 0xAARRGGBB).
std::vector<uint32_t> dotPixels() {
  std::vector<uint32_t> pixels(kSide * kSide);
  for (int y = 0; y < kSide; y++)
    for (int x = 0; x < kSide; x++) {
      float d = std::hypot(x - 15.5f, y - 15.5f) / 16.0f;
      pixels[y * kSide + x] = uint32_t(255 * std::fmax(0.0f, 1 - d)) << 24 | 0xffffff;
    }
  return pixels;
}

bool open(Bench &b) {
  // Fixed allocator thresholds, as in the sprite batch benchmark: the software driver's large
  // blocks otherwise make figures depend on what ran before.
  mallopt(M_MMAP_THRESHOLD, 64 << 20);
  mallopt(M_TRIM_THRESHOLD, 512 << 20);
  setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
  setenv("GALLIUM_DRIVER", "llvmpipe", 1);
  if (!getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return false;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  b.window = SDL_CreateWindow("particles", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (!b.window || !(b.context = SDL_GL_CreateContext(b.window))) return false;
  if (!KRenderDevice::init(false) || !KRenderDevice::useOffscreenBackBuffer(kWidth, kHeight))
    return false;
  KRenderDevice::setGameArea(kWidth, kHeight, 0, 0, kWidth, kHeight, 1);
  std::vector<uint32_t> pixels = dotPixels();
  if (!b.picture.loadFromPixels(pixels.data(), kSide, kSide, true, true)) return false;
  if (!b.batch.allocate(2000)) return false;
  seedRandom(2024);
  for (int i = 0; i < 2; i++) {
    Effect &effect = b.effects[i];
    readParticleParams(reinterpret_cast<const uint8_t *>(kEffects[i]), strlen(kEffects[i]),
                       "bench.particles", effect.params);
    effect.sprite = {&b.picture, i == 0 ? 0 : 2, false, 0, 0, kSide, kSide};
    HoEmitter *e = b.emitters[i] = b.pool.takeEmitter();
    startEmitter(b.pool, e, reinterpret_cast<HoElement *>(&effect), HoEmitterRepeat::kRepeat,
                 nullptr, nullptr, 300.0f + 400 * i, 420);
    for (int step = 0; step < 150; step++) updateEmitter(b.pool, e, kEmitterEmit);
  }
  // The plain quads: the particles' own quads of this moment, recorded once, so that both
  // frames fill the same pixels and differ only in the work before the batch.
  Recorder recorder;
  HoSpriteBatch sprites(&recorder);
  for (int i = 0; i < 2; i++) {
    recorder.blendMode = i == 0 ? 0 : 2;
    drawEmitter(b.pool, b.emitters[i], 1, sprites);
  }
  b.quads = recorder.quads;
  return true;
}

Bench *bench() {
  static Bench *b = nullptr;
  if (b) return b;
  b = new Bench();
  if (!open(*b)) b->error = std::string("no GL device: ") + SDL_GetError();
  return b;
}

int32_t particleCount(Bench &b) {
  return b.emitters[0]->particles.count() + b.emitters[1]->particles.count();
}

void update(Bench &b) {
  for (HoEmitter *e : b.emitters) updateEmitter(b.pool, e, kEmitterEmit);
}

void beginFrame() {
  KRenderDevice::beginFrame();
  KRenderDevice::setClearColor(0.1f, 0.1f, 0.15f, 1);
  KRenderDevice::setWorldView(0, 0, 0, 1, true);
}

void endFrame() {
  KRenderDevice::endFrame();
  glFinish();
}

// A frame of the two effects: one update step, then every particle drawn.
void particleFrame(Bench &b) {
  update(b);
  beginFrame();
  HoSpriteBatch sprites(&b.batch);
  for (HoEmitter *e : b.emitters) drawEmitter(b.pool, e, 1, sprites);
  sprites.flush();
  endFrame();
}

// A frame of the ready-made quads: the same quads, colours and blend modes.
void plainFrame(Bench &b) {
  beginFrame();
  HoSpriteBatch sprites(&b.batch);
  for (const Quad &q : b.quads) {
    sprites.select(&b.picture, q.blendMode);
    const float *d = q.corners;
    b.picture.setColor(float(q.colour >> 16 & 0xff) / 255, float(q.colour >> 8 & 0xff) / 255,
                       float(q.colour & 0xff) / 255, float(q.colour >> 24) / 255);
    b.batch.addRegionToQuad(0, 0, kSide, 0, kSide, kSide, 0, kSide, d[0], d[1], d[2], d[3], d[4],
                            d[5], d[6], d[7]);
  }
  sprites.flush();
  b.picture.setColor(1, 1, 1, 1);
  endFrame();
}

bool ready(benchmark::State &state, Bench *&b) {
  b = bench();
  if (!b->error.empty()) state.SkipWithError(b->error.c_str());
  return b->error.empty();
}

void ParticleUpdate(benchmark::State &state) {
  Bench *b;
  if (!ready(state, b)) return;
  for (auto _ : state) update(*b);
  state.counters["particles"] = particleCount(*b);
}

void ParticleFrame(benchmark::State &state) {
  Bench *b;
  if (!ready(state, b)) return;
  uint32_t draws = 0;
  for (auto _ : state) {
    uint32_t before = KRenderDevice::getDrawCallCount();
    particleFrame(*b);
    draws = KRenderDevice::getDrawCallCount() - before;
  }
  state.counters["particles"] = particleCount(*b);
  state.counters["draws_per_frame"] = draws;
}

void PlainQuadFrame(benchmark::State &state) {
  Bench *b;
  if (!ready(state, b)) return;
  for (auto _ : state) plainFrame(*b);
  state.counters["quads"] = double(b->quads.size());
}

double millisecondsOf(void (*frame)(Bench &), Bench &b) {
  using Clock = std::chrono::steady_clock;
  Clock::time_point start = Clock::now();
  frame(b);
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Both frames in turn, first one then the other, so that a busy machine weighs on both alike.
void SideBySide(benchmark::State &state) {
  Bench *b;
  if (!ready(state, b)) return;
  double particles = 0, plain = 0;
  int64_t frames = 0;
  for (auto _ : state) {
    if (frames % 2 == 0) {
      particles += millisecondsOf(particleFrame, *b);
      plain += millisecondsOf(plainFrame, *b);
    } else {
      plain += millisecondsOf(plainFrame, *b);
      particles += millisecondsOf(particleFrame, *b);
    }
    frames++;
  }
  state.counters["particles_ms"] = particles / double(frames);
  state.counters["plain_ms"] = plain / double(frames);
  state.counters["particles"] = particleCount(*b);
}

}  // namespace

BENCHMARK(SideBySide)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ParticleFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(PlainQuadFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ParticleUpdate)->Unit(benchmark::kMicrosecond);
