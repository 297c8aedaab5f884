// The handlers the dispatch walk calls: on, on_completed and the element and task handlers.
// In the normal walk each runs its block when pointer input reported its trigger for the
// current task's element; the scans ask them instead what the element offers.
#include <string>

#include "script/command_params.h"
#include "script/commands.h"
#include "script/format.h"
#include "script/functions.h"
#include "script/script_context.h"
#include "script/task_runtime.h"

namespace {

// Passed to roundedOr as the fallback for the cursor parameter of on_look, on_pick, on_click,
// on_move and on_use.
constexpr int32_t kDefaultCursor = -1;
// Only on_goto uses this fallback, and only in the interaction scan.
constexpr int32_t kDefaultGotoCursor = 255;

HoRuntime &runtimeOf(HoScript *script) { return script->context->runtime; }

// The current task's element; null when there is no task or it acts for no element.
HoElement *taskElement(HoScript *script) {
  HoTask *task = script->context->currentTask;
  return task ? task->element : nullptr;
}

// Interaction scan: marks the element when it is shown or pro_active.
void mark(HoScript *script, HoElement *element, const HoInteractionMark &interaction) {
  HoCommandHost *host = runtimeOf(script).host();
  if (host->offersInteraction(element)) host->markInteraction(element, interaction);
}

// Builds the mark that a pointer handler leaves in the interaction scan: the handler's kind plus
// the cursor rounded from parameter 0, or fallback when roundedOr supplies it.
HoInteractionMark cursorMark(HoScript *script, HoCommand *command, HoInteraction kind, int32_t fallback) {
  HoInteractionMark interaction;
  interaction.kind = kind;
  interaction.cursor = roundedOr(script, command, 0, fallback);
  return interaction;
}

// on_look, on_pick, on_click: the block at position 1 with the task in state 3.
void pointerHandler(HoScript *script, HoCommand *command, HoElement *HoPointerReport::*trigger,
                    HoInteraction kind) {
  // A task that acts for no element ignores all three scan modes.
  HoElement *element = taskElement(script);
  if (!element) return;
  HoRuntime &runtime = runtimeOf(script);
  // The scan mode picks the role. The interaction scan marks the element with the cursor from
  // parameter 0. The hint scan offers the current task as a candidate. Only the normal walk runs
  // the block, and only when the pointer report names this element in this handler's own trigger
  // field.
  switch (runtime.scan) {
    case HoScanMode::kInteraction: return mark(script, element, cursorMark(script, command, kind, kDefaultCursor));
    case HoScanMode::kHint: return runtime.host()->hintCandidate(script, command, script->context->currentTask);
    case HoScanMode::kNone:
      if (runtime.pointer.*trigger == element) runTaskHandler(script, command, 1);
      return;
  }
}

void onLook(HoScript *script, HoCommand *command) {
  pointerHandler(script, command, &HoPointerReport::looked, HoInteraction::kLook);
}
void onPick(HoScript *script, HoCommand *command) {
  pointerHandler(script, command, &HoPointerReport::picked, HoInteraction::kPick);
}
void onClick(HoScript *script, HoCommand *command) {
  pointerHandler(script, command, &HoPointerReport::clicked, HoInteraction::kClick);
}

// Handlers without state handling or scan role: their block at position when triggered.
template <HoElement *HoPointerReport::*trigger, int32_t position>
void plainHandler(HoScript *script, HoCommand *command) {
  // The element comes first so that its absence and a running scan both end the call before the
  // trigger is compared.
  HoElement *element = taskElement(script);
  HoRuntime &runtime = runtimeOf(script);
  // All three must hold: an element, the normal walk, and the trigger naming it. In either scan
  // these handlers neither mark nor offer hints.
  if (!element || runtime.scan != HoScanMode::kNone || runtime.pointer.*trigger != element) return;
  // Unlike the pointer handlers, this calls runBlockAt directly rather than runTaskHandler.
  runBlockAt(script, command, position, HoLocals::kFresh);
}

void onRotate(HoScript *script, HoCommand *command) {
  HoElement *element = taskElement(script);
  if (!element) return;
  HoRuntime &runtime = runtimeOf(script);
  // The mark carries only the kind kRotate, with no cursor. The hint scan does nothing for
  // on_rotate.
  if (runtime.scan == HoScanMode::kInteraction) {
    HoInteractionMark interaction;
    interaction.kind = HoInteraction::kRotate;
    return mark(script, element, interaction);
  }
  // A rotate report for this element runs block 0 through runTaskHandler.
  if (runtime.scan == HoScanMode::kNone && runtime.pointer.rotated == element) runTaskHandler(script, command, 0);
}

void onMove(HoScript *script, HoCommand *command) {
  HoElement *element = taskElement(script);
  if (!element) return;
  HoRuntime &runtime = runtimeOf(script);
  if (runtime.scan == HoScanMode::kInteraction) {
    HoInteractionMark interaction;
    interaction.kind = HoInteraction::kMove;
    // Parameters 0 to 2 give the drag's constraint element, its drag mode (0 as fallback) and the
    // cursor. The block itself sits at position 3.
    interaction.constraint = elementParameter(script, command, 0);
    interaction.dragMode = roundedOr(script, command, 1, 0);
    interaction.cursor = roundedOr(script, command, 2, kDefaultCursor);
    return mark(script, element, interaction);
  }
  // This reacts to the dragged report only. Starting and ending a drag belong to on_start_move and
  // on_end_move.
  if (runtime.scan == HoScanMode::kNone && runtime.pointer.dragged == element) {
    runBlockAt(script, command, 3, HoLocals::kFresh);
  }
}

void onGoto(HoScript *script, HoCommand *command) {
  HoElement *element = taskElement(script);
  if (!element) return;
  HoRuntime &runtime = runtimeOf(script);
  // These are the same roles as pointerHandler, but with 255 as the cursor fallback and runBlockAt
  // at position 1 in place of runTaskHandler.
  switch (runtime.scan) {
    case HoScanMode::kInteraction:
      return mark(script, element, cursorMark(script, command, HoInteraction::kGoto, kDefaultGotoCursor));
    case HoScanMode::kHint: return runtime.host()->hintCandidate(script, command, script->context->currentTask);
    case HoScanMode::kNone:
      if (runtime.pointer.gotoTarget == element) runBlockAt(script, command, 1, HoLocals::kFresh);
      return;
  }
}

void onDummyUse(HoScript *script, HoCommand *command) {
  HoElement *element = taskElement(script);
  HoRuntime &runtime = runtimeOf(script);
  // This takes no part in either scan.
  if (!element || runtime.scan != HoScanMode::kNone) return;
  // It runs only while no item is in hand, so a use with an item never reaches this block.
  if (runtime.pointer.dummyUseTarget == element && !runtime.pointer.itemInHand) {
    runBlockAt(script, command, 0, HoLocals::kFresh);
  }
}

void onHint(HoScript *script, HoCommand *command) {
  HoRuntime &runtime = runtimeOf(script);
  // This acts only in the hint scan and needs no element, so a task without one can still be
  // offered.
  if (runtime.scan == HoScanMode::kHint) runtime.host()->hintCandidate(script, command, script->context->currentTask);
}

// The name of the task's scene's parent (or of the scene), and of the task, for the key of
// a dummy use.
std::string dummyUseKey(HoScript *script, HoTask *task) {
  HoScriptHost *host = script->context->host();
  // A task without a script gives no scene, and the scene part of the key is then empty.
  HoScene *scene = task->script ? task->script->scene : nullptr;
  const HoValue *parent = scene ? host->sceneProperty(scene, "parent_scene", HoCreate::kNo) : nullptr;
  // The parent is used only when parent_scene holds a scene value. Otherwise the task's own scene
  // names the key.
  if (parent && parent->kind == kValueScene && parent->scene) scene = parent->scene;
  const char *sceneName = scene ? host->sceneName(scene) : nullptr;
  const char *taskName = task->name;
  // An unnamed task borrows the name of the task given in parameter 0 of its declaration.
  if (!taskName && task->declaration && task->declaration->parameters[0].kind == kValueTask) {
    taskName = task->declaration->parameters[0].task->name;
  }
  // For example, scene "hall" and task "door" give "hall_dummy_use_door".
  std::string key = formatText("%s_dummy_use_%s", {sceneName ? sceneName : "", taskName ? taskName : ""});
  // When localText has no entry for that key, every dummy use shares the generic key.
  if (!runtimeOf(script).host()->localText(key.c_str())) key = "msg_dummy_use";
  return key;
}

void dummyUse(HoScript *script, HoTask *task) {
  HoScriptContext *context = script->context;
  // Without an on_generic_dummy_use function in the global script, a dummy use does nothing.
  if (HoFunction *hook = findHook(context, "on_generic_dummy_use")) {
    HoValue key;
    // The key is interned before it is stored, because dummyUseKey returns a temporary
    // std::string.
    key.setText(context->intern(dummyUseKey(script, task).c_str()));
    callFunctionWith(context, hook, &key);
  }
}

void onUse(HoScript *script, HoCommand *command) {
  HoElement *element = taskElement(script);
  if (!element) return;
  HoRuntime &runtime = runtimeOf(script);
  HoTask *task = script->context->currentTask;
  // Parameter 0 is the item this element accepts. It may be null, and then no use can match.
  HoInventoryItem *item = itemParameter(script, command, 0);
  // In the interaction scan, the mark records which item the element takes and has no cursor.
  if (runtime.scan == HoScanMode::kInteraction) {
    HoInteractionMark interaction;
    interaction.kind = HoInteraction::kUse;
    interaction.item = item;
    return mark(script, element, interaction);
  }
  if (runtime.scan == HoScanMode::kHint) return runtime.host()->hintCandidate(script, command, task);
  HoPointerReport &pointer = runtime.pointer;
  // Whenever the element is under the held item or is the use target, parameter 1 sets its cursor,
  // before any of the branches below.
  if (element == pointer.underItem || element == pointer.usedOn) {
    runtime.host()->setElementCursor(element, roundedOr(script, command, 1, kDefaultCursor));
  }
  // A real use matches only when the element is the used-on target and parameter 0 names the used
  // item. Setting useHandled keeps later on_use handlers in the same walk from falling back to the
  // dummy use, and then block 2 runs.
  if (element == pointer.usedOn && item && pointer.usedItem == item) {
    pointer.useHandled = true;
    runTaskHandler(script, command, 2);
  } else if (!pointer.itemInHand && element == pointer.dummyUseTarget && !pointer.useHandled) {
    // One answer per try, however many items the element takes.
    pointer.useHandled = true;
    dummyUse(script, task);
  } else if (element == pointer.underItem) {
    // When nothing matched and the element lies under the held item, only itemUsable is set. No
    // block runs.
    pointer.itemUsable = true;
  }
}

// Runs in every walk of a step in which its event fired, while the event is active.
void on(HoScript *script, HoCommand *command) {
  HoEvent *event = eventParameter(script, command, 0);
  // Both tests must pass: the event fired and its active value is above 0. A null event never
  // runs. No scan check is made, so a scan walk runs the block as well.
  if (event && event->fired && event->activeValue.asInteger() > 0) runBlockAt(script, command, 1, HoLocals::kFresh);
}

// Once the current task is completed and nothing it started is pending: state 5, then the block.
void onCompleted(HoScript *script, HoCommand *command) {
  HoTask *task = script->context->currentTask;
  if (runtimeOf(script).scan != HoScanMode::kNone || !task) return;
  // The state changes before the block runs. A later walk therefore no longer finds
  // kTaskCompleting, and the block runs once per completion.
  if (task->state != kTaskCompleting || task->pending.count() != 0) return;
  task->state = kTaskFinished;
  runBlockAt(script, command, 0, HoLocals::kFresh);
}

}  // namespace

