// Interaction marks: clearing, the marking walk and the marks themselves.
#include "scene/pointer_marks.h"

#include "scene/element.h"
#include "scene/scene.h"
#include "script/command_host.h"
#include "script/script.h"
#include "script/script_context.h"
#include "script/task_runtime.h"

namespace {

// The cursor index that leaves the element with its kind's default cursor.
constexpr uint8_t kDefaultCursor = 255;

}  // namespace

void clearInteractionMarks(HoScene *scene) {
  for (HoElement *element : scene->elements) {
    element->inputLook = element->inputPick = element->inputUse = element->inputUseTarget = 0;
    element->inputMove = element->inputRotate = element->inputClick = 0;
    element->inputGoto = 0;
    element->pointerIndex = kDefaultCursor;
  }
}

void markSceneInteractions(HoScene *scene) {
  // Clearing first means only handlers enabled in this step's walk leave marks, and a scene
  // without a script ends with every element unmarked.
  clearInteractionMarks(scene);
  HoScript *script = scene->script;
  if (!script) return;
  HoRuntime &runtime = script->context->runtime;
  // The scan mode is switched only for the walk and restored after it, so whatever mode was set
  // before is back when this returns.
  HoScanMode previous = runtime.scan;
  runtime.scan = HoScanMode::kInteraction;
  walkDeclarations(script, &script->root);
  runtime.scan = previous;
}

void applyInteractionMark(HoElement *element, const HoInteractionMark &mark) {
  switch (mark.kind) {
    case HoInteraction::kLook: element->inputLook = 1; break;
    case HoInteraction::kPick: element->inputPick = 1; break;
    case HoInteraction::kGoto: element->inputGoto = 1; break;
    case HoInteraction::kClick: element->inputClick = 1; break;
    case HoInteraction::kRotate: element->inputRotate = 1; break;
    case HoInteraction::kMove:
      element->inputMove = 1;
      // The drag constraint and mode stay on the element after later clears, which reset only the
      // marks and the cursor index.
      element->dragConstraint = mark.constraint;
      element->dragMode = static_cast<uint8_t>(mark.dragMode);
      break;
    case HoInteraction::kUse:
      // The host adds the element to the item's use targets; the inventory's marking sets
      // the use-target mark every step.
      return;
  }
  // A negative cursor or 255 keeps the current index; for example, a handler giving 3 sets index
  // 3, and a later one giving -1 keeps it. A use mark never reaches here.
  if (mark.cursor >= 0 && mark.cursor != kDefaultCursor) element->pointerIndex = static_cast<uint8_t>(mark.cursor);
}

// Both use marks count, so an element that only accepts items still stops the scan at it.
bool hasInteractionMark(const HoElement *element) {
  return element->inputLook || element->inputPick || element->inputUse || element->inputUseTarget ||
         element->inputMove || element->inputRotate || element->inputClick || element->inputGoto;
}
