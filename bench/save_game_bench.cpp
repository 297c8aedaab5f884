// Saving and loading the running game of a generated 200-scene world with 10,000 script
// variables (numbers, texts, element references and lists), 2,000 changed elements with a
// variable each, 1,000 tasks and 400 counting events: the body encoded to and decoded from
// memory (check pass and apply pass), and the whole file written (fsync and rename) and
// loaded, in milliseconds.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/system/system.h"
#include "persistence/profiles.h"
#include "persistence/save_files.h"
#include "persistence/save_stream.h"
#include "persistence/save_world.h"
#include "persistence/saved_game.h"
#include "scene/scene_registry.h"
#include "script/script.h"
#include "script/script_context.h"

namespace {

// Base class that holds the script context. It is listed before HoSaveWorld among World's bases,
// and bases are built in the order they are listed, so `owned` already exists when HoSaveWorld's
// constructor receives it.
struct ContextHolder {
  HoScriptContext owned;
};

// The bases are built first, ContextHolder and then HoSaveWorld, and only after them the members
// registry and profiles. The world is filled once, and both the save and the load benchmarks work
// on that same state.
struct World : private ContextHolder, HoSaveWorld {
  HoSceneRegistry registry;
  HoProfiles profiles;

  // Builds the scene list as text, one hud line followed by 200 numbered scene lines, and
  // registers it. It then fills every scene that is not a system scene and binds the profiles to
  // the context.
  World() : HoSaveWorld(owned, registry), registry(&owned) {
    std::string scenes = "data/system/hud/hud\n";
    for (int i = 0; i < 200; i++) {
      char entry[64];
      // For i = 7 the line is "data/scenes/s007/s007\n". With i below 200, %03d always gives three
      // digits, so the 64-byte buffer holds each line.
      std::snprintf(entry, sizeof entry, "data/scenes/s%03d/s%03d\n", i, i);
      scenes += entry;
    }
    registry.registerAllScenesFromText(scenes.c_str());
    for (HoScene *scene : registry.scenes()) {
      if (scene->isSystem) continue;
      fill(scene);
    }
    bindProfiles(&context, profiles);
    // Selects profile slot 1 and names it "Bench". The file benchmarks write profile_Bench.sav,
    // which the folder's destructor removes by that name.
    profiles.index->setNumber(1);
    profiles.slot(1)->name->setText(context.intern("Bench"));
  }

  // 50 variables, 10 changed elements (and 10 untouched), 5 tasks, 2 counting events.
  void fill(HoScene *scene) {
    // Elements 0 to 9 get changed flags, a label and a "loop" list variable. Elements 10 to 19 are
    // created but left as they are, so the save also meets unchanged elements.
    HoScript *script = scene->script;
    std::vector<HoElement *> elements;
    for (int e = 0; e < 20; e++) {
      HoElement *element = registry.createElement(scene, ("element_" + std::to_string(e)).c_str());
      elements.push_back(element);
      if (e >= 10) continue;
      element->changed = 1;
      element->forcedPosition = 1;
      element->text.text.setText(context.intern("label"));
      findListVariable(&context, element->variables, "loop")->value->setNumber(1);
    }
    for (int v = 0; v < 50; v++) {
      // The kind of each variable follows v % 4: number, text, element reference or a list of the
      // four numbers 0 to 3. For v = 6 this gives an element reference to elements[6], and for v =
      // 14 one to elements[14], one of the untouched elements.
      HoValue *value = findVariable(script, ("#var_" + std::to_string(v)).c_str())->value;
      switch (v % 4) {
        case 0: value->setNumber(static_cast<float>(v)); break;
        case 1: value->setText(context.intern(("text " + std::to_string(v)).c_str())); break;
        case 2: value->set(kValueElement, elements[v % 20]); break;
        default: {
          value->set(kValueList, context.newList());
          for (int i = 0; i < 4; i++) {
            HoValue *entry = context.newValue();
            entry->setNumber(static_cast<float>(i));
            value->list->append(entry);
          }
        }
      }
    }
    for (int t = 0; t < 5; t++) {
      // Each of the five tasks is enabled and gets one sub-task that points at elements[t]. Since
      // t is below 5, that is always a changed element.
      HoTask *task = findTask(script, ("task_" + std::to_string(t)).c_str());
      task->state = kTaskEnabled;
      HoTask *sub = context.newTask();
      sub->element = elements[t];
      task->subTasks.append(sub);
    }
    for (int a = 0; a < 2; a++) findEvent(script, ("event_" + std::to_string(a)).c_str())->countdown = 100;
  }

