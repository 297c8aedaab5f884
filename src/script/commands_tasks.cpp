// enable, disable and complete: the named task (or the current one), or its sub-task of the
// named element. Their block parameter is not run.
#include "script/command_params.h"
#include "script/commands.h"
#include "script/script_context.h"
#include "script/task_runtime.h"

namespace {

HoTask *commandTask(HoScript *script, HoCommand *command) {
  HoTask *task = taskParameter(script, command, 0);
  if (!task) task = script->context->currentTask;
  if (!task || task->subTasks.count() == 0) return task;
  HoElement *element = elementParameter(script, command, 1);
  if (!element) return task;
  for (HoTask *sub : task->subTasks) {
    if (sub->element == element) return sub;
  }
  return task;
}

void enable(HoScript *script, HoCommand *command) {
  if (HoTask *task = commandTask(script, command)) task->state = kTaskEnabled;
}

void disable(HoScript *script, HoCommand *command) {
  if (HoTask *task = commandTask(script, command)) task->state = kTaskDisabled;
}

void complete(HoScript *script, HoCommand *command) {
  if (HoTask *task = commandTask(script, command)) completeTask(task);
}

}  // namespace

void installTaskCommands() {
  setCommandHandler("enable", &enable);
  setCommandHandler("disable", &disable);
  setCommandHandler("complete", &complete);
}
