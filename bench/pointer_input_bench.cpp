// The input pass of one update step over a scene of 150 elements of 32 to 256 pixels, 100 of
// them bound to actions with pointer handlers (look, pick, go to, click, drag, hover) and a
// third of those with hit polygons, the pointer moving over them: the marking walk, the
// element scan with its hit tests, and the targets handed to the run-time, in microseconds
// per step; with a click in every step, and without.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "scene/element.h"
#include "scene/pointer_input.h"
#include "scene/pointer_marks.h"
#include "scene/scene_finish.h"
#include "scene/scene_records.h"
#include "scene/scene_registry.h"
#include "script/command_host.h"
#include "script/compile.h"
#include "script/initialise.h"
#include "script/parser.h"
#include "script/script_context.h"

namespace {

// Error reporter that drops every message.
void ignore(void *, const char *) {}

struct MarkingHost : HoCommandHost {
  bool offersInteraction(HoElement *element) override {
    // Offers interaction when the element is visible or its proActive value is nonzero.
    return element->visible || element->proActive.asInteger() != 0;
  }
  void markInteraction(HoElement *element, const HoInteractionMark &mark) override {
    applyInteractionMark(element, mark);
  }
};

// Six handler sets, given in turn to the bound elements by i mod 6.
const char *const kHandlers[] = {"on_look 1 {\n    enable\n  }", "on_pick {\n    enable\n  }",
                                 "on_goto {\n  }", "on_click {\n    enable\n  }",
                                 "on_move $e0 2 {\n  }\n  on_start_move {\n  }", "on_click {\n    enable\n  }\n  on_hover {\n  }"};

struct Scene {
  static constexpr int kElements = 150;
  static constexpr int kBound = 100;

  HoScriptContext context;
  MarkingHost host;
  HoSceneRegistry registry{&context};
  HoScene *office = nullptr;
  HoPointerStep step;
  HoPointerState pointer;
  std::vector<HoPoint> points;
  std::vector<HoPolygon> polygons;

  Scene() {
    context.setErrorReporter(&ignore, nullptr);
    context.runtime.setHost(&host);
    registry.registerAllScenesFromText("data/scenes/office/office\ndata/system/hud/hud\n");
    for (HoScene *scene : registry.scenes()) finishScene(registry, scene);
    office = registry.findScene("office");
    // Reserved up front so the push_backs never reallocate. ring and &polygons.back() point into
    // these vectors and must stay valid.
    points.reserve(kElements * 5);
    polygons.reserve(kElements);
    std::string text;
    for (int i = 0; i < kElements; i++) {
      HoElement *element = registry.createElement(office, ("e" + std::to_string(i)).c_str());
      // For i = 10: size 32 + 370 mod 225 = 177, x 970, y 530, height 132.75. The angle is 15*i
      // only when i is a multiple of 4.
      float size = 32.0f + static_cast<float>((i * 37) % 225);
      element->absX.setNumber(static_cast<float>((i * 97) % 1024));
      element->absY.setNumber(static_cast<float>((i * 53) % 768));
      element->w.setNumber(size);
      element->h.setNumber(size * 0.75f);
      element->anchorX.setNumber(0.5f);
      element->anchorY.setNumber(0.5f);
      element->absoluteAngle.setNumber(static_cast<float>(i % 4 == 0 ? 15 * i : 0));
      if (i % 3 == 0) {
        float half = size / 2;
        HoPoint *ring = points.data() + points.size();
        // Five corner points around the element's anchor, the fifth repeating the first. The
        // polygon is given a count of 4.
        for (HoPoint p : {HoPoint{-half, -half}, HoPoint{-half, half}, HoPoint{half, half}, HoPoint{half, -half},
                          HoPoint{-half, -half}}) {
          points.push_back(p);
        }
        polygons.push_back(HoPolygon{ring, 4});
        element->polygons = &polygons.back();
        element->polygonCount = 1;
      }
      // Elements from 100 on get no action, so they are placed but bound to nothing.
      if (i >= kBound) continue;
      text += "action a" + std::to_string(i) + " $e" + std::to_string(i) + " {\n  init {\n    enable\n  }\n  " +
              kHandlers[i % 6] + "\n}\n";
    }
    // Globals are bound before parsing. Then every scene is compiled, then every scene
    // initialised.
    bindRuntimeGlobals(&context);
    parseText(office->script, text.c_str(), office->script->root.commands, "office", HoInsert::kAppend);
    for (HoScene *scene : registry.scenes()) compileScript(scene->script);
    for (HoScene *scene : registry.scenes()) initialiseScript(scene->script);
    step.context = &context;
    step.gameScene = registry.gameScene;
    step.hud = registry.hud;
    // The office is both the current and the top scene of the step.
    step.currentScene = step.topScene = office;
  }
  // The host is destroyed before the context, so the context's pointer to it is cleared first.
  ~Scene() { context.runtime.setHost(nullptr); }

  void run(int i, bool click) {
    // The pointer moves each step: i = 3 puts it at 393, 213.
    step.mouseX = (i * 131) % 1024;
    step.mouseY = (i * 71) % 768;
    if (click) pointer.clickRequested = 1;
    runInputPass(pointer, step);
    // Targets found by the input pass are handed to the run-time's pointer state.
    reportPointerTargets(pointer, context.runtime.pointer);
  }
};

void inputPass(benchmark::State &state, bool click) {
  // The scene is built outside the timed loop. The step counter only moves the pointer.
  Scene scene;
  int i = 0;
  for (auto _ : state) scene.run(i++, click);
}

void BM_InputPassMoving(benchmark::State &state) { inputPass(state, false); }
void BM_InputPassClicking(benchmark::State &state) { inputPass(state, true); }

void BM_MarkingWalk(benchmark::State &state) {
  Scene scene;
  // Times the marking walk alone, with no pointer position or click.
  for (auto _ : state) markSceneInteractions(scene.office);
}

}  // namespace

BENCHMARK(BM_InputPassMoving)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_InputPassClicking)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MarkingWalk)->Unit(benchmark::kMicrosecond);
