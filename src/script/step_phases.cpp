// The per-step phases: timers, event countdowns, waits, the walk and the end of the step.
#include "script/step_phases.h"

#include "script/script.h"
#include "script/script_context.h"
#include "script/task_runtime.h"

namespace {

// Runs the deferred blocks collected above base, the one collected last first.
void runCollected(HoScriptContext *context, size_t base) {
  // Only entries above base belong to this phase. Blocks pushed while these run land above base
  // too, so they also run before the loop ends, the newest first.
  std::vector<HoDeferred *> &collected = context->runtime.collected;
  while (collected.size() > base) {
    HoDeferred *deferred = collected.back();
    collected.pop_back();
    runDeferred(context, deferred);
  }
}

void setPending(HoEvent *event) {
  if (event) event->pending = 1;
}

}  // namespace

void beginStep(HoScriptContext *context) {
  HoRuntime &runtime = context->runtime;
  // busy comes from the count of the previous step: if two non-fx timers were counted then, busy
  // is true and the waiting event is marked pending; otherwise the idle event is.
  runtime.busy = runtime.busyCounter > 0;
  setPending(runtime.busy ? runtime.waiting : runtime.idle);
  setPending(runtime.always);
  // The counters are reset only after busy has been derived, so this step's phases count afresh.
  runtime.busyCounter = 0;
  runtime.completingTasks = 0;
  runtime.otherBusy = 0;
}

void advanceTimers(HoScript *script) {
  HoScriptContext *context = script->context;
  HoRuntime &runtime = context->runtime;
  size_t base = runtime.collected.size();
  HoArray<HoDeferred> &timers = script->timers;
  // Walking from the end lets removeAt(i) leave the entries not yet visited in place.
  for (int32_t i = timers.count() - 1; i >= 0; i--) {
    HoDeferred *timer = timers[i];
    // A timer with countdown 1 reaches 0 and runs this step. Timers with fx set never count toward
    // busy.
    if (--timer->countdown <= 0) {
      timers.removeAt(i);
      runtime.collected.push_back(timer);
    } else if (!timer->fx) {
      runtime.busyCounter++;
    }
  }
  // Collected timers run only after the scan, so timers a block adds do not disturb the loop
  // above.
  runCollected(context, base);
}

void advanceEvents(HoScript *script) {
  for (HoEvent *event : script->events.items()) {
    // A countdown that reaches 0 makes the event pending; a pending event is fired for this step
    // only.
    if (event->countdown > 0 && --event->countdown == 0) event->pending = 1;
    if (event->pending) {
      event->fired = 1;
      event->pending = 0;
      event->waited = 0;
    }
  }
}

void releaseWaits(HoScript *script) {
  HoScriptContext *context = script->context;
  HoRuntime &runtime = context->runtime;
  size_t base = runtime.collected.size();
  HoArray<HoDeferred> &waits = script->waits;
  for (int32_t i = waits.count() - 1; i >= 0; i--) {
    HoDeferred *wait = waits[i];
    // A wait with no event is never released here.
    if (wait->event && wait->event->fired) {
      waits.removeAt(i);
      runtime.collected.push_back(wait);
    }
  }
  runCollected(context, base);
}

void walkScript(HoScript *script) { walkDeclarations(script, &script->root); }

void endStep(HoScript *script) {
  // Clearing fired makes each firing last for exactly one step.
  for (HoEvent *event : script->events.items()) event->fired = 0;
  int32_t completing = 0;
  for (HoTask *task : script->tasks.items()) {
    if (task->state == kTaskCompleting) completing++;
  }
  script->context->runtime.completingTasks += completing;
}

void flushTimers(HoScript *script) {
  HoArray<HoDeferred> &timers = script->timers;
  while (timers.count() > 0) {
    int32_t best = timers.count() - 1;
    // The smallest countdown runs first. Comparing with a strict "<" keeps, among equal
    // countdowns, the one at the highest index.
    for (int32_t i = best - 1; i >= 0; i--) {
      if (timers[i]->countdown < timers[best]->countdown) best = i;
    }
    HoDeferred *timer = timers[best];
    timers.removeAt(best);
    runDeferred(script->context, timer);
  }
}

// Each phase finishes across all scripts before the next begins, so waits see events fired by any
// script in this step.
void runStepPhases(HoScript *const *scripts, int32_t count) {
  for (int32_t i = 0; i < count; i++) advanceTimers(scripts[i]);
  for (int32_t i = 0; i < count; i++) advanceEvents(scripts[i]);
  for (int32_t i = 0; i < count; i++) releaseWaits(scripts[i]);
  for (int32_t i = 0; i < count; i++) walkScript(scripts[i]);
  for (int32_t i = 0; i < count; i++) endStep(scripts[i]);
}
