// The input pass: targets cleared, the pointer read, clicks and escape taken from the window,
// then dragging, over-clicking and the scene input of the top scene, the layers above the
// HUD and the HUD; last, the hover changes.
#include "scene/pointer_input.h"

#include "core/numbers.h"
#include "scene/element.h"
#include "scene/pointer_events.h"
#include "scene/pointer_steps.h"
#include "scene/scene.h"
#include "script/runtime.h"

namespace {

void clearStepTargets(HoPointerState &pointer) {
  pointer.previousHovered = pointer.hovered;
  pointer.look = pointer.pick = pointer.use = pointer.goTo = HoPointerTarget{};
  pointer.itemTarget = pointer.hiddenObjectTarget = pointer.dragHover = pointer.clickTarget = nullptr;
  pointer.rotateTarget = nullptr;
  pointer.hovered = pointer.hoverEnterTarget = pointer.mouseOutTarget = nullptr;
  pointer.dragStartTarget = pointer.endMoveTarget = pointer.dragged = nullptr;
  pointer.clicked = 0;
  pointer.missArmed = 0;
}

void readPointer(HoPointerState &pointer, const HoPointerStep &step) {
  pointer.mouseX = static_cast<int16_t>(step.mouseX);
  pointer.mouseY = static_cast<int16_t>(step.mouseY);
  pointer.x = pointer.mouseX;
  pointer.y = pointer.mouseY;
  if (step.pointerX) step.pointerX->setNumber(pointer.x);
  if (step.pointerY) step.pointerY->setNumber(pointer.y);
}

// The HUD and the inventory bar; true when they handled the pointer.
bool runHudInput(HoPointerState &pointer, const HoPointerStep &step) {
  // FIXME: the inventory bar's pointer handling (hovered and pressable items, taking and
  // putting back, the scroll arrows) comes first once the inventory exists.
  return step.hud && runSceneInput(pointer, step, step.hud);
}

void noteHoverChanges(HoPointerState &pointer) {
  if (pointer.hovered && pointer.hovered != pointer.previousHovered) pointer.hoverEnterTarget = pointer.hovered;
  if (pointer.previousHovered && pointer.previousHovered != pointer.hovered) {
    pointer.mouseOutTarget = pointer.previousHovered;
  }
}

// Escape and the scenes' own input, unless the world is busy.
void runScenes(HoPointerState &pointer, const HoPointerStep &step, bool busy) {
  HoScene *top = step.topScene;
  if (busy) {
    if (pointer.clicked) callSceneFunction(top, step.gameScene, HoSceneFunction::kDummyClick);
    return;
  }
  if (pointer.escapeRequested) {
    pointer.escapeRequested = 0;
    // FIXME: a held hidden-object element is dropped here once hidden-object mode exists.
    callSceneFunction(top, step.gameScene, HoSceneFunction::kEscape);
  }
  if (!top) return;
  // Layers 2 and 3 are drawn over the HUD and take the pointer before it.
  int32_t layer = sceneLayer(top);
  if (layer > 1 && runSceneInput(pointer, step, top)) return;
  bool hudHidden = sceneFlag(step.currentScene ? step.currentScene->noHudValue : nullptr) ||
                   sceneFlag(top->noInventoryValue);
  if (!hudHidden && runHudInput(pointer, step)) return;
  if (layer < 2) runSceneInput(pointer, step, top);
}

}  // namespace

int32_t sceneLayer(const HoScene *scene) {
  const HoValue *value = scene ? scene->layerValue : nullptr;
  return value && value->kind == kValueNumber ? roundToInteger(value->number) : 0;
}

bool sceneFlag(const HoValue *value) { return value && value->kind == kValueNumber && value->number != 0.0f; }

void runInputPass(HoPointerState &pointer, const HoPointerStep &step) {
  clearStepTargets(pointer);
  readPointer(pointer, step);
  // FIXME: the inventory's pre-pass (a right click puts the held item back) runs here once
  // the inventory exists.
  if (pointer.clickRequested) {
    pointer.clickRequested = 0;
    pointer.clicked = 1;
    raiseSceneEvent(step.gameScene, "on_generic_click");
  }
  runDragStep(pointer, step);
  bool penalised = runOverClickStep(pointer, step);
  pointer.blocked = step.busy || penalised;
  runScenes(pointer, step, pointer.blocked);
  noteHoverChanges(pointer);
}

void reportPointerTargets(const HoPointerState &pointer, HoPointerReport &report) {
  report = HoPointerReport{};
  report.looked = pointer.look.click;
  report.picked = pointer.pick.click;
  report.clicked = pointer.clickTarget;
  report.gotoTarget = pointer.goTo.click;
  report.dragStarted = pointer.dragStartTarget;
  report.dragged = pointer.dragged;
  report.dragEnded = pointer.endMoveTarget;
  report.hoverEntered = pointer.hoverEnterTarget;
  report.hovering = pointer.hovered;
  report.hoverLeft = pointer.mouseOutTarget;
  report.rotated = pointer.rotateTarget;
  report.underItem = pointer.itemTarget;
  // FIXME: the item in hand, the element it was used on (the use target's click, or the item
  // target when the item check records a use) and the dummy-use target come from the
  // inventory once it exists; until then no item is ever used.
}

void runMissCheck(HoPointerState &pointer, const HoPointerStep &step) {
  (void)step;
  if (!pointer.missArmed) return;
  pointer.missArmed = 0;
  // FIXME: with nothing looked at, picked, used, clicked, dragged or hit by the item and no
  // hidden-object element held, a held inventory item gets its miss text ("%s_miss_%s" with
  // the element under the pointer when the table has it, else "%s_miss") handed to
  // "on_invalid_use" and goes back to the bar; a held hidden-object element is dropped. The
  // check is armed only while something is held, which needs the inventory and hidden-object
  // mode.
}

void releasePressed(HoPointerState &pointer) {
  pointer.pressed = nullptr;
  pointer.dragging = 0;
  pointer.dragged = nullptr;
}
