// HoScript: one scene's script (its command tree, variables and named objects) and the
// look-ups that find or create what a script names.
#pragma once

#include <cstdint>

#include "core/ho_array.h"
#include "script/command.h"
#include "script/script_objects.h"
#include "script/value.h"
#include "script/variable.h"

class HoScriptContext;

struct HoScript {
  HoScriptContext *context = nullptr;  // the world-level owner of every pool
  HoScene *scene = nullptr;
  const char *sceneName = nullptr;  // the scene's full name (interned), for messages and printing
  HoValue sceneValue;               // kind 5; the storage of the variable "#scene"
  HoCommand *currentCommand = nullptr;
  HoBlock root;  // the commands read from the script's files; no local scope
  HoArray<HoDeferred> timers;
  HoArray<HoDeferred> waits;
  HoVariableList variables{50};
  HoNamedList<HoFunction> functions{50};
  HoNamedList<HoTask> tasks{50};
  HoNamedList<HoEvent> events{10};
  HoFunction *onEscape = nullptr;
  HoFunction *onDummyClick = nullptr;
};

// A new script for scene (which may be null in tests) whose full name is sceneName.
HoScript *createScript(HoScriptContext *context, HoScene *scene, const char *sceneName);

// The object of that name in the script, created when absent.
HoFunction *findFunction(HoScript *script, const char *name);
HoTask *findTask(HoScript *script, const char *name);
HoEvent *findEvent(HoScript *script, const char *name);

// The variable of that name, created when absent: "%" names live in the context's current
// local scope (none outside a B block gives null), every other name in the script's list.
// A new variable stores its value in external when given. A name ending in "_" and two
// digits is also entry D1 * 10 + D2 of the list variable named without those three bytes.
HoVariable *findVariable(HoScript *script, const char *name, HoValue *external = nullptr);
// The same in an explicit list (objects' own variables), without the two-digit alias.
HoVariable *findListVariable(HoScriptContext *context, HoVariableList &list, const char *name,
                             HoValue *external = nullptr);
