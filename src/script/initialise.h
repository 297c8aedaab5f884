// The initialise pass and the run-time's bindings in the global script.
#pragma once

struct HoScript;
class HoScriptContext;

// Runs every init block of the script once, in order: those at script level, and those of
// each task or action block with that task (or each of its sub-tasks) current.
void initialiseScript(HoScript *script);

// Binds "#@" and "#$" to the run-time's current task and element, "##show_hint", and the
// global events "waiting", "idle" and "always"; before the scripts are compiled.
void bindRuntimeGlobals(HoScriptContext *context);
