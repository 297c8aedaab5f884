// Deferred blocks: made from a command's block parameter, run later with the task and the
// local values of the moment they were made.
#include "script/deferred.h"

#include <utility>

#include "script/script.h"
#include "script/script_context.h"
#include "script/task_runtime.h"

namespace {

// Exchanges the scope's current values with the saved ones (both ways, so one routine
// serves before and after the run).
void exchangeSaved(HoDeferred *deferred) {
  if (!deferred->scope) return;
  const HoArray<HoVariable> &variables = deferred->scope->variables.items();
  int32_t count = variables.count();
  if (count > static_cast<int32_t>(deferred->saved.size())) count = static_cast<int32_t>(deferred->saved.size());
  for (int32_t i = 0; i < count; i++) std::swap(*variables[i]->value, deferred->saved[i]);
}

}  // namespace

HoDeferred *makeDeferred(HoScript *script, HoCommand *command, int32_t position, HoBlocking blocking) {
  const HoValue &slot = command->parameters[position];
  if (slot.kind != kValueBlock || !slot.block) return nullptr;
  HoScriptContext *context = script->context;
  HoTask *owner = context->currentTask;
  if (slot.block->commands.count() == 0 && !owner) return nullptr;
  HoDeferred *deferred = context->runtime.takeDeferred();
  deferred->script = script;
  deferred->command = command;
  deferred->block = slot.block;
  deferred->owner = owner;
  deferred->scope = context->currentScope;
  deferred->fx = blocking == HoBlocking::kNonBlocking ? 1 : 0;
  if (HoScope *scope = deferred->scope) {
    for (HoVariable *variable : scope->variables.items()) deferred->saved.push_back(*variable->value);
  }
  if (!deferred->fx && owner) owner->pending.append(deferred);
  return deferred;
}

void runDeferred(HoScriptContext *context, HoDeferred *deferred) {
  HoTask *previousTask = context->currentTask;
  HoScope *previousScope = context->currentScope;
  setCurrentTask(context, deferred->owner);
  context->currentScope = deferred->scope;
  exchangeSaved(deferred);
  runList(deferred->script, deferred->block->commands);
  exchangeSaved(deferred);
  context->currentScope = previousScope;
  setCurrentTask(context, previousTask);
  discardDeferred(context, deferred);
}

void discardDeferred(HoScriptContext *context, HoDeferred *deferred) {
  if (!deferred) return;
  if (deferred->owner && !deferred->fx) deferred->owner->pending.remove(deferred);
  context->runtime.freeDeferred(deferred);
}
