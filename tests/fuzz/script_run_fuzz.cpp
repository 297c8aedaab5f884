// Fuzzes the script run-time: any bytes become a scene's script (before the first 0 byte) and
// the global script (after it; also served as every included file); both are parsed,
// compiled and initialised, then 100 update steps run their phases with pointer input
// reporting the scene's elements in turn, with scans, completePending and flushTimers.
//
// Runaway scripts are the author's to fix, so this harness alone bounds the work of an input:
// commands and loop rounds per phase and over the whole run, deferred blocks alive at once (a
// loop that keeps adding waits), and bytes allocated (a text that doubles each round). Once a
// bound is met, commands do nothing for the rest of the input; what was made runs out in the
// phases.
#include <sanitizer/allocator_interface.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "scene/scene_registry.h"
#include "script/command_params.h"
#include "script/commands.h"
#include "script/compile.h"
#include "script/initialise.h"
#include "script/parser.h"
#include "script/script_context.h"
#include "script/step_phases.h"
#include "script/task_runtime.h"
#include "shell/world_commands.h"
#include "shell/world_interface.h"
#include "shell/world_pending.h"

namespace {

constexpr int kSteps = 100;
// Commands and loop rounds of the initialise pass, of one step (and of each pass at the end),
// and of the whole input; deferred blocks alive at once; bytes allocated by the whole input.
constexpr int64_t kInitBudget = 20000;
constexpr int64_t kStepBudget = 4000;
constexpr int64_t kRunBudget = 60000;
constexpr size_t kMaxDeferred = 2000;
constexpr size_t kMaxAllocated = size_t{64} << 20;

int64_t gBudget = 0;
int64_t gRunBudget = 0;
std::atomic<size_t> gAllocated{0};
const HoRuntime *gRuntime = nullptr;
HoCommandHandler gHandlers[256] = {};

void countAllocation(const volatile void *, size_t size) {
  gAllocated.fetch_add(size, std::memory_order_relaxed);
}
void ignoreFree(const volatile void *) {}

bool withinBounds() {
  return gBudget > 0 && gRunBudget > 0 && gRuntime->deferredRecords() <= kMaxDeferred &&
         gAllocated.load(std::memory_order_relaxed) <= kMaxAllocated;
}

void spend(int64_t commands) {
  gBudget -= commands;
  gRunBudget -= commands;
}

// Every handler counts against the budgets; once a bound is met, commands do nothing.
void budgeted(HoScript *script, HoCommand *command) {
  if (!withinBounds()) return;
  spend(1);
  gHandlers[command->spec - commandTable()](script, command);
}

int64_t roundsLeft() { return withinBounds() ? std::min(gBudget, gRunBudget) : 0; }

void boundedWhile(HoScript *script, HoCommand *command) {
  if (!withinBounds()) return;
  spend(1);
  spend(runWhileLoop(script, command, roundsLeft()));
}

void boundedFor(HoScript *script, HoCommand *command) {
  if (!withinBounds()) return;
  spend(1);
  spend(runForLoop(script, command, roundsLeft()));
}

// A for_each costs a round per entry, paid first; one the budgets cannot pay for is skipped.
void boundedForEach(HoScript *script, HoCommand *command) {
  if (!withinBounds()) return;
  spend(1);
  const HoValue *source = readParameter(script, command, 1);
  int64_t entries = 0;
  if (source && source->pointer && source->kind == kValueList) entries = source->list->count();
  if (source && source->pointer && source->kind == kValueGroup) {
    HoArray<HoElement> *members = script->context->runtime.host()->groupMembers(source->group);
    entries = members ? members->count() : 0;
  }
  if (entries > roundsLeft()) return;
  spend(entries);
  gHandlers[command->spec - commandTable()](script, command);
}

void installBudget() {
  static const bool installed = [] {
    __sanitizer_install_malloc_and_free_hooks(&countAllocation, &ignoreFree);
    installCommandHandlers();
    HoCommandSpec *table = commandTable();
    for (int32_t i = 0; i < commandCount(); i++) {
      gHandlers[i] = table[i].handler;
      if (table[i].handler) table[i].handler = &budgeted;
    }
    setCommandHandler("while", &boundedWhile);
    setCommandHandler("for", &boundedFor);
    setCommandHandler("for_each", &boundedForEach);
    return true;
  }();
  (void)installed;
}

struct Flags : HoWorldBase {
  void sampleInput() override {}
  int32_t update(int32_t) override { return 0; }
  void draw() override {}
  void callHook(const char *) override {}
  void onDeactivate() override {}
  void onActivate() override {}
  void onShutdown() override {}
};

struct Included {
  std::string text;
  int loads = 0;
  static bool load(void *user, const char *, char **buffer, uint32_t *size) {
    Included *self = static_cast<Included *>(user);
    if (++self->loads > 32) return false;
    *size = static_cast<uint32_t>(self->text.size());
    *buffer = new char[*size + 1];
    std::memcpy(*buffer, self->text.c_str(), *size + 1);
    return true;
  }
};

void ignore(void *, const char *) {}

void checkQuiet(HoScriptContext &context) {
  HoRuntime &runtime = context.runtime;
  if (context.currentScope || context.currentTask || runtime.runDepth != 0 || !runtime.collected.empty()) {
    __builtin_trap();
  }
}

// Pointer input of a step: the elements take turns in every role, with gaps.
void reportPointer(HoRuntime &runtime, const HoArray<HoElement> &elements, int step) {
  auto pick = [&](int salt) -> HoElement * {
    int index = (step * 7 + salt) % (elements.count() + 2);
    return index < elements.count() ? elements[index] : nullptr;
  };
  HoPointerReport &pointer = runtime.pointer;
  pointer = HoPointerReport();
  pointer.clicked = pick(0);
  pointer.looked = pick(1);
  pointer.picked = pick(2);
  pointer.usedOn = pick(3);
  pointer.underItem = pick(3);
  pointer.dummyUseTarget = pick(4);
  pointer.rotated = pick(5);
  pointer.dragStarted = pick(6);
  pointer.dragged = pick(6);
  pointer.dragEnded = pick(7);
  pointer.hoverEntered = pick(8);
  pointer.hovering = pick(8);
  pointer.hoverLeft = pick(9);
  pointer.gotoTarget = pick(10);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  std::string input(reinterpret_cast<const char *>(data), size);
  size_t split = input.find('\0');
  Included included;
  if (split != std::string::npos) included.text = input.substr(split + 1);
  std::string sceneText = input.substr(0, split);

  installBudget();
  gAllocated = 0;
  gRunBudget = kRunBudget;
  HoScriptContext context;
  gRuntime = &context.runtime;
  context.setErrorReporter(&ignore, nullptr);
  context.setFileLoader(&Included::load, &included);
  HoSceneRegistry registry(&context);
  Flags flags;
  HoWorldCommands commands(flags, context);
  context.runtime.setHost(&commands);
  registry.registerAllScenesFromText("data/scenes/office/office\ndata/scenes/office/zz_desk/zz_desk\ndata/system/hud/hud");
  HoScene *office = registry.findScene("office");
  for (const char *name : {"door", "door_01", "door_02", "key_02", "lamp"}) registry.createElement(office, name);
  HoElementGroup *group = registry.createGroup(office, "grp");
  group->members.append(office->elements[0]);
  group->members.append(office->elements[4]);

  HoScript *global = registry.gameScene->script;
  bindRuntimeGlobals(&context);
  parseText(office->script, sceneText.c_str(), office->script->root.commands, "office", HoInsert::kAppend);
  parseText(global, included.text.c_str(), global->root.commands, "game", HoInsert::kAppend);
  gBudget = kInitBudget;
  for (HoScene *scene : registry.scenes()) compileScript(scene->script);
  for (HoScene *scene : registry.scenes()) initialiseScript(scene->script);
  checkQuiet(context);

  HoScript *live[] = {global, office->script, registry.hud->script};
  for (int step = 0; step < kSteps; step++) {
    gBudget = kStepBudget;
    reportPointer(context.runtime, office->elements, step);
    beginStep(&context);
    runStepPhases(live, 3);
    if (step % 10 == 9) {
      context.runtime.scan = step % 20 == 9 ? HoScanMode::kInteraction : HoScanMode::kHint;
      walkDeclarations(office->script, &office->script->root);
      context.runtime.scan = HoScanMode::kNone;
    }
    checkQuiet(context);
  }
  gBudget = kStepBudget;
  completePending(&context, office);
  gBudget = kStepBudget;
  flushTimers(office->script);
  checkQuiet(context);
  context.runtime.setHost(nullptr);
  gRuntime = nullptr;
  return 0;
}
