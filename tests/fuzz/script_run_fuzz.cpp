// Fuzzes the script run-time: any bytes become a scene's script (before the first 0 byte) and
// the global script (after it; also served as every included file); both are parsed,
// compiled and initialised, then 100 update steps run their phases with pointer input
// reporting the scene's elements in turn, with scans, completePending and flushTimers.
// Runaway loops are the author's to fix, so this harness alone gives the commands a budget.
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "scene/scene_registry.h"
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
constexpr int64_t kInitBudget = 20000;
constexpr int64_t kStepBudget = 4000;

int64_t gBudget = 0;
HoCommandHandler gHandlers[256] = {};

// Every handler counts against the budget; once it is spent, commands do nothing.
void budgeted(HoScript *script, HoCommand *command) {
  if (--gBudget < 0) return;
  gHandlers[command->spec - commandTable()](script, command);
}

int64_t roundsLeft() { return gBudget > 0 ? gBudget : 0; }

void boundedWhile(HoScript *script, HoCommand *command) {
  if (--gBudget < 0) return;
  gBudget -= runWhileLoop(script, command, roundsLeft());
}

void boundedFor(HoScript *script, HoCommand *command) {
  if (--gBudget < 0) return;
  gBudget -= runForLoop(script, command, roundsLeft());
}

void installBudget() {
  static const bool installed = [] {
    installCommandHandlers();
    HoCommandSpec *table = commandTable();
    for (int32_t i = 0; i < commandCount(); i++) {
      gHandlers[i] = table[i].handler;
      if (table[i].handler) table[i].handler = &budgeted;
    }
    setCommandHandler("while", &boundedWhile);
    setCommandHandler("for", &boundedFor);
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

  HoScriptContext context;
  installBudget();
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
  return 0;
}
