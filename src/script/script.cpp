// HoScript creation and the find-or-create look-ups of functions, tasks, events and variables.
#include "script/script.h"

#include <cstring>

#include "script/script_context.h"

namespace {

// Fills the fields that functions, tasks and events share, so an object found by name already
// carries its script, its interned name as a text value and a self value of the given kind
// pointing back at it.
template <typename T>
void nameObject(HoScript *script, T *object, const char *name, int32_t selfKind) {
  object->script = script;
  object->name = name;
  object->nameValue.setText(name);
  object->selfValue.set(selfKind, object);
}

// The value lives in external when one is given: createScript passes the script's sceneValue for
// "#scene", so that variable reads the scene directly. Otherwise the value comes fresh from the
// context's pool.
HoVariable *newVariable(HoScriptContext *context, const char *name, HoValue *external) {
  HoVariable *variable = context->newVariable();
  variable->name = name;
  variable->value = external ? external : context->newValue();
  variable->serialise = 1;
  return variable;
}

// "name_07" -> 7: the index a name ending in "_" and two digits stands for, or -1.
int32_t aliasIndex(const char *name, size_t length) {
  // At least one byte must come before the three-byte suffix, so "_07" alone gives -1 while "x_07"
  // gives 0 * 10 + 7 = 7. A single digit, as in "x_7", also gives -1.
  if (length <= 3) return -1;
  const char *tail = name + length - 3;
  if (tail[0] != '_' || tail[1] < '0' || tail[1] > '9' || tail[2] < '0' || tail[2] > '9') return -1;
  return (tail[1] - '0') * 10 + (tail[2] - '0');
}

// Places value at index of list, growing it as needed.
void placeInList(HoValueList *list, int32_t index, HoValue *value) {
  // Each slot holds a value pointer, so an entry that is already present is replaced by the
  // element variable's own storage.
  if (index < list->count()) {
    list->begin()[index] = value;
  } else {
    list->insertAt(index, value);
  }
}

HoVariable *findInList(HoScriptContext *context, HoVariableList &list, const char *name,
                       HoValue *external, bool alias) {
  // An existing name is returned as it is: external is ignored for it, and no alias is set up
  // again.
  if (HoVariable *found = list.find(name)) return found;
  HoVariable *variable = newVariable(context, name, external);
  list.append(variable);
  if (!alias) return variable;
  size_t length = std::strlen(name);
  int32_t index = aliasIndex(name, length);
  if (index < 0) return variable;
  // The list variable is the name without its last three bytes, so "coin_03" makes "coin". The
  // call recurses with alias on, so "a_01_02" becomes entry 2 of "a_01", which is itself entry 1
  // of "a".
  const char *listName = context->intern(name, length - 3);
  HoVariable *owner = findInList(context, list, listName, nullptr, true);
  // A list variable that does not already hold a list has its value replaced by a new empty list.
  // One that holds a list keeps it and gains the entry.
  if (owner->value->kind != kValueList) owner->value->set(kValueList, context->newList());
  // The list shares the variable's HoValue and holds no copy, so writing "coin_03" is seen as
  // entry 3 of "coin" and the other way round.
  placeInList(owner->value->list, index, variable->value);
  return variable;
}

}  // namespace

HoScript *createScript(HoScriptContext *context, HoScene *scene, const char *sceneName) {
  HoScript *script = context->newScript();
  script->context = context;
  script->scene = scene;
  // A null scene name is interned as empty text, so sceneName is never null.
  script->sceneName = context->intern(sceneName ? sceneName : "");
  script->sceneValue.set(kValueScene, scene);
  script->timers.setGrowStep(10);
  script->waits.setGrowStep(10);
  // Alias is off here, and the value is the script's own sceneValue, set just above to point at
  // scene.
  findInList(context, script->variables, context->intern("#scene"), &script->sceneValue, false);
  // Both handlers are created here even when the script never declares them, so these pointers are
  // not null; the declaration fills them in later.
  script->onEscape = findFunction(script, "on_escape");
  script->onDummyClick = findFunction(script, "on_dummy_click");
  return script;
}

HoFunction *findFunction(HoScript *script, const char *name) {
  HoScriptContext *context = script->context;
  const char *interned = context->intern(name);
  if (HoFunction *found = script->functions.find(interned)) return found;
  HoFunction *function = context->newFunction();
  nameObject(script, function, interned, kValueFunction);
  script->functions.append(function);
  return function;
}

HoTask *findTask(HoScript *script, const char *name) {
  HoScriptContext *context = script->context;
  const char *interned = context->intern(name);
  if (HoTask *found = script->tasks.find(interned)) return found;
  HoTask *task = context->newTask();
  nameObject(script, task, interned, kValueTask);
  // A new task starts as not completed, in state kTaskMentioned, until a declaration or the
  // run-time changes it.
  task->isCompletedValue.setNumber(0.0f);
  task->subTasks.setGrowStep(10);
  script->tasks.append(task);
  return task;
}

HoEvent *findEvent(HoScript *script, const char *name) {
  HoScriptContext *context = script->context;
  const char *interned = context->intern(name);
  if (HoEvent *found = script->events.find(interned)) return found;
  HoEvent *event = context->newEvent();
  nameObject(script, event, interned, kValueEvent);
  // A new event starts active.
  event->activeValue.setNumber(1.0f);
  script->events.append(event);
  return event;
}

HoVariable *findVariable(HoScript *script, const char *name, HoValue *external) {
  HoScriptContext *context = script->context;
  const char *interned = context->intern(name);
  HoVariableList *list = &script->variables;
  if (interned[0] == '%') {
    // With no local scope open, a "%" name finds nothing and creates nothing.
    if (!context->currentScope) return nullptr;
    list = &context->currentScope->variables;
  }
  return findInList(context, *list, interned, external, true);
}

HoVariable *findListVariable(HoScriptContext *context, HoVariableList &list, const char *name,
                             HoValue *external) {
  // The two-digit alias is off for objects' own lists, so a name such as "x_07" stays a plain
  // variable.
  return findInList(context, list, context->intern(name), external, false);
}
