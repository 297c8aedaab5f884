// The script phases of one update step, applied by the world to every live script in turn,
// and the early run of a script's timers.
#pragma once

#include <cstdint>

struct HoScript;
class HoScriptContext;

// Before the phases: the busy flag from the previous step's counter, the global events
// "waiting" or "idle" and "always" set pending, and the counters cleared.
void beginStep(HoScriptContext *context);

// after and after_fx timers count down; the due ones run, the one collected last first.
void advanceTimers(HoScript *script);
// Delayed signals count down; pending events fire.
void advanceEvents(HoScript *script);
// Waits on events that fired run, the one collected last first.
void releaseWaits(HoScript *script);
// The dispatch walk over the script's root list.
void walkScript(HoScript *script);
// Events stop firing; tasks still completing are counted.
void endStep(HoScript *script);

// Runs every timer of the script at once, the one with least time left first, including
// timers those blocks start (a scene that is left). Waits stay.
void flushTimers(HoScript *script);

// The five phases in order, each over all of scripts before the next.
void runStepPhases(HoScript *const *scripts, int32_t count);
