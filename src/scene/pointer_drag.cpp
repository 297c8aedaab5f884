// The drag step: a pressed element follows the pointer within its drag constraint while the
// button is held, and its move ends when the button comes up.
#include <cmath>

#include "scene/element.h"
#include "scene/hit_test.h"
#include "scene/pointer_events.h"
#include "scene/pointer_steps.h"
#include "scene/scene.h"
#include "script/functions.h"
#include "script/script.h"
#include "script/script_context.h"

namespace {

// How far, in pixels, the pointer must move from the press point on either axis to count as moved.
constexpr float kMoveThreshold = 10.0f;

enum HoDragMode : uint8_t { kDragWithin = 0, kDragSlider = 1, kDragReported = 2 };

void force(HoElement *element, float x, float y) {
  element->forcedPosition = 1;
  element->forcedX = x;
  element->forcedY = y;
}

float clamped(float value, float low, float high) {
  // Low is checked first, so if low is above high the result is low.
  if (value < low) return low;
  if (value > high) return high;
  return value;
}

// Mode 2: the script sees the target point in the element's variables "forced_x" and
// "forced_y", and its scene's "pre_process_move" may change the forced values at once.
void reportMove(HoElement *element, float x, float y) {
  // The forced values are set before the script call, so pre_process_move can read them and
  // overwrite them.
  force(element, x, y);
  HoScript *script = element->scene ? element->scene->script : nullptr;
  if (!script) return;
  HoScriptContext *context = script->context;
  findListVariable(context, element->variables, "forced_x")->value->setNumber(x);
  findListVariable(context, element->variables, "forced_y")->value->setNumber(y);
  if (HoFunction *function = declaredFunction(script, "pre_process_move")) {
    callFunctionWith(context, function, &element->selfValue);
  }
}

void moveWithin(HoElement *element, const HoElement *constraint, float tx, float ty) {
  switch (element->dragMode) {
    case kDragWithin:
      // In this mode the element moves only when the target point lies inside the constraint;
      // otherwise it stays at its last forced position.
      if (hitTestElement(constraint, tx, ty)) force(element, tx, ty);
      return;
    case kDragSlider: {
      // The edges come from the constraint's anchor. Example: absX 300, w 200 and anchorX 0.5 give
      // 200..400, so tx 450 becomes 400, and a parent at absX 100 makes the forced x 300. The y
      // position stays where it was.
      float left = constraint->absX.asNumber() - constraint->w.asNumber() * constraint->anchorX.asNumber();
      float right = constraint->absX.asNumber() + (1.0f - constraint->anchorX.asNumber()) * constraint->w.asNumber();
      float x = clamped(tx, left, right);
      if (element->parent) x -= element->parent->absX.asNumber();
      force(element, x, element->y.asNumber());
      return;
    }
    case kDragReported:
      reportMove(element, tx, ty);
      return;
    default:
      return;
  }
}

}  // namespace

void runDragStep(HoPointerState &pointer, const HoPointerStep &step) {
  HoElement *element = pointer.pressed;
  if (!element) return;
  pointer.pressSteps++;
  // moved is only ever set here and never cleared, so it stays 1 for the rest of the press.
  if (std::fabs(pointer.x - pointer.pressX) > kMoveThreshold || std::fabs(pointer.y - pointer.pressY) > kMoveThreshold) {
    pointer.moved = 1;
  }
  // On release, the element becomes endMoveTarget and the press ends; no move happens on that
  // step.
  if (!step.buttonDown) {
    pointer.endMoveTarget = element;
    pointer.pressed = nullptr;
    pointer.dragging = 0;
    return;
  }
  // dragStartTarget is set only on the first held step of a press.
  if (!pointer.dragging) {
    pointer.dragStartTarget = element;
    pointer.dragging = 1;
  }
  pointer.dragged = element;
  // Without a constraint, the element is recorded as dragged but never moved. The target point is
  // the pointer position plus the drag offset.
  if (element->dragConstraint) {
    moveWithin(element, element->dragConstraint, pointer.x + pointer.dragOffsetX, pointer.y + pointer.dragOffsetY);
  }
}
