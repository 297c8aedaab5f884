// Text layout against bare quads: a 1024x768 frame holding 2,000 glyphs of the demo's body
// font in wrapped, justified paragraphs, drawn by KText::drawBlock, beside the very same 2,000
// quads handed straight to the shared sprite batch, on Mesa's software OpenGL. Also the
// layout alone (a batch that draws nothing), to show what the layout walk itself costs.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <malloc.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/render/batch.h"
#include "engine/render/render_device.h"
#include "engine/system/encoding.h"
#include "text/text.h"
#include "text/text_switches.h"

namespace {

// The same size is used for the window and for the offscreen back buffer and game area set in
// openScene.
constexpr int kWidth = 1024, kHeight = 768;
constexpr int kGlyphs = 2000;

// Records the quads a layout produces and draws nothing.
class QuadRecorder final : public KBatch {
 public:
  // One glyph as the layout hands it over: the page it was begun with, followed by the first six
  // arguments of addRegionScaled.
  struct Quad {
    KGraphic *page;
    float sx1, sy1, sx2, sy2, x, y;
  };
  std::vector<Quad> quads;
  // The picture from the most recent begin. It is stored with each quad so that BM_BareQuads can
  // begin again when the page changes.
  KGraphic *page = nullptr;
  // Turned off in BM_LayoutOnly, so the vector's growth stays out of the timing.
  bool recording = true;

