// A full scene on Mesa's software OpenGL at 1024 x 768: a background, 150 pictures of 32 to
// 256 pixels (a third turned, a fifth additive), two particle effects of 500 particles and
// ten texts. Measures one drawn frame of the scene beside a bare reference that gives the
// batch the same quads ready-made (recorded from the scene once), in turn in the same run,
// and one update step of the scene in microseconds. Reports draw calls per frame.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <malloc.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/name_table.h"
#include "core/random.h"
#include "engine/render/batch_gl.h"
#include "engine/render/graphic_gl.h"
#include "engine/render/render_device.h"
#include "engine/system/system.h"
#include "media/particle_pool.h"
#include "media/particle_system.h"
#include "media/sprite_batch.h"
#include "media/texture.h"
#include "scene/element.h"
#include "scene/element_particles.h"
#include "scene/scene.h"
#include "scene/scene_draw.h"
#include "scene/scene_records.h"
#include "scene/scene_update.h"
#include "script/script.h"
#include "script/script_context.h"
#include "text/font_table.h"
#include "text/localization.h"
#include "text/text.h"

namespace {

constexpr int kWidth = 1024, kHeight = 768;
// 150 pictured elements share 10 textures; the scene also has 10 text elements.
constexpr int kPictures = 150, kTextures = 10, kTexts = 10;

// Five births a step, each living 101 steps: 500 particles once steady.
const char *const kEffects[2] = {
    "H 1\nS 20 : 6\nT 6\nD 250 290\nV 40 80\nW 0 -10\nE 0\nC 5\nL 1.01\nQ 0 0 1000\n"
    "X 24 32 : 48 64\nO A 1\nN 0 90 : 180 360\nR 255 120\nG 220 120\nB 160 255\nA 230 0\nF 0.2 0.3\n",
    "S 40 60\nT 20 30\nD 0 360\nV 30 90\nE 0\nC 5\nL 1.01\nQ 0 0 1000\nX 20 : 4\nO A 1\nN 45\n"
    "R 255\nG 200 60\nB 80 0\nF 0 0.5\n"};

// One call the scene made to the batch, kept to be made again.
struct Call {
  KGraphic *picture;
  bool scaled;  // addRegionScaled, else addRegionToQuad
  // Scaled calls use the first 10 values, quad calls all 16.
  float p[16];
  // The colour the picture held at the moment of the call, so the replay can set it again.
  uint32_t colour;  // 0xAARRGGBB
};

// Keeps what it is given with the picture's colour; draws nothing.
struct Recorder : KBatch {
  std::vector<Call> calls;
  // Set by begin(); every recorded call that follows is filed under this picture.
  KGraphicGL *picture = nullptr;
  // Reports success without allocating, so code that sets up its batch goes on as with a real one.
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
  void addRegionScaled(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float zoom,
                       float alpha, float cx, float cy) override {
    // Stores the arguments together with the picture's current colour; nothing is drawn.
    calls.push_back({picture, true, {sx1, sy1, sx2, sy2, dx, dy, zoom, alpha, cx, cy}, picture->vertexColour(1)});
  }
  void addRegionToQuad(float a, float b, float c, float d, float e, float f, float g, float h, float i,
                       float j, float k, float l, float m, float n, float o, float p) override {
    calls.push_back({picture, false, {a, b, c, d, e, f, g, h, i, j, k, l, m, n, o, p}, picture->vertexColour(1)});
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
  HoScriptContext script;
  HoScene scene;
  // Pictures, textures, images and elements are owned through unique_ptr. Other objects keep raw
  // pointers to them, and those addresses stay the same while the vectors grow.
  std::vector<std::unique_ptr<KGraphicGL>> pictures;
  std::vector<std::unique_ptr<HoTexture>> textures;
  std::vector<std::unique_ptr<HoImage>> images;
  std::vector<std::unique_ptr<HoElement>> elements;
  HoParticleSystem systems[2];
  HoElementParticles particleElements;
  // Built with a pointer to particleElements, which is declared above it and therefore already
  // constructed.
  HoParticlePool pool{&particleElements};
  KBatchGL batch;
  std::unique_ptr<HoSpriteBatch> sprites;
  HoFontTable fonts;
  std::unique_ptr<HoNameTable> names;
  std::unique_ptr<HoLocalization> localization;
  std::map<KGraphic *, int32_t> blendModes;  // of the recorded pictures
  std::vector<Call> calls;
  std::string error;
};

// A picture with soft edges and stripes in a tint of its own (0xAARRGGBB).
std::vector<uint32_t> picturePixels(int side, int index) {
  std::vector<uint32_t> pixels(side * side);
  // The tint moves with index: index 0 gives 0x305070 and index 1 gives 0x3b5783.
  uint32_t tint = 0x305070u + uint32_t(index) * 0x0b0713u;
  for (int y = 0; y < side; y++)
    for (int x = 0; x < side; x++) {
      // d is the distance from the centre in half-sides. Alpha is 255 up to d = 0.6, 153 at the
      // edge midpoints (d = 1) and about 47 in the corners (d ≈ 1.41).
      float d = std::hypot(x - side / 2.0f, y - side / 2.0f) / (side / 2.0f);
      uint32_t alpha = uint32_t(255 * std::fmin(1.0f, std::fmax(0.0f, 1.6f - d)));
      // A checkerboard of 8-pixel squares, alternating the tint with light grey.
      uint32_t rgb = ((x / 8 + y / 8) % 2) ? tint : 0xe0e0e0u;
      // The mask keeps the tint to 24 bits so it never reaches the alpha byte.
      pixels[y * side + x] = alpha << 24 | (rgb & 0xffffff);
    }
  return pixels;
}

HoTexture *addTexture(Bench &b, int width, int height, const std::vector<uint32_t> &pixels) {
  b.pictures.push_back(std::make_unique<KGraphicGL>());
  KGraphicGL *picture = b.pictures.back().get();
  picture->loadFromPixels(pixels.data(), width, height, true, true);
  b.textures.push_back(std::make_unique<HoTexture>());
  HoTexture *texture = b.textures.back().get();
  texture->graphic = picture;
  // The atlas is as large as the picture, so the whole texture forms the element's single frame.
  texture->atlasWidth = float(width), texture->atlasHeight = float(height);
  return texture;
}

HoElement *addElement(Bench &b, HoTexture *texture, uint8_t blendMode, float x, float y, float side) {
  b.elements.push_back(std::make_unique<HoElement>());
  HoElement *e = b.elements.back().get();
  setElementDefaults(e);
  e->scene = &b.scene;
  e->x.setNumber(x), e->y.setNumber(y);
  e->sx.setNumber(1), e->sy.setNumber(1);
  // The anchor of 0.5 set below places the element's centre at (x, y).
  e->width = e->height = side;
  e->anchorX.setNumber(0.5f), e->anchorY.setNumber(0.5f);
  // An element without a texture gets no image; text elements are added this way. For each
  // texture, the map keeps the blend mode of the last element added with it.
  if (texture) {
    b.images.push_back(std::make_unique<HoImage>());
    HoImage *image = b.images.back().get();
    image->texture = texture;
    image->columns = image->rows = 1;
    image->blendMode = blendMode;
    e->image = image;
    b.blendModes[texture->graphic] = blendMode;
  }
  b.scene.elements.append(e);
  return e;
}

void buildScene(Bench &b) {
  b.scene.context = &b.script;
  b.scene.script = createScript(&b.script, &b.scene, "bench");
  std::vector<uint32_t> background(kWidth * kHeight);
  for (int y = 0; y < kHeight; y++)
    for (int x = 0; x < kWidth; x++) background[y * kWidth + x] = 0xff000000u | uint32_t(x / 4) << 16 | uint32_t(y / 3) << 8 | 0x40;
  // Anchored at its centre, (512, 384), so the background covers the whole screen. Its width and
  // height are set right after, and z 100 is the largest z in the scene.
  HoElement *back = addElement(b, addTexture(b, kWidth, kHeight, background), 0, 512, 384, 0);
  back->width = kWidth, back->height = kHeight;
  back->z.setNumber(100);
  // Eight textures drawn normally, two additive; sizes from 32 to 256.
  std::vector<HoTexture *> textures;
  for (int i = 0; i < kTextures; i++) {
    // Sides cycle 32, 64, 128, 256.
    int side = 32 << (i % 4);
    textures.push_back(addTexture(b, side, side, picturePixels(side, i)));
  }
  for (int i = 0; i < kPictures; i++) {
    int t = i % kTextures;
    bool additive = i % 5 == 4;
    // Every fifth picture (i % 5 == 4) is additive, which makes 30 of 150. These alternate between
    // textures 8 and 9: i = 4 uses 8, i = 9 uses 9 and i = 14 uses 8 again.
    if (additive) t = 8 + (i / 5) % 2;
    // Sides run from 32 to 256. For i = 10: 370 % 225 = 145, so the side is 177, and the position
    // is x = 40 + 1310 % 944 = 406 and y = 40 + 710 % 688 = 62.
    float side = float(32 + (i * 37) % 225);
    HoElement *e = addElement(b, textures[t], additive ? 2 : 0, float(40 + (i * 131) % 944),
                              float(40 + (i * 71) % 688), side);
    e->z.setNumber(float(i % 20));
    // Every third picture is turned, for example i = 3 by 51 degrees.
    if (i % 3 == 0) e->angle.setNumber(float(i * 17 % 360));
  }
  // The particle effects: their sprite a 32-pixel dot, one each (one is additive).
  for (int i = 0; i < 2; i++) {
    HoTexture *dot = addTexture(b, 32, 32, picturePixels(32, 3 + i));
    b.systems[i].loadFromMemory(reinterpret_cast<const uint8_t *>(kEffects[i]), strlen(kEffects[i]));
    // The two emitters sit at x 300 and 700, y 420. The first draws normally and the second
    // additively.
    HoElement *e = addElement(b, dot, uint8_t(i == 0 ? 0 : 2), 300.0f + 400 * i, 420, 32);
    e->hasParticles = 1;
    e->particleSystem = &b.systems[i];
    e->emitter = b.pool.takeEmitter();
    e->emission.setNumber(1);
    e->z.setNumber(1);
  }
  for (int i = 0; i < kTexts; i++) {
    // Ten lines of text, 70 pixels apart from y 40 to 670. Each is anchored at its top-left and
    // uses font 1, which open() has checked loaded.
    HoElement *e = addElement(b, nullptr, 0, 60, 40.0f + 70 * i, 0);
    e->width = 400, e->height = 40;
    e->anchorX.setNumber(0), e->anchorY.setNumber(0);
    e->text.fontIndex = 1;
    e->text.text.set(kValueText, "The lamp flickers over the dusty desk");
    e->text.red = 1, e->text.green = 0.9f, e->text.blue = 0.6f;
  }
}

// Update settings shared by the warm-up steps and the update benchmark: the script runtime and the
// particle pool.
HoElementStep updateStep(Bench &b) {
  HoElementStep step;
  step.runtime = &b.script.runtime;
  step.particles = &b.pool;
  return step;
}

// Drawing settings that send everything to the real sprite batch. open() copies them and swaps in
// the recording batch.
HoSceneDrawing drawing(Bench &b) {
  HoSceneDrawing d;
  d.batch = b.sprites.get();
  d.particles = &b.pool;
  d.fonts = &b.fonts;
  d.localization = b.localization.get();
  return d;
}

void beginFrame() {
  KRenderDevice::beginFrame();
  KRenderDevice::setClearColor(0.1f, 0.1f, 0.15f, 1);
  KRenderDevice::setWorldView(0, 0, 0, 1, true);
}

void endFrame() {
  KRenderDevice::endFrame();
  // Waits until the driver has finished drawing, so the measured time includes the drawing itself
  // and not just sending the commands.
  glFinish();
}

void sceneFrame(Bench &b) {
  beginFrame();
  drawScene(&b.scene, 1.0f, HoSceneZoom{}, drawing(b));
  endFrame();
}

// The recorded calls, made again: a picture or blend mode change ends the batch, as always.
void plainFrame(Bench &b) {
  beginFrame();
  HoSpriteBatch &sprites = *b.sprites;
  for (const Call &c : b.calls) {
    auto mode = b.blendModes.find(c.picture);
    // Choosing the picture and blend mode ends the current batch whenever either one changes, as
    // the scene's own drawing does.
    sprites.select(c.picture, mode == b.blendModes.end() ? 0 : mode->second);
    // Unpacks 0xAARRGGBB. For 0xff336699 the colour is 0.2, 0.4, 0.6 with alpha 1.
    c.picture->setColor(float(c.colour >> 16 & 0xff) / 255, float(c.colour >> 8 & 0xff) / 255,
                        float(c.colour & 0xff) / 255, float(c.colour >> 24) / 255);
    const float *p = c.p;
    if (c.scaled) {
      b.batch.addRegionScaled(p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], p[8], p[9]);
    } else {
      b.batch.addRegionToQuad(p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], p[8], p[9], p[10], p[11],
                              p[12], p[13], p[14], p[15]);
    }
    // Resets the picture to white after each call, so a colour never carries over to the next
    // call.
    c.picture->setColor(1, 1, 1, 1);
  }
  // Draws whatever is still in the last batch.
  sprites.flush();
  endFrame();
}

