// runList, runBlockAt, the current task, handler blocks and the dispatch walk.
#include "script/task_runtime.h"

#include "script/format.h"
#include "script/parser.h"
#include "script/script.h"
#include "script/script_context.h"

namespace {

// Parameter positions in a task or action declaration: position 0 holds the task value and
// position 2 its block; position 1 is not read here.
constexpr int32_t kTaskName = 0, kTaskBlock = 2;

// The name a task is reported by: a sub-task goes by the task it was declared with.
const char *taskName(const HoTask *task) {
  if (task->name) return task->name;
  const HoCommand *declaration = task->declaration;
  // A declaration is followed only when its first parameter really holds a task; otherwise the
  // empty text comes back, so the error format always gets a string.
  if (declaration && declaration->parameters[kTaskName].kind == kValueTask) {
    return declaration->parameters[kTaskName].task->name;
  }
  return "";
}

// Walks block with task current; during a hint scan showHint is set to 1 before the walk.
void walkTaskBlock(HoScript *script, HoTask *task, HoBlock *block) {
  HoScriptContext *context = script->context;
  HoRuntime &runtime = context->runtime;
  setCurrentTask(context, task);
  if (runtime.scan == HoScanMode::kHint && runtime.showHint) runtime.showHint->setNumber(1.0f);
  walkDeclarations(script, block);
  // A completing task becomes finished only in a normal scan, with no on_completed handler and
  // nothing pending; otherwise it stays completing.
  if (runtime.scan == HoScanMode::kNone && task->state == kTaskCompleting && !task->hasOnCompleted &&
      task->pending.count() == 0) {
    task->state = kTaskFinished;
  }
}

// A task or action declaration: its block is walked for the task, or for each sub-task.
// Only the first declaration of a task is walked; a duplicate was reported when compiled.
void walkTask(HoScript *script, HoCommand *command) {
  const HoValue &name = command->parameters[kTaskName];
  const HoValue &block = command->parameters[kTaskBlock];
  // Malformed declarations, with a wrong kind or a null pointer in either slot, are skipped
  // without a report.
  if (name.kind != kValueTask || !name.task || block.kind != kValueBlock || !block.block) return;
  HoTask *task = name.task;
  if (task->declaration != command) return;
  HoScriptContext *context = script->context;
  // The caller's current task is restored after the walk, so a task declared inside another task's
  // block leaves the outer task current for the rest of the outer walk.
  HoTask *previous = context->currentTask;
  if (task->subTasks.count() == 0) {
    walkTaskBlock(script, task, block.block);
  } else {
    // Every sub-task walks the same block, and walkDeclarations empties its scope again for each
    // one.
    for (int32_t i = 0; i < task->subTasks.count(); i++) walkTaskBlock(script, task->subTasks[i], block.block);
  }
  setCurrentTask(context, previous);
}

// Names the command that was running when the depth limit was hit, or an empty name when there was
// none.
void reportTooDeep(HoScript *script) {
  const HoCommand *command = script->currentCommand;
  reportScriptError(0, formatText("Blocks nested too deeply - %s", {command ? command->spec->name : ""}).c_str(),
                    script, nullptr);
}

}  // namespace

void runList(HoScript *script, HoArray<HoCommand> &list) {
  HoRuntime &runtime = script->context->runtime;
  // Past kMaxRunDepth nested lists nothing of this list runs; the error is reported instead and
  // the depth counter is left unchanged.
  if (runtime.runDepth >= kMaxRunDepth) return reportTooDeep(script);
  runtime.runDepth++;
  // Restoring the current command afterwards lets an outer list's handler see its own command
  // again once a nested list returns.
  HoCommand *previous = script->currentCommand;
  for (int32_t i = 0; i < list.count(); i++) {
    HoCommand *command = list[i];
    HoCommandHandler handler = command->spec->handler;
    // Commands without a handler are skipped and never become the current command.
    if (!handler) continue;
    script->currentCommand = command;
    handler(script, command);
  }
  script->currentCommand = previous;
  runtime.runDepth--;
}

void emptyScope(HoScope *scope) {
  // Only the values are cleared; the variables themselves stay in the scope.
  for (HoVariable *variable : scope->variables.items()) variable->value->clear();
}

