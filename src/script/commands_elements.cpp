// Element commands: parameter 0 must be an element (else nothing happens, except that the
// animation and fade commands then run their block at once); each marks the element as
// changed by a script and hands the effect to the host.
#include "core/numbers.h"
#include "script/command_params.h"
#include "script/commands.h"
#include "script/script_context.h"
#include "script/task_runtime.h"

namespace {

// The element of parameter 0, marked as changed; null when there is none.
HoElement *changedElement(HoScript *script, HoCommand *command) {
  // Every element command calls this first, so the element is marked changed even when a later
  // parameter makes the command do nothing, as in set_image without a source.
  HoElement *element = elementParameter(script, command, 0);
  if (element) script->context->host()->markElementChanged(element);
  return element;
}

// Effects go to the runtime's host, while marking goes through the context's host.
HoCommandHost *hostOf(HoScript *script) { return script->context->runtime.host(); }

void show(HoScript *script, HoCommand *command) {
  if (HoElement *element = changedElement(script, command)) hostOf(script)->showElement(element);
}

void hide(HoScript *script, HoCommand *command) {
  if (HoElement *element = changedElement(script, command)) hostOf(script)->hideElement(element);
}

void move(HoScript *script, HoCommand *command) {
  if (HoElement *element = changedElement(script, command)) {
    // Missing coordinates default to 0.
    hostOf(script)->moveElement(element, numberOr(script, command, 1, 0.0f), numberOr(script, command, 2, 0.0f));
  }
}

void setZ(HoScript *script, HoCommand *command) {
  if (HoElement *element = changedElement(script, command)) {
    hostOf(script)->setElementZ(element, numberOr(script, command, 1, 0.0f));
  }
}

void rotate(HoScript *script, HoCommand *command) {
  if (HoElement *element = changedElement(script, command)) {
    hostOf(script)->rotateElement(element, numberOr(script, command, 1, 0.0f));
  }
}

void blend(HoScript *script, HoCommand *command) {
  if (HoElement *element = changedElement(script, command)) {
    // The blend value defaults to 1 when parameter 1 is absent.
    hostOf(script)->blendElement(element, numberOr(script, command, 1, 1.0f));
  }
}

void setImage(HoScript *script, HoCommand *command) {
  HoElement *element = changedElement(script, command);
  HoElement *source = elementParameter(script, command, 1);
  if (element && source) hostOf(script)->setElementImage(element, source);
}

void setTooltip(HoScript *script, HoCommand *command) {
  if (HoElement *element = changedElement(script, command)) {
    const char *key = textParameter(script, command, 1);
    // A missing key becomes the interned empty text rather than null.
    hostOf(script)->setElementTooltip(element, key ? key : script->context->intern(""));
  }
}

void setParent(HoScript *script, HoCommand *command) {
  if (HoElement *element = changedElement(script, command)) {
    // The parent is null when parameter 1 is not an element, and it is passed to the host as is.
    hostOf(script)->setElementParent(element, elementParameter(script, command, 1));
  }
}

void setInputText(HoScript *script, HoCommand *command) {
  if (HoElement *element = changedElement(script, command)) {
    // The text joins parameters 1 through the last one in the command's spec.
    hostOf(script)->setElementInputText(element, joinedText(script, command, 1, command->spec->parameterCount - 1));
  }
}

// Runs the block at position now: the command has no element, or nothing took its action.
void runNow(HoScript *script, HoCommand *command, int32_t position, HoDeferred *action) {
  // With an action, the deferred action runs; otherwise the block at position runs directly with
  // fresh locals.
  if (action) {
    runDeferred(script->context, action);
  } else {
    runBlockAt(script, command, position, HoLocals::kFresh);
  }
}

void startAnimation(HoScript *script, HoCommand *command, HoBlocking blocking) {
  HoElement *element = changedElement(script, command);
  // Without an element, the block at position 4 runs at once, so the script continues as if the
  // animation had ended.
  if (!element) return runNow(script, command, 4, nullptr);
  float first = numberOr(script, command, 1, 0.0f);
  // Parameters 1 and 2 are scaled by -100 and rounded; parameter 2 defaults to parameter 1.
  // Example: animate e 0.5 gives start and end of -50.
  int32_t start = roundToInteger(-100.0 * first);
  int32_t end = roundToInteger(-100.0 * numberOr(script, command, 2, first));
  float speed = numberOr(script, command, 3, 1.0f);
  bool nonBlocking = blocking == HoBlocking::kNonBlocking;
  // A blocking animation raises the busy counter only when the scaled start is negative: p1 0.5
  // (start -50) counts, while p1 0 or -1 does not.
  if (!nonBlocking && start < 0) script->context->runtime.busyCounter++;
  HoDeferred *action = makeDeferred(script, command, 4, blocking);
  // When the host refuses the action, it runs here so its block still runs. When makeDeferred gave
  // null and the host refused, no block runs.
  if (!hostOf(script)->animateElement(element, start, end, speed, action, nonBlocking) && action) {
    runNow(script, command, 4, action);
  }
}

void animate(HoScript *script, HoCommand *command) { startAnimation(script, command, HoBlocking::kBlocking); }
void animateFx(HoScript *script, HoCommand *command) { startAnimation(script, command, HoBlocking::kNonBlocking); }

void waitForAnimation(HoScript *script, HoCommand *command, HoBlocking blocking) {
  HoElement *element = changedElement(script, command);
  // Unlike animate and fade, a missing element means the block at position 1 never runs.
  if (!element) return;
  bool nonBlocking = blocking == HoBlocking::kNonBlocking;
  // Blocking waits always raise the busy counter, with no condition on the parameters as in
  // animate.
  if (!nonBlocking) script->context->runtime.busyCounter++;
  HoDeferred *action = makeDeferred(script, command, 1, blocking);
  if (!hostOf(script)->afterAnimate(element, action, nonBlocking) && action) runNow(script, command, 1, action);
}

void afterAnimate(HoScript *script, HoCommand *command) { waitForAnimation(script, command, HoBlocking::kBlocking); }
void afterAnimateFx(HoScript *script, HoCommand *command) {
  waitForAnimation(script, command, HoBlocking::kNonBlocking);
}

void fade(HoScript *script, HoCommand *command, bool fadeIn, HoBlocking blocking) {
  HoElement *element = changedElement(script, command);
  if (!element) return runNow(script, command, 2, nullptr);
  bool nonBlocking = blocking == HoBlocking::kNonBlocking;
  if (!nonBlocking) script->context->runtime.busyCounter++;
  // Parameter 1 is the fade length in seconds, converted to steps; it defaults to 0.
  int32_t steps = secondsToSteps(numberOr(script, command, 1, 0.0f));
  HoDeferred *action = makeDeferred(script, command, 2, blocking);
  if (!hostOf(script)->fadeElement(element, fadeIn, steps, action, nonBlocking) && action) {
    runNow(script, command, 2, action);
  }
}

void fadein(HoScript *script, HoCommand *command) { fade(script, command, true, HoBlocking::kBlocking); }
void fadeinFx(HoScript *script, HoCommand *command) { fade(script, command, true, HoBlocking::kNonBlocking); }
void fadeout(HoScript *script, HoCommand *command) { fade(script, command, false, HoBlocking::kBlocking); }
void fadeoutFx(HoScript *script, HoCommand *command) { fade(script, command, false, HoBlocking::kNonBlocking); }

// The running emitter fades out at 1 / round(p2 × 100) per step (p2 defaults to 50); a new
// one of the second element's particle system is attached.
void particles(HoScript *script, HoCommand *command) {
  HoElement *element = changedElement(script, command);
  if (!element) return;
  int32_t steps = secondsToSteps(numberOr(script, command, 2, 50.0f));
  // A step count of zero or less gives a rate of 0 instead of dividing by zero.
  float rate = steps > 0 ? 1.0f / static_cast<float>(steps) : 0.0f;
  // The particle source is null when parameter 1 is not an element; the host receives it as is.
  hostOf(script)->setParticles(element, elementParameter(script, command, 1), rate);
}

void emit(HoScript *script, HoCommand *command) {
  HoElement *element = changedElement(script, command);
  HoElement *at = elementParameter(script, command, 1);
  // The first element is already marked changed even when the position element is missing and
  // nothing is emitted.
  if (!element || !at) return;
  hostOf(script)->emitParticles(element, at, numberOr(script, command, 2, 0.0f), numberOr(script, command, 3, 0.0f),
                                script->scene);
}

void preEmit(HoScript *script, HoCommand *command) {
  if (HoElement *element = changedElement(script, command)) hostOf(script)->preEmit(element);
}

void hoverSound(HoScript *script, HoCommand *command) {
  if (HoElement *element = changedElement(script, command)) {
    // The sound may be null, and the volume defaults to 1.
    hostOf(script)->setHoverSound(element, soundParameter(script, command, 1), numberOr(script, command, 2, 1.0f));
  }
}

}  // namespace

void installElementCommands() {
  setCommandHandler("show", &show);
  setCommandHandler("hide", &hide);
  setCommandHandler("move", &move);
  setCommandHandler("set_z", &setZ);
  setCommandHandler("rotate", &rotate);
  setCommandHandler("blend", &blend);
  setCommandHandler("set_image", &setImage);
  setCommandHandler("set_tooltip", &setTooltip);
  setCommandHandler("set_parent", &setParent);
  setCommandHandler("set_input_text", &setInputText);
  setCommandHandler("animate", &animate);
  setCommandHandler("animate_fx", &animateFx);
  setCommandHandler("after_animate", &afterAnimate);
  setCommandHandler("after_animate_fx", &afterAnimateFx);
  setCommandHandler("fadein", &fadein);
  setCommandHandler("fadein_fx", &fadeinFx);
  setCommandHandler("fadeout", &fadeout);
  setCommandHandler("fadeout_fx", &fadeoutFx);
  setCommandHandler("particles", &particles);
  setCommandHandler("emit", &emit);
  setCommandHandler("pre_emit", &preEmit);
  setCommandHandler("hover_sound", &hoverSound);
}
