// HoTask, HoFunction and HoEvent: the named run-time objects of a script.
#pragma once

#include <cstdint>

#include "core/ho_array.h"
#include "script/value.h"
#include "script/variable.h"

struct HoScript;
struct HoCommand;
struct HoDeferred;  // a deferred block (after, wait, animation and fade actions)

// An engine operation standing in for a script body; it reads the calling command itself.
using HoNative = void (*)(HoScript *script, HoCommand *command);

enum HoTaskState : int32_t {
  kTaskMentioned = 0,
  kTaskDisabled = 1,
  kTaskEnabled = 2,
  kTaskRunning = 3,
  kTaskCompleting = 4,
  kTaskFinished = 5,
};

struct HoTask {
  HoScript *script = nullptr;
  const char *name = nullptr;  // interned; null for the sub-tasks of a list binding
  HoValue nameValue;
  HoValue selfValue;
  HoElement *element = nullptr;
  HoValue elementValue;  // property "element"
  uint8_t isTask = 0;
  uint8_t hasOnCompleted = 0;
  int32_t state = kTaskMentioned;
  HoValue isCompletedValue;
  HoArray<HoTask> subTasks;
  HoCommand *declaration = nullptr;
  HoArray<HoDeferred> pending;
  HoVariableList variables{10};
};

struct HoFunction {
  HoScript *script = nullptr;
  const char *name = nullptr;
  HoValue nameValue;
  HoValue selfValue;
  HoTask *ownerTask = nullptr;
  HoCommand *declaration = nullptr;
  HoValue isDefinedValue;  // empty until a fun command declares it, then 1
  HoNative native = nullptr;
  HoScript *nativeScript = nullptr;
  HoVariableList variables{10};
  // The body's formal-parameter variables, found once per declaration by the run-time.
  HoCommand *formalsOf = nullptr;
  HoVariable *formals[8] = {};
};

struct HoEvent {
  HoScript *script = nullptr;
  const char *name = nullptr;
  HoValue nameValue;
  HoValue selfValue;
  uint8_t fired = 0;
  uint8_t pending = 0;
  uint8_t waited = 0;
  int32_t countdown = 0;
  HoValue activeValue;  // 1 when created
  HoVariableList variables{10};
};
