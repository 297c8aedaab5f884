// Scene input: the marking walk, the item check and the element scan that decides what the
// element under the pointer offers.
#include "media/sound.h"
#include "scene/element.h"
#include "scene/hit_test.h"
#include "scene/pointer_events.h"
#include "scene/pointer_gameplay.h"
#include "scene/hidden_object_records.h"
#include "scene/pointer_marks.h"
#include "scene/pointer_steps.h"
#include "scene/scene.h"

namespace {

constexpr float kScreenWidth = 1024.0f;
constexpr float kScreenHeight = 768.0f;

bool onScreen(const HoPointerState &pointer) {
  return pointer.x >= 0.0f && pointer.x < kScreenWidth && pointer.y >= 0.0f && pointer.y < kScreenHeight;
}

// Shown or pro_active, and under the pointer.
bool considered(const HoElement *element, const HoPointerState &pointer) {
  return (element->visible || element->proActive.asInteger() != 0) && hitTestElement(element, pointer.x, pointer.y);
}

// The element's hover sound plays while the pointer is over it.
void claimHoverSound(HoElement *element) {
  element->text.hoverTarget = 1;
  element->text.hoverSound->hoverOwner = element;
}

// An element offering look, pick, use or go to (the first of them that is marked).
bool decideKind(HoPointerState &pointer, HoElement *element) {
  if (element->inputLook) {
    pointer.look.hover = element;  // looking does not hover: no hover picture, no on_hover
    if (pointer.clicked) pointer.look.click = element;
    return true;
  }
  HoPointerTarget *target = element->inputPick  ? &pointer.pick
                            : element->inputUse ? &pointer.use
                            : element->inputGoto ? &pointer.goTo
                                                 : nullptr;
  if (!target) return false;
  pointer.hovered = target->hover = element;
  if (pointer.clicked) target->click = element;
  return true;
}

// An element that offers only the use of items other than the one in hand: a click with the
// item is a try without a use. The item goes back to the bar first, so that the element's
// use handlers see an empty hand and answer the try (on_dummy_use, on_generic_dummy_use).
void decideUseTarget(HoPointerState &pointer, const HoPointerStep &step, HoElement *element, const HoScene *scene) {
  pointer.hovered = element;
  if (!pointer.clicked || !pointer.itemInHand || scene != step.topScene || !step.gameplay) return;
  pointer.dummyUseTarget = element;
  step.gameplay->putBackItem(pointer);
  pointer.itemInHand = nullptr;
}

// The nearest element that is not transparent decides what the pointer means.
void decide(HoPointerState &pointer, const HoPointerStep &step, HoElement *element, const HoScene *scene) {
  if (!element->inputClick) {
    if (decideKind(pointer, element)) return;
    if (!element->inputMove && !element->inputRotate) return decideUseTarget(pointer, step, element, scene);
    // Dragged or rotated.
    pointer.hovered = pointer.dragHover = element;
    if (!pointer.clicked) return;
    startPress(pointer, element);
    if (element->inputRotate && !element->inputMove) pointer.rotateTarget = element;
    return;
  }
  if (element->active.asInteger() > 0) pointer.hovered = element;
  bool findable = scene->isHiddenObject && isFindableHiddenObject(element);
  if (findable) pointer.hiddenObjectTarget = element;
  if (!pointer.clicked) return;
  pointer.clickTarget = element;
  if (scene->isHiddenObject) {
    pointer.overClickCount = 0;
    if (findable && step.gameplay && !pointer.heldObject) step.gameplay->clickHiddenObject(element, pointer);
  }
}

// Hidden objects still to be found offer a click.
void markHiddenObjects(HoScene *scene) {
  if (!scene->isHiddenObject) return;
  for (HoElement *element : scene->elements) {
    if (isFindableHiddenObject(element)) element->inputClick = 1;
  }
}

// With an item in hand, the first of its use targets under the pointer; a click uses it. With
// a hidden object held, a click on its target drops it there. True when the step's input
// ends here (the object was placed).
bool checkHeld(HoPointerState &pointer, const HoPointerStep &step, HoScene *scene, bool *found) {
  *found = false;
  if (!step.gameplay) return false;
  if (pointer.itemInHand && scene == step.topScene) {
    pointer.itemTarget = step.gameplay->itemTargetAt(scene, pointer.x, pointer.y);
    if (pointer.itemTarget && pointer.clicked) pointer.usedOn = pointer.itemTarget;
    *found = pointer.itemTarget != nullptr;
  }
  HoElement *held = pointer.heldObject;
  HoHiddenObjectState *record = held ? held->hiddenObject : nullptr;
  HoElement *target = record ? record->target : nullptr;
  if (pointer.clicked && target && hitTestElement(target, pointer.x, pointer.y)) {
    step.gameplay->placeHeldObject(pointer);
    return true;
  }
  return false;
}

void scanElements(HoPointerState &pointer, const HoPointerStep &step, HoScene *scene, bool onlyHoverSounds) {
  if (!onScreen(pointer)) return;
  bool hoverSoundClaimed = false;
  bool decided = onlyHoverSounds;
  for (HoElement *element : scene->elements) {
    if (decided && hoverSoundClaimed) return;
    if (!considered(element, pointer)) continue;
    if (!pointer.underPointer) pointer.underPointer = element;
    if (!hoverSoundClaimed && element->text.hoverSound) {
      claimHoverSound(element);
      hoverSoundClaimed = true;
    }
    if (decided || !hasInteractionMark(element)) continue;
    decide(pointer, step, element, scene);
    decided = true;
  }
}

bool anyClickReference(const HoPointerState &pointer) {
  return pointer.look.click || pointer.pick.click || pointer.use.click || pointer.goTo.click;
}

bool anyTarget(const HoPointerState &pointer) {
  return pointer.look.hover || pointer.pick.hover || pointer.use.hover || pointer.goTo.hover ||
         pointer.itemTarget || pointer.hiddenObjectTarget || pointer.clickTarget || pointer.dragHover ||
         pointer.hovered;
}

}  // namespace

void startPress(HoPointerState &pointer, HoElement *element) {
  pointer.pressed = element;
  pointer.pressX = pointer.x;
  pointer.pressY = pointer.y;
  pointer.moved = 0;
  pointer.dragOffsetX = element->absX.asNumber() - pointer.x;
  pointer.dragOffsetY = element->absY.asNumber() - pointer.y;
  pointer.pressSteps = 0;
  pointer.dragging = 0;
}

bool runSceneInput(HoPointerState &pointer, const HoPointerStep &step, HoScene *scene) {
  markSceneInteractions(scene);
  markHiddenObjects(scene);
  if (step.gameplay) step.gameplay->markUseTargets(scene);
  bool itemCheckFound = false;
  if (checkHeld(pointer, step, scene, &itemCheckFound)) return true;
  scanElements(pointer, step, scene, itemCheckFound);
  if (anyClickReference(pointer)) pointer.overClickWindow = pointer.overClickPenalty = 0;
  if (pointer.clicked && (pointer.itemInHand || pointer.heldObject)) pointer.missArmed = 1;
  if (anyTarget(pointer)) return true;
  if (pointer.clicked) callSceneFunction(scene, nullptr, HoSceneFunction::kDummyClick);
  return false;
}
