// A hint request over a game of 200 locations in a chain of portals (each reachable from the
// first), each location's script with 28 tasks on clickable elements and 2 portal actions:
// in the first location nothing can be done, so every location is scanned and the answer is
// the first portal. Milliseconds per request.
#include <benchmark/benchmark.h>

#include <string>

#include "gameplay/hint_requests.h"
#include "gameplay/hint_search.h"
#include "scene/element.h"
#include "scene/scene_finish.h"
#include "scene/scene_registry.h"
#include "script/command_host.h"
#include "script/compile.h"
#include "script/initialise.h"
#include "script/parser.h"
#include "script/script_context.h"

namespace {

// Error reporter that drops every message.
void ignore(void *, const char *) {}

struct HintHost : HoCommandHost {
  HoHintSearch *search = nullptr;
  // Candidates reach the search only while it is scanning; other calls are ignored.
  void hintCandidate(HoScript *script, HoCommand *command, HoTask *task) override {
    if (search->scanning()) search->handlerMet(script, command, task);
  }
};

std::string sceneName(int i) { return "s" + std::to_string(i); }

struct Game {
  static constexpr int kScenes = 200;
  static constexpr int kTasks = 28;

  HoScriptContext context;
  HintHost host;
  HoSceneRegistry registry{&context};
  HoHintSearch search;
  HoScene *first = nullptr;

  Game() {
    context.setErrorReporter(&ignore, nullptr);
    host.search = &search;
    context.runtime.setHost(&host);
    std::string list;
    // One line per location, with the hud script's path appended as the last line of the list.
    for (int i = 0; i < kScenes; i++) list += "data/scenes/" + sceneName(i) + "/" + sceneName(i) + "\n";
    registry.registerAllScenesFromText((list + "data/system/hud/hud\n").c_str());
    for (HoScene *scene : registry.scenes()) finishScene(registry, scene);
    for (int i = 0; i < kScenes; i++) {
      HoScene *scene = registry.findScene(sceneName(i).c_str());
      std::string text;
      for (int t = 0; t < kTasks; t++) {
        std::string name = "thing_" + std::to_string(t);
        HoElement *element = registry.createElement(scene, name.c_str());
        // Hidden only in s0.
        element->visible = i == 0 ? 0 : 1;
        text += "task t_" + name + " $" + name + " {\n init {\n  enable\n }\n on_click {\n }\n on_completed {\n }\n}\n";
      }
      // Adds portals to both neighbours, skipping those out of range. s0 gets only the one to s1
      // and s199 only the one to s198, which makes a chain.
      for (int next : {i + 1, i - 1}) {
        if (next < 0 || next >= kScenes) continue;
        std::string name = "portal_" + sceneName(next);
        registry.createElement(scene, name.c_str())->portalScene = registry.findScene(sceneName(next).c_str());
        text += "action a_" + name + " $" + name + " {\n init {\n  enable\n }\n on_goto {\n }\n}\n";
      }
      // All tasks and actions of a location are parsed as one text, appended to its script's root.
      parseText(scene->script, text.c_str(), scene->script->root.commands, scene->name, HoInsert::kAppend);
    }
    // Globals are bound after every script is parsed. Then every script is compiled before any is
    // initialised.
    bindRuntimeGlobals(&context);
    for (HoScene *scene : registry.scenes()) compileScript(scene->script);
    for (HoScene *scene : registry.scenes()) initialiseScript(scene->script);
    first = registry.findScene(sceneName(0).c_str());
  }
  // Members are destroyed in reverse order, host before context, so the context's pointer to the
  // host is cleared first.
  ~Game() { context.runtime.setHost(nullptr); }
};

void BM_HintRequest(benchmark::State &state) {
  Game game;
  // The hint's result is read from the hud script's #hint_shown variable.
  HoScript *hud = game.registry.hud->script;
  for (auto _ : state) {
    requestHint(game.search, &game.context, hud, game.first);
    benchmark::DoNotOptimize(findVariable(hud, "#hint_shown")->value->number);
  }
  // Checked once after the timed loop, so the check adds nothing to the timings.
  if (findVariable(hud, "#hint_shown")->value->asInteger() != 2) state.SkipWithError("the hint is not the far portal");
}
BENCHMARK(BM_HintRequest)->Unit(benchmark::kMillisecond);

}  // namespace