  // Every allocation reports success and stores nothing.
  bool allocate(int32_t) override { return true; }
  bool allocateVertices(int32_t, int32_t) override { return true; }
  void freeBuffers() override {}
  void begin(KGraphic *picture) override { page = picture; }
  void end() override {}
  void addTriangle(float, float, float, float, float, float, float, float, float, float) override {}
  void addRect(float, float, float, float, float, float, float, float) override {}
  void addRegion(float, float, float, float, int16_t, int16_t, bool, bool) override {}
  void addRegionFx(float, float, float, float, float, float, float, float, float, bool, bool, float, float) override {}
  void addRegionScaled(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float, float, float,
                       float) override {
    if (recording) quads.push_back({page, sx1, sy1, sx2, sy2, dx, dy});
  }
  void addRegionToQuad(float, float, float, float, float, float, float, float, float, float, float, float, float,
                       float, float, float) override {}
  void addScreenTriangle(const KScreenVertex *) override {}
  void addScreenQuad(const KScreenVertex *) override {}
  void addScreenTriangles(const KScreenVertex *, int32_t) override {}
  bool lockStatic() override { return false; }
  void setStaticVertex(int32_t, float, float, float, float, float, float, float, float) override {}
  void unlockStatic() override {}
  void drawStatic(int32_t, int32_t, KGraphic *) override {}
  bool takeLost() override { return false; }
};

struct Scene {
  SDL_Window *window = nullptr;
  SDL_GLContext context = nullptr;
  KText font;
  std::string text;
  // Copied from the recorder after the last layout of text, so it matches that text quad for quad.
  std::vector<QuadRecorder::Quad> quads;  // what the layout draws
  std::string error;
};

// Paragraphs of ordinary prose, repeated until the layout draws exactly kGlyphs quads.
std::string pageOfText(KText &font, QuadRecorder &recorder) {
  static const char *kWords[] = {"the", "keeper", "climbed", "spiral", "stairs", "with", "a", "lantern",
                                 "counting", "steps", "while", "waves", "broke", "against", "rocks", "below",
                                 "and", "gulls", "cried", "over", "harbour", "lights"};
  std::string text;
  uint32_t seed = 7;
  int words = 0;
  for (;;) {
    seed = seed * 1664525u + 1013904223u;
    // The bits above the low 8 of the seed pick one of the 22 words.
    std::string next = kWords[(seed >> 8) % (sizeof kWords / sizeof *kWords)];
    // Every 60th word ends both a sentence and a paragraph.
    if (++words % 60 == 0) next += ".\n";
    recorder.quads.clear();
    // A space joins words, except at the start and after a newline.
    std::string candidate = text + (text.empty() || text.back() == '\n' ? "" : " ") + next;
    // The whole candidate is laid out again for each word, so the count reflects the wrapping of
    // the full text.
    font.drawBlock(candidate.c_str(), -1, 10.0f, 1014.0f, 10.0f, K_TEXT_JUSTIFIED);
    text = candidate;
    // Stops at the first word that pushes the count past 2,000; text keeps that word.
    if (recorder.quads.size() > static_cast<size_t>(kGlyphs)) break;
  }
  // Cut letters off the end until kGlyphs quads remain.
  for (;;) {
    recorder.quads.clear();
    font.drawBlock(text.c_str(), -1, 10.0f, 1014.0f, 10.0f, K_TEXT_JUSTIFIED);
    if (recorder.quads.size() <= static_cast<size_t>(kGlyphs)) break;
    // Drops one character and lays the text out again. The loop ends with at most 2,000 quads, and
    // its last layout is of the text returned.
    text.pop_back();
  }
  return text;
}

Scene *openScene() {
  static Scene *scene = nullptr;
  if (scene) return scene;
  scene = new Scene();
  // Fixed malloc thresholds, so the software driver's large blocks behave the same whichever
  // benchmark ran first.
  mallopt(M_MMAP_THRESHOLD, 64 << 20);
  mallopt(M_TRIM_THRESHOLD, 512 << 20);
  setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
  setenv("GALLIUM_DRIVER", "llvmpipe", 1);
  if (!getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
  // Set before the window and context are created, since the attributes apply to contexts made
  // after them.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  if (SDL_Init(SDL_INIT_VIDEO) != 0 ||
      !(scene->window = SDL_CreateWindow("text", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN)) ||
      !(scene->context = SDL_GL_CreateContext(scene->window)) || !KRenderDevice::init(false) ||
      !KRenderDevice::useOffscreenBackBuffer(kWidth, kHeight)) {
    // Every failure in the chain lands here with SDL's error text, even when an engine device call
    // failed.
    scene->error = std::string("no GL device: ") + SDL_GetError();
    return scene;
  }
  KRenderDevice::setGameArea(kWidth, kHeight, 0, 0, kWidth, kHeight, 1);
  // Process-wide switches, set before the font loads and before any layout runs.
  KTextSwitches::defaultEncoding = KEncoding::kUtf8;
  KTextSwitches::glyphMetrics = true;
  std::string base = std::string(LUMENFALL_FIXTURES) + "/../../games/demo/data/texts/font_1";
  if (!scene->font.loadFont((base + ".ktext").c_str(), (base + "_0.tga").c_str())) {
    scene->error = "cannot load " + base + ".ktext";
    return scene;
  }
  QuadRecorder recorder;
  // The layout draws into the local recorder while the page is built; the recorder is detached
  // before it goes out of scope.
  KText::useBatch(&recorder);
  scene->text = pageOfText(scene->font, recorder);
  scene->quads = recorder.quads;
  KText::useBatch(nullptr);
  return scene;
}

// Both GL benchmarks share this frame bracket, so the difference between them is what drawBlock
// adds over the same quads.
void frameStart() {
  KRenderDevice::beginFrame();
  KRenderDevice::setClearColor(0.1f, 0.1f, 0.2f, 1);
  KRenderDevice::setWorldView(0, 0, 0, 1, true);
}

void frameEnd() {
  KRenderDevice::endFrame();
  // Waits for GL to finish, so the frame's rasterising is counted.
  glFinish();
}

void BM_TextBlock(benchmark::State &state) {
  Scene *s = openScene();
  // Each benchmark skips with the reason recorded by openScene.
  if (!s->error.empty()) return state.SkipWithError(s->error.c_str());
  for (auto _ : state) {
    frameStart();
    s->font.drawBlock(s->text.c_str(), -1, 10.0f, 1014.0f, 10.0f, K_TEXT_JUSTIFIED);
    frameEnd();
  }
  state.counters["glyphs"] = double(s->quads.size());
}

// The same quads, straight into the shared batch (begun again only when the page changes).
void BM_BareQuads(benchmark::State &state) {
  Scene *s = openScene();
  if (!s->error.empty()) return state.SkipWithError(s->error.c_str());
  // Fetched after openScene has detached the recorder, so this is the batch KText now holds.
  KBatch *batch = KText::batch();
  for (auto _ : state) {
    frameStart();
    KGraphic *bound = nullptr;
    for (const QuadRecorder::Quad &q : s->quads) {
      // With a single font page the batch is begun once; it is restarted only when the page
      // changes.
      if (q.page != bound) {
        if (bound) batch->end();
        batch->begin(q.page);
        bound = q.page;
      }
      batch->addRegionScaled(q.sx1, q.sy1, q.sx2, q.sy2, q.x, q.y, 1, 1, 0, 0);
    }
    // bound stays null when there are no quads, so end is never called without a begin.
    if (bound) batch->end();
    frameEnd();
  }
  state.counters["glyphs"] = double(s->quads.size());
}

// The layout walk alone: decoding, glyph lookup, line fitting, justification, pens.
void BM_LayoutOnly(benchmark::State &state) {
  Scene *s = openScene();
  if (!s->error.empty()) return state.SkipWithError(s->error.c_str());
  QuadRecorder recorder;
  // The layout runs in full, but nothing is stored and no GL frame is opened.
  recorder.recording = false;
  KText::useBatch(&recorder);
  for (auto _ : state) {
    // Keeping the returned value stops the call from being dropped.
    float bottom = s->font.drawBlock(s->text.c_str(), -1, 10.0f, 1014.0f, 10.0f, K_TEXT_JUSTIFIED);
    benchmark::DoNotOptimize(bottom);
  }
  KText::useBatch(nullptr);
}

// The two GL benchmarks run for at least one second each.
BENCHMARK(BM_BareQuads)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_TextBlock)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_LayoutOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
