// Timing and events: after, after_fx, signal, abort, wait, event.
#include "core/numbers.h"
#include "script/command_params.h"
#include "script/commands.h"
#include "script/script_context.h"

namespace {

// Steps of a delay in seconds; a negative delay is due at once, like 0.
int32_t delaySteps(HoScript *script, HoCommand *command, int32_t position) {
  int32_t steps = secondsToSteps(numberOr(script, command, position, 0.0f));
  return steps > 0 ? steps : 0;
}

void schedule(HoScript *script, HoCommand *command, HoBlocking blocking) {
  if (blocking == HoBlocking::kBlocking) script->context->runtime.busyCounter++;
  HoDeferred *timer = makeDeferred(script, command, 1, blocking);
  if (!timer) return;
  timer->countdown = delaySteps(script, command, 0);
  script->timers.append(timer);
}

void after(HoScript *script, HoCommand *command) { schedule(script, command, HoBlocking::kBlocking); }
void afterFx(HoScript *script, HoCommand *command) { schedule(script, command, HoBlocking::kNonBlocking); }

// Pending now (it fires in the next countdown phase), or after p1 seconds.
void signalEvent(HoScript *script, HoCommand *command) {
  HoEvent *event = eventParameter(script, command, 0);
  if (!event) return;
  int32_t steps = delaySteps(script, command, 1);
  if (steps == 0) {
    event->pending = 1;
  } else {
    event->countdown = steps;
  }
}

void abortSignal(HoScript *script, HoCommand *command) {
  if (HoEvent *event = eventParameter(script, command, 0)) event->countdown = 0;
}

void waitFor(HoScript *script, HoCommand *command) {
  HoEvent *event = eventParameter(script, command, 0);
  if (!event) return;
  event->waited = 1;
  HoDeferred *waiting = makeDeferred(script, command, 1, HoBlocking::kBlocking);
  if (!waiting) return;
  waiting->event = event;
  script->waits.append(waiting);
}

// The element fires the event at animation frame round(p2 × 100); no frame detaches it.
void attachEvent(HoScript *script, HoCommand *command) {
  HoEvent *event = eventParameter(script, command, 0);
  HoElement *element = elementParameter(script, command, 1);
  if (!event || !element) return;
  int32_t frame = secondsToSteps(numberOr(script, command, 2, -1.0f));
  script->context->runtime.host()->attachFrameEvent(element, event, frame < 0 ? -1 : frame);
}

}  // namespace

void installTimingCommands() {
  setCommandHandler("after", &after);
  setCommandHandler("after_fx", &afterFx);
  setCommandHandler("signal", &signalEvent);
  setCommandHandler("abort", &abortSignal);
  setCommandHandler("wait", &waitFor);
  setCommandHandler("event", &attachEvent);
}
