// Building the game world from a generated game folder of 200 location scenes, each with a
// scene file of 60 elements (pictures, tracks, polygons, groups, portals) and a script of
// 300 lines, in milliseconds per build. Pictures are named but not decoded: they load when
// a scene is acquired. Teardown is measured apart.
#include <benchmark/benchmark.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/system/system.h"
#include "shell/ho_game.h"
#include "shell/world.h"

namespace {

// These counts drive both the generated data and the checks on it: 200 scene folders, 60 elements
// per scene file, and each script padded to exactly 300 lines.
constexpr int kScenes = 200, kElements = 60, kScriptLines = 300;

void write(const std::string &path, const std::string &text) {
  // Creates every parent folder of the path. The search starts at index 1 so the leading slash of
  // an absolute path makes no empty prefix. For "/tmp/x/a/b.scene" it makes "/tmp", "/tmp/x" and
  // "/tmp/x/a". A mkdir on an existing folder fails, and that result is ignored.
  for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
    mkdir(path.substr(0, slash).c_str(), 0755);
  }
  std::ofstream(path, std::ios::binary) << text;
}

std::string sceneName(int i) {
  char name[16];
  // Pads to three digits, so 7 gives "s007"; every index below 1000 fits the buffer.
  std::snprintf(name, sizeof name, "s%03d", i);
  return name;
}

// Pictures with a sheet, three tracks, a polygon on every fourth, two groups, two portals
// and a close-up.
std::string sceneFile(int scene) {
  std::string text;
  for (int i = 0; i < kElements; i++) {
    // Elements 0 and 1 are portals to the next two scenes, wrapping at the end, so scene 199 gets
    // portal_s000 and portal_s001. Element 2 is the close-up "iz_view", and the rest are e3 to
    // e59.
    std::string name = i < 2 ? "portal_" + sceneName((scene + i + 1) % kScenes) : i == 2 ? "iz_view" : "e" + std::to_string(i);
    text += "O " + name + (i < 2 ? ":back" : "") + "\nI pic" + std::to_string(i) + ".png\n";
    text += "W " + std::to_string(40 + i) + "\nH 30\nU 0.5\nV 0.5\nF 111111111\nw 0.25\nh 1\nf 12\n";
    // A track line gives a key count and is followed by that many K lines, as with X 3 here and
    // the single keys below.
    text += "X 3\nK 0 " + std::to_string(10 * i) + "\nK 50 20\nK 100 30\n";
    text += "Y 1\nK 0 " + std::to_string(5 * i) + "\nZ 1\nK 0 " + std::to_string(i % 7) + "\nR 1\nK 1\nS 1\nK 1\n";
    // Elements 0, 4, ..., 56 (15 of them) get a five-point polygon, with each point as a u line
    // then a v line.
    if (i % 4 == 0) text += "q 1\nQ 5\nu 0\nv 0\nu 10\nv 0\nu 12\nv 8\nu 5\nv 12\nu -2\nv 8\n";
  }
  // The first group holds e3 to e19 (17 elements) and the second e20 to e39 (20 elements).
  text += "C first\n";
  for (int i = 3; i < 20; i++) text += "c e" + std::to_string(i) + "\n";
  text += "C second\n";
  for (int i = 20; i < 40; i++) text += "c e" + std::to_string(i) + "\n";
  return text;
}

// Actions bound to elements with handlers, in kScriptLines lines.
std::string sceneScript() {
  // The init block is three lines, so the count starts at 3.
  std::string text = "init {\n  set #visits 0\n}\n";
  int lines = 3;
  // Each action takes six lines, and the loop stops before one would pass the limit. 49 actions
  // bring the count from 3 to 297, and the filler loop adds three lines to reach 300. Indices
  // below 3 bind to e3, which keeps actions off the portals and the close-up.
  for (int i = 3; lines + 6 <= kScriptLines; i = i % (kElements - 1) + 1) {
    std::string n = std::to_string(lines);
    text += "action a" + n + " $e" + std::to_string(i < 3 ? 3 : i) + " {\n  on_click {\n    add #visits 1\n    print clicked " + n +
            "\n  }\n}\n";
    lines += 6;
  }
  while (lines++ < kScriptLines) text += "; filler\n";
  return text;
}

struct GameFolder {
  std::string path;
  GameFolder() {
    char pattern[] = "/tmp/lumenfall-world-bench-XXXXXX";
    // mkdtemp replaces the XXXXXX in the pattern itself, so the pattern then holds the created
    // folder's name.
    path = mkdtemp(pattern) ? pattern : "";
    std::string scenes;
    for (int i = 0; i < kScenes; i++) {
      std::string name = sceneName(i);
      std::string folder = path + "/data/scenes/" + name + "/";
      // scenes.cfg lists each scene by its data-relative path without an extension.
      scenes += "data/scenes/" + name + "/" + name + "\n";
      write(folder + name + ".scene", sceneFile(i));
      write(folder + name + ".script", sceneScript());
    }
    write(path + "/data/scenes.cfg", scenes);
    write(path + "/data/game.cfg", "hud.inventory.visible_items=8\n");
    write(path + "/data/game.script", "fun on_startup {\n  set ##started 1\n}\n");
    write(path + "/data/scripts/common_pre.script", "init {\n  set #common 1\n}\n");
    for (const char *task : {"task_portal", "task_iz"}) {
      write(path + "/data/scripts/" + task + ".script", "on_click {\n  print go\n}\n");
    }
  }
  ~GameFolder() { std::system(("rm -rf " + path).c_str()); }
};

void BM_WorldBuild(benchmark::State &state) {
  // Being static, the folder is generated on the first run only, shared by later runs and removed
  // by its destructor at program exit.
  static GameFolder folder;
  KSystem::setDataPath(folder.path.c_str());
  HoGame game{HoGameSetup{}};
  double teardown = 0;
  for (auto _ : state) {
    // Only construction is timed; the checks, the teardown and the log clearing run with timing
    // paused.
    auto *world = new HoWorld(game);
    state.PauseTiming();
    // Expects one scene more than the 200 generated, and checks that the scene at index 1 holds
    // all 60 elements.
    if (world->errorSeen || world->scenes().scenes().count() != kScenes + 1 ||
        world->scenes().scenes()[1]->elements.count() != kElements) {
      state.SkipWithError("the generated game did not build cleanly");
    }
    auto start = std::chrono::steady_clock::now();
    delete world;
    // Teardown time is summed in milliseconds here and averaged per iteration into the teardown_ms
    // counter.
    teardown += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    KSystem::clearMemoryLog();
    state.ResumeTiming();
  }
  state.counters["teardown_ms"] = teardown / static_cast<double>(state.iterations());
  state.counters["scenes"] = kScenes;
}
// Runs for at least 2 seconds and reports in milliseconds per build.
BENCHMARK(BM_WorldBuild)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