  // Reports s000 as the current scene whenever the save code asks for it.
  HoScene *currentScene() override { return registry.findScene("s000"); }
};

// Function-local static, built on the first call and shared by all four benchmarks. Because of
// this, the load passes apply into the same world that was encoded.
World &world() {
  static World instance;
  return instance;
}

std::vector<uint8_t> encode() {
  // Writes a header with argument 1 and then the game, including the profiles. Any failure aborts
  // the program, so a broken save never shows up as a timing.
  HoSaveStream out(&world(), &world().context.names());
  if (!out.header(1) || !transferGame(out, world().profiles)) std::abort();
  return out.bytes();
}

void BM_SaveGameToMemory(benchmark::State &state) {
  size_t size = 0;
  // The byte count comes from the last iteration; every iteration encodes the same unchanged
  // world.
  for (auto _ : state) size = encode().size();
  state.counters["bytes"] = static_cast<double>(size);
}

void BM_LoadGameFromMemory(benchmark::State &state) {
  std::vector<uint8_t> file = encode();
  for (auto _ : state) {
    // Every iteration decodes the same bytes twice, a check pass and then an apply pass, and both
    // passes count in the time.
    for (HoStreamMode mode : {HoStreamMode::kCheck, HoStreamMode::kApply}) {
      HoSaveStream in(&world(), &world().context.names(), file.data(), file.size(), mode);
      if (!in.header() || !transferGame(in, world().profiles)) std::abort();
    }
  }
}

// The files go to a folder of their own under the current folder (the build tree), removed
// when the program ends.
struct BenchFolder {
  std::string path;
  BenchFolder() {
    // mkdtemp fills in the X's of this writable array in place. If it fails, the benchmarks fall
    // back to the current folder ".".
    char pattern[] = "save-bench-XXXXXX";
    path = mkdtemp(pattern) ? pattern : ".";
  }
  ~BenchFolder() {
    // Removes the two file names this benchmark knows about. The folder itself is removed only
    // when it was actually created.
    for (const char *name : {"/profile_Bench.sav", "/profiles.sav"}) unlink((path + name).c_str());
    if (path != ".") rmdir(path.c_str());
  }
};

std::string folder() {
  // Created once. Every call points the profiles' folder at it again, so writes and loads go to
  // that folder.
  static BenchFolder made;
  world().profiles.folder = made.path;
  return made.path;
}

void BM_SaveGameFile(benchmark::State &state) {
  std::string path = folder() + "/profile_Bench.sav";
  for (auto _ : state) {
    if (!writeGameFile(world(), world().profiles, path)) std::abort();
  }
}

void BM_LoadGameFile(benchmark::State &state) {
  std::string path = folder() + "/profile_Bench.sav";
  // Writes the file once before timing so that every iteration loads the same file. On a failed
  // load, the memory log is printed before the program aborts.
  if (!writeGameFile(world(), world().profiles, path)) std::abort();
  for (auto _ : state) {
    if (!loadGameFile(world(), world().profiles, path, HoSaveSource::kStateFolder)) {
      std::fputs(KSystem::getMemoryLog().c_str(), stderr);
      std::abort();
    }
  }
}

}  // namespace

BENCHMARK(BM_SaveGameToMemory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadGameFromMemory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveGameFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadGameFile)->Unit(benchmark::kMillisecond);