bool open(Bench &b) {
  // Fixed allocator thresholds, as in the sprite batch benchmark: the software driver's large
  // blocks otherwise make figures depend on what ran before.
  mallopt(M_MMAP_THRESHOLD, 64 << 20);
  mallopt(M_TRIM_THRESHOLD, 512 << 20);
  // Must be set before SDL_Init so the software driver is chosen; the GL attributes below must be
  // set before the context is created.
  setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
  setenv("GALLIUM_DRIVER", "llvmpipe", 1);
  if (!getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return false;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  b.window = SDL_CreateWindow("scene", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (!b.window || !(b.context = SDL_GL_CreateContext(b.window))) return false;
  if (!KRenderDevice::init(false) || !KRenderDevice::useOffscreenBackBuffer(kWidth, kHeight)) return false;
  KRenderDevice::setGameArea(kWidth, kHeight, 0, 0, kWidth, kHeight, 1);
  // Any failure here also returns false, ending with the SDL error as the message.
  if (!b.batch.allocate(4096)) return false;
  b.sprites = std::make_unique<HoSpriteBatch>(&b.batch);
  KSystem::setDataPath((std::string(LUMENFALL_FIXTURES) + "/games/scene_play").c_str());
  b.fonts.load(false);
  if (!b.fonts.font(1)) {
    b.error = "the font of the scene_play fixture did not load";
    return true;
  }
  b.names = std::make_unique<HoNameTable>();
  b.localization = std::make_unique<HoLocalization>(*b.names);
  // A fixed seed, so the particle births and therefore the figures repeat from run to run.
  seedRandom(2024);
  buildScene(b);
  // 150 warm-up steps are more than a particle's 101-step life, so both effects have reached their
  // steady 500 particles before anything is measured.
  for (int step = 0; step < 150; step++) updateScene(&b.scene, updateStep(b));
  // The reference: every call of one frame of the scene, texts included.
  Recorder recorder;
  HoSpriteBatch recording(&recorder);
  HoSceneDrawing d = drawing(b);
  d.batch = &recording;
  // Text drawing goes into the recorder as well while this one frame is recorded. It is switched
  // back right after.
  KText::useBatch(&recorder);
  drawScene(&b.scene, 1.0f, HoSceneZoom{}, d);
  KText::useBatch(nullptr);
  b.calls = recorder.calls;
  // Any recorded picture that addElement did not register, such as a text's, gets blend mode 0.
  for (const Call &c : b.calls) {
    if (!b.blendModes.count(c.picture)) b.blendModes[c.picture] = 0;
  }
  return true;
}

Bench *bench() {
  // Created on the first call and never deleted, so every benchmark uses the same scene. When
  // setup fails, the error stays set and every later call returns it.
  static Bench *b = nullptr;
  if (b) return b;
  b = new Bench();
  if (!open(*b) && b->error.empty()) b->error = std::string("no GL device: ") + SDL_GetError();
  return b;
}

bool ready(benchmark::State &state, Bench *&b) {
  b = bench();
  if (!b->error.empty()) state.SkipWithError(b->error.c_str());
  return b->error.empty();
}

int32_t particleCount(Bench &b) {
  int32_t count = 0;
  for (const auto &e : b.elements) {
    // Only the two particle elements have an emitter.
    if (e->emitter) count += e->emitter->particles.count();
  }
  return count;
}

void SceneFrame(benchmark::State &state) {
  Bench *b;
  if (!ready(state, b)) return;
  uint32_t draws = 0;
  for (auto _ : state) {
    uint32_t before = KRenderDevice::getDrawCallCount();
    sceneFrame(*b);
    // Draw calls of the last frame; every frame draws the same scene.
    draws = KRenderDevice::getDrawCallCount() - before;
  }
  state.counters["draws_per_frame"] = draws;
  state.counters["particles"] = particleCount(*b);
}

void PlainQuadFrame(benchmark::State &state) {
  Bench *b;
  if (!ready(state, b)) return;
  uint32_t draws = 0;
  for (auto _ : state) {
    uint32_t before = KRenderDevice::getDrawCallCount();
    plainFrame(*b);
    draws = KRenderDevice::getDrawCallCount() - before;
  }
  state.counters["draws_per_frame"] = draws;
  state.counters["quads"] = double(b->calls.size());
}

double millisecondsOf(void (*frame)(Bench &), Bench &b) {
  using Clock = std::chrono::steady_clock;
  Clock::time_point start = Clock::now();
  frame(b);
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Both frames in turn, so that a busy machine weighs on both alike.
void SideBySide(benchmark::State &state) {
  Bench *b;
  if (!ready(state, b)) return;
  double scene = 0, plain = 0;
  int64_t frames = 0;
  for (auto _ : state) {
    // The order changes every frame, so neither kind always runs first. The ratio is scene over
    // plain: 6 ms against 4 ms gives 1.5.
    if (frames % 2 == 0) {
      scene += millisecondsOf(sceneFrame, *b);
      plain += millisecondsOf(plainFrame, *b);
    } else {
      plain += millisecondsOf(plainFrame, *b);
      scene += millisecondsOf(sceneFrame, *b);
    }
    frames++;
  }
  state.counters["scene_ms"] = scene / double(frames);
  state.counters["plain_ms"] = plain / double(frames);
  state.counters["ratio"] = plain > 0 ? scene / plain : 0;
}

// One update step of the scene: clocks, tracks, the element updates with both effects, the sort.
void SceneUpdate(benchmark::State &state) {
  Bench *b;
  if (!ready(state, b)) return;
  HoElementStep step = updateStep(*b);
  for (auto _ : state) {
    // Reset before every step, so each measured step starts with it at zero.
    b->script.runtime.busyCounter = 0;
    updateScene(&b->scene, step);
  }
  state.counters["elements"] = b->scene.elements.count();
  state.counters["particles"] = particleCount(*b);
}

}  // namespace

// The frame benchmarks use wall time, so time spent waiting in glFinish for the driver counts.
BENCHMARK(SideBySide)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(SceneFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(PlainQuadFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(SceneUpdate)->Unit(benchmark::kMicrosecond);
