// Running command lists and blocks, the current task, handler blocks with the task state
// check, and the dispatch walk over a script's declarations.
#pragma once

#include <cstdint>

#include "core/ho_array.h"

struct HoScript;
struct HoCommand;
struct HoBlock;
struct HoScope;
struct HoTask;
class HoScriptContext;

// Whether a B block's local variables are emptied before it runs.
enum class HoLocals : uint8_t { kKeep, kFresh };

// Runs every command of list that has a handler, in order, as the script's current command.
void runList(HoScript *script, HoArray<HoCommand> &list);
// Runs the block held at a parameter position of command (nothing when it holds none); a B
// position makes the block's scope current for the run.
void runBlockAt(HoScript *script, HoCommand *command, int32_t position, HoLocals locals);
// Empties every local variable of scope.
void emptyScope(HoScope *scope);

// Makes task (or none) current, with "#@" and "#$" following it.
void setCurrentTask(HoScriptContext *context, HoTask *task);
// Completes task: state 4 and is_completed 1.
void completeTask(HoTask *task);
// Runs the handler block at position with the current task in state 3; a task left in state
// 3 is reported and completed, an action is re-armed (state 2).
void runTaskHandler(HoScript *script, HoCommand *command, int32_t position);

// The dispatch walk over a list of declarations (the script's root block, or a task's block):
// each handler decides whether its trigger happened in this step.
void walkDeclarations(HoScript *script, HoBlock *block);
