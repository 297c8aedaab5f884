// HoDeferred: a block kept to run later (after, wait, animation and fade actions) with the
// task and the local values that were current when it was made.
#pragma once

#include <cstdint>
#include <vector>

#include "script/value.h"

struct HoScript;
struct HoCommand;
struct HoBlock;
struct HoScope;
struct HoTask;
struct HoEvent;
class HoScriptContext;

enum class HoBlocking : uint8_t { kBlocking, kNonBlocking };

struct HoDeferred {
  HoScript *script = nullptr;
  HoCommand *command = nullptr;  // the command that made it
  HoBlock *block = nullptr;
  HoTask *owner = nullptr;       // current when it was made; its completion waits for this
  HoScope *scope = nullptr;      // the local scope current when it was made
  std::vector<HoValue> saved;    // that scope's values at that moment
  int32_t countdown = 0;         // steps left (after, after_fx)
  HoEvent *event = nullptr;      // the event waited for (wait)
  uint8_t fx = 0;                // made by an _fx command: not busy, not holding the task
};

// A deferred block for the block at position of command, or null when that slot holds no
// block, or holds an empty one while no task is current. Unless fx, it joins the current
// task's pending list.
HoDeferred *makeDeferred(HoScript *script, HoCommand *command, int32_t position, HoBlocking blocking);
// Runs it with its task and saved locals current, then takes it off its task's pending list
// and frees it.
void runDeferred(HoScriptContext *context, HoDeferred *deferred);
// Frees it without running (a replaced animation or fade action).
void discardDeferred(HoScriptContext *context, HoDeferred *deferred);
