// initialiseScript and bindRuntimeGlobals.
#include "script/initialise.h"

#include "script/script.h"
#include "script/script_context.h"
#include "script/task_runtime.h"

namespace {

// These are the parameter positions of a task command: its name at 0 and its block at 2.
constexpr int32_t kTaskName = 0, kTaskBlock = 2;

// Only init commands lying directly in the block run, in their order. Inits nested in deeper
// blocks are not reached.
void runInits(HoScript *script, HoBlock *block) {
  HoArray<HoCommand> &list = block->commands;
  for (int32_t i = 0; i < list.count(); i++) {
    if (list[i]->spec->kind == kCommandInit) runBlockAt(script, list[i], 0, HoLocals::kFresh);
  }
}

void initialiseTask(HoScript *script, HoCommand *command) {
  const HoValue &name = command->parameters[kTaskName];
  const HoValue &block = command->parameters[kTaskBlock];
  // Only the command recorded as the task's declaration initialises it. A name that did not
  // resolve to a task is skipped.
  if (name.kind != kValueTask || !name.task || name.task->declaration != command) return;
  if (block.kind != kValueBlock || !block.block) return;
  HoScriptContext *context = script->context;
  HoTask *task = name.task;
  HoTask *previous = context->currentTask;
  // A task without sub-tasks runs its inits once for itself. A task with sub-tasks runs them once
  // per sub-task, with that sub-task current, and never for itself.
  if (task->subTasks.count() == 0) {
    setCurrentTask(context, task);
    runInits(script, block.block);
  }
  for (int32_t i = 0; i < task->subTasks.count(); i++) {
    setCurrentTask(context, task->subTasks[i]);
    runInits(script, block.block);
  }
  // The task that was current before the call is restored.
  setCurrentTask(context, previous);
}

}  // namespace

void initialiseScript(HoScript *script) {
  HoScriptContext *context = script->context;
  HoScope *outerScope = context->currentScope;
  // Script-level inits run with no current scope. The caller's scope comes back at the end.
  context->currentScope = nullptr;
  context->host()->beginScriptPasses(script);
  HoArray<HoCommand> &root = script->root.commands;
  for (int32_t i = 0; i < root.count(); i++) {
    HoCommand *command = root[i];
    if (command->spec->kind == kCommandInit) {
      runBlockAt(script, command, 0, HoLocals::kFresh);
    } else if (command->spec->kind == kCommandTask) {
      initialiseTask(script, command);
    }
  }
  context->host()->endScriptPasses();
  context->currentScope = outerScope;
}

void bindRuntimeGlobals(HoScriptContext *context) {
  HoScript *global = context->globalScript;
  // Without a global script, nothing is bound.
  if (!global) return;
  HoRuntime &runtime = context->runtime;
  findVariable(global, "#@", &runtime.taskValue);
  findVariable(global, "#$", &runtime.elementValue);
  runtime.showHint = findVariable(global, "##show_hint")->value;
  runtime.waiting = findEvent(global, "waiting");
  runtime.idle = findEvent(global, "idle");
  runtime.always = findEvent(global, "always");
}
