// The input pass: targets cleared, the pointer read, clicks and escape taken from the window,
// then dragging, over-clicking and the scene input of the top scene: a dialog above the HUD
// alone, else the HUD with the inventory bar and then the scene; last, the hover changes.
#include "scene/pointer_input.h"

#include "core/numbers.h"
#include "scene/element.h"
#include "scene/pointer_events.h"
#include "scene/pointer_gameplay.h"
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
  pointer.placed = 0;
  pointer.usedOn = pointer.dummyUseTarget = pointer.underPointer = nullptr;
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
  if (step.gameplay && step.gameplay->barInput(pointer)) return true;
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
    if (step.gameplay && pointer.heldObject) step.gameplay->releaseHeldObject(pointer);
    callSceneFunction(top, step.gameScene, HoSceneFunction::kEscape);
  }
  if (!top) return;
  // Layers 2 and 3 are dialogs drawn over the HUD: they take the pointer alone, so that
  // nothing below answers where the dialog has nothing (the HUD's buttons included).
  int32_t layer = sceneLayer(top);
  if (layer > 1) {
    runSceneInput(pointer, step, top);
    return;
  }
  bool hudHidden = sceneFlag(step.currentScene ? step.currentScene->noHudValue : nullptr) ||
                   sceneFlag(top->noInventoryValue);
  if (!hudHidden && runHudInput(pointer, step)) return;
  runSceneInput(pointer, step, top);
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
  if (step.gameplay && step.rightPressed) step.gameplay->rightPress(pointer);
  pointer.itemInHand = step.gameplay ? step.gameplay->itemInHand() : nullptr;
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
  report.itemInHand = pointer.itemInHand;
  report.usedOn = pointer.usedOn;
  report.usedItem = pointer.usedOn ? pointer.itemInHand : nullptr;
  report.dummyUseTarget = pointer.dummyUseTarget;
}

// After the scripts: a click with something held that met nothing puts it back.
void runMissCheck(HoPointerState &pointer, const HoPointerStep &step) {
  if (!pointer.missArmed) return;
  pointer.missArmed = 0;
  if (!step.gameplay) return;
  bool met = pointer.look.click || pointer.pick.click || pointer.use.click || pointer.clickTarget ||
             pointer.dragged || pointer.itemTarget || pointer.usedOn || pointer.dummyUseTarget || pointer.placed;
  if (met) return;
  if (pointer.heldObject) return step.gameplay->releaseHeldObject(pointer);
  if (step.gameplay->itemInHand()) step.gameplay->missedWithItem(pointer, pointer.underPointer);
}

void releasePressed(HoPointerState &pointer) {
  pointer.pressed = nullptr;
  pointer.dragging = 0;
  pointer.dragged = nullptr;
}
