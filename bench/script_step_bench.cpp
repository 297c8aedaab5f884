// The script side of one update step over a generated game (200 scenes; the global script
// and the current scene's script hold the declarations: tasks and actions with handlers
// bound to elements, on handlers, running timers), in microseconds per step; and a tight
// while loop of arithmetic commands in nanoseconds per command, beside the same loop run
// by Lua 5.4 ("lua5.4") as a reference figure.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "scene/scene_registry.h"
#include "script/compile.h"
#include "script/functions.h"
#include "script/initialise.h"
#include "script/parser.h"
#include "script/script_context.h"
#include "script/step_phases.h"

namespace {

void ignore(void *, const char *) {}

// declarations / 2 task and action declarations (three handlers each), a quarter on
// handlers of events, a quarter timers that keep running; a few events fire every step.
std::string makeDeclarations(const std::string &prefix, int declarations) {
  std::string text;
  int tasks = declarations / 2, ons = declarations / 4, timers = declarations - tasks - ons;
  for (int i = 0; i < tasks; i++) {
    std::string n = std::to_string(i);
    text += std::string(i % 2 ? "action " : "task ") + prefix + "t" + n + " $" + prefix + "e" + n + " {\n";
    text += "  init { enable }\n";
    text += "  on_click 2 {\n    add #clicks 1\n    complete\n  }\n";
    text += "  on_look {\n    print looked\n    enable\n  }\n";
    text += "  on_use ^key 4 {\n    disable\n  }\n";
    text += "  on_completed {\n    add #done 1\n  }\n}\n";
  }
  for (int i = 0; i < ons; i++) {
    text += "on " + std::string(i % 50 ? "!" + prefix + "ev" + std::to_string(i) : "!!always") +
            " {\n  add #seen 1\n}\n";
  }
  for (int i = 0; i < timers; i++) text += "init {\n  after_fx 100000 {\n    print late\n  }\n}\n";
  return text;
}

struct Game {
  HoScriptContext context;
  HoSceneRegistry registry{&context};
  HoScript *live[2] = {};

  explicit Game(int declarationsPerScript) {
    context.setErrorReporter(&ignore, nullptr);
    std::string scenes;
    for (int i = 0; i < 200; i++) {
      char entry[64];
      std::snprintf(entry, sizeof entry, "data/scenes/s%03d/s%03d\n", i, i);
      scenes += entry;
    }
    registry.registerAllScenesFromText(scenes.c_str());
    HoScene *current = registry.findScene("s000");
    for (int i = 0; i < declarationsPerScript / 2; i++) {
      registry.createElement(current, ("se" + std::to_string(i)).c_str());
      registry.createElement(registry.gameScene, ("ge" + std::to_string(i)).c_str());
    }
    bindRuntimeGlobals(&context);
    HoScript *global = registry.gameScene->script;
    std::string globalText = makeDeclarations("g", declarationsPerScript);
    std::string sceneText = makeDeclarations("s", declarationsPerScript);
    parseText(global, globalText.c_str(), global->root.commands, "game", HoInsert::kAppend);
    parseText(current->script, sceneText.c_str(), current->script->root.commands, "s000", HoInsert::kAppend);
    for (HoScene *scene : registry.scenes()) {
      std::string small = "on always {\n  add #steps 1\n}\ninit {\n  set #ready 1\n}\n";
      if (scene != current && scene != registry.gameScene) {
        parseText(scene->script, small.c_str(), scene->script->root.commands, "small", HoInsert::kAppend);
      }
    }
    for (HoScene *scene : registry.scenes()) compileScript(scene->script);
    for (HoScene *scene : registry.scenes()) initialiseScript(scene->script);
    live[0] = global;
    live[1] = current->script;
  }

  void step() {
    beginStep(&context);
    runStepPhases(live, 2);
  }
};

void BM_UpdateStep(benchmark::State &state) {
  Game game(static_cast<int>(state.range(0)));
  game.step();
  for (auto _ : state) game.step();
  state.counters["declarations"] = static_cast<double>(state.range(0) * 2);
}
BENCHMARK(BM_UpdateStep)->Arg(2500)->Arg(5000)->Unit(benchmark::kMicrosecond);

constexpr int kRounds = 1000000;
constexpr int kCommandsPerRound = 5;  // the while comparison and four arithmetic commands

const char *const kScriptLoop =
    "fun loop {\n"
    "  set %i 0\n  set %x 1.5\n  set %y 0\n"
    "  while %i < 1000000 {\n"
    "    add %i 1\n    mul %x 1.0001\n    add %y %x\n    sub %y 1\n"
    "  }\n"
    "}\n";

const char *const kLuaLoop =
    "local i, x, y = 0, 1.5, 0\n"
    "local t0 = os.clock()\n"
    "while i < 1000000 do\n"
    "  i = i + 1\n  x = x * 1.0001\n  y = y + x\n  y = y - 1\n"
    "end\n"
    "io.write(string.format('%.9f', os.clock() - t0))\n";

void BM_WhileLoopCommand(benchmark::State &state) {
  HoScriptContext context;
  HoSceneRegistry registry(&context);
  context.setErrorReporter(&ignore, nullptr);
  registry.registerAllScenesFromText("");
  HoScript *global = registry.gameScene->script;
  parseText(global, kScriptLoop, global->root.commands, "game", HoInsert::kAppend);
  compileScript(global);
  double best = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    callHook(&context, "loop");
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (best == 0 || seconds < best) best = seconds;
  }
  state.counters["best_ns_per_command"] = best * 1e9 / (static_cast<double>(kRounds) * kCommandsPerRound);
}
BENCHMARK(BM_WhileLoopCommand)->Unit(benchmark::kMillisecond);

// The same loop in Lua 5.4, timed by Lua's os.clock around the loop only; best of five runs.
void BM_WhileLoopLua(benchmark::State &state) {
  char path[] = "/tmp/lumenfall-loop-XXXXXX.lua";
  int fd = mkstemps(path, 4);
  if (fd < 0 || write(fd, kLuaLoop, std::char_traits<char>::length(kLuaLoop)) < 0) {
    state.SkipWithError("cannot write the Lua file");
    return;
  }
  close(fd);
  double best = 0;
  for (auto _ : state) {
    best = 0;
    for (int run = 0; run < 5; run++) {
      FILE *lua = popen(("lua5.4 " + std::string(path)).c_str(), "r");
      double seconds = 0;
      if (!lua || std::fscanf(lua, "%lf", &seconds) != 1) {
        if (lua) pclose(lua);
        state.SkipWithError("lua5.4 did not run");
        break;
      }
      pclose(lua);
      if (best == 0 || seconds < best) best = seconds;
    }
  }
  unlink(path);
  state.counters["lua_best_ns_per_command"] = best * 1e9 / (static_cast<double>(kRounds) * kCommandsPerRound);
}
BENCHMARK(BM_WhileLoopLua)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