// Each handler is registered under the command name scripts use. on_start_move, on_end_move,
// on_hover, on_hovering and on_mouse_out share plainHandler; each instance is bound to its own
// pointer-report field and runs block 0.
void installHandlerCommands() {
  setCommandHandler("on", &on);
  setCommandHandler("on_completed", &onCompleted);
  setCommandHandler("on_hint", &onHint);
  setCommandHandler("on_look", &onLook);
  setCommandHandler("on_pick", &onPick);
  setCommandHandler("on_use", &onUse);
  setCommandHandler("on_dummy_use", &onDummyUse);
  setCommandHandler("on_goto", &onGoto);
  setCommandHandler("on_start_move", &plainHandler<&HoPointerReport::dragStarted, 0>);
  setCommandHandler("on_move", &onMove);
  setCommandHandler("on_end_move", &plainHandler<&HoPointerReport::dragEnded, 0>);
  setCommandHandler("on_rotate", &onRotate);
  setCommandHandler("on_click", &onClick);
  setCommandHandler("on_hover", &plainHandler<&HoPointerReport::hoverEntered, 0>);
  setCommandHandler("on_hovering", &plainHandler<&HoPointerReport::hovering, 0>);
  setCommandHandler("on_mouse_out", &plainHandler<&HoPointerReport::hoverLeft, 0>);
}