void runBlockAt(HoScript *script, HoCommand *command, int32_t position, HoLocals locals) {
  const HoValue &slot = command->parameters[position];
  if (slot.kind != kValueBlock || !slot.block) return;
  HoBlock *block = slot.block;
  // A block at a non-B position, or one without a scope, runs with the caller's scope left current
  // and no locals touched.
  if (command->spec->signature[position] != 'B' || !block->scope) return runList(script, block->commands);
  HoScriptContext *context = script->context;
  HoScope *previous = context->currentScope;
  context->currentScope = block->scope;
  // With kKeep, the locals left by this block's previous run stay in place.
  if (locals == HoLocals::kFresh) emptyScope(block->scope);
  runList(script, block->commands);
  context->currentScope = previous;
}

// Keeps currentTask, the current element and the two exposed values in step; a null task, or a
// task without an element, clears the matching values.
void setCurrentTask(HoScriptContext *context, HoTask *task) {
  HoRuntime &runtime = context->runtime;
  context->currentTask = task;
  runtime.currentElement = task ? task->element : nullptr;
  if (task) {
    runtime.taskValue.set(kValueTask, task);
  } else {
    runtime.taskValue.clear();
  }
  if (runtime.currentElement) {
    runtime.elementValue.set(kValueElement, runtime.currentElement);
  } else {
    runtime.elementValue.clear();
  }
}

// Nothing is finished here; walkTaskBlock moves a completing task on to finished once it has no
// on_completed handler and nothing pending.
void completeTask(HoTask *task) {
  task->state = kTaskCompleting;
  task->isCompletedValue.setNumber(1.0f);
}

void runTaskHandler(HoScript *script, HoCommand *command, int32_t position) {
  HoTask *task = script->context->currentTask;
  if (!task) return;
  task->state = kTaskRunning;
  runBlockAt(script, command, position, HoLocals::kFresh);
  // A block that changed the state itself, for example by completing the task, is left as it is.
  if (task->state != kTaskRunning) return;
  if (!task->isTask) {
    task->state = kTaskEnabled;
    return;
  }
  const char *sceneName = task->script ? task->script->sceneName : "";
  reportScriptError(0, formatText("State of task %s in script %s is invalid!", {taskName(task), sceneName}).c_str(),
                    script, nullptr);
  completeTask(task);
}

void walkDeclarations(HoScript *script, HoBlock *block) {
  HoScriptContext *context = script->context;
  HoRuntime &runtime = context->runtime;
  HoScope *previousScope = context->currentScope;
  HoCommand *previousCommand = script->currentCommand;
  context->currentScope = block->scope;
  // The scope is emptied on every walk, so locals of a root or task block never carry over from
  // one walk to the next.
  if (block->scope) emptyScope(block->scope);
  HoArray<HoCommand> &list = block->commands;
  for (int32_t i = 0; i < list.count(); i++) {
    HoCommand *command = list[i];
    const HoCommandSpec *spec = command->spec;
    bool call = false;
    switch (spec->kind) {
      case kCommandTask:
        walkTask(script, command);
        // Task declarations bypass the call check; walkTask switches the current task for their
        // blocks itself.
        continue;
      case kCommandOn:
      case kCommandOnCompleted:
        // These handlers are always called and decide themselves whether their trigger happened.
        call = true;
        break;
      case kCommandHandler:
        // Handler blocks need an enabled current task, so outside any task block (current task
        // null) they never run; while busy they run only in a hint scan.
        call = (!runtime.busy || runtime.scan == HoScanMode::kHint) && context->currentTask &&
               context->currentTask->state == kTaskEnabled;
        break;
      case kCommandStatement:
        call = !runtime.busy || runtime.scan == HoScanMode::kHint;
        break;
      default:
        break;  // fun and init are not walked
    }
    if (!call || !spec->handler) continue;
    script->currentCommand = command;
    spec->handler(script, command);
  }
  // Restored so a nested walk from walkTask returns its caller's scope and command unchanged.
  context->currentScope = previousScope;
  script->currentCommand = previousCommand;
}
