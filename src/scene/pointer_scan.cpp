// Scene input: the marking walk, the item check and the element scan that decides what the
// element under the pointer offers.
#include "scene/element.h"
#include "scene/hit_test.h"
#include "scene/pointer_events.h"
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
  // FIXME: the element's hover target becomes 1 and the sound's hover owner the element once
  // hover sounds play; until then the claim has no effect.
  (void)element;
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

// The nearest element that is not transparent decides what the pointer means.
void decide(HoPointerState &pointer, HoElement *element, const HoScene *scene) {
  if (!element->inputClick) {
    if (decideKind(pointer, element)) return;
    // Dragged or rotated.
    pointer.hovered = pointer.dragHover = element;
    if (!pointer.clicked) return;
    startPress(pointer, element);
    if (element->inputRotate && !element->inputMove) pointer.rotateTarget = element;
    return;
  }
  if (element->active.asInteger() > 0) pointer.hovered = element;
  // FIXME: in a hidden-object scene an element with a findable hidden-object record becomes
  // the hidden-object target here, once hidden-object mode exists.
  if (!pointer.clicked) return;
  pointer.clickTarget = element;
  if (scene->isHiddenObject) {
    pointer.overClickCount = 0;
    // FIXME: the clicked element is picked as a hidden object once hidden-object mode exists.
  }
}

void scanElements(HoPointerState &pointer, HoScene *scene, bool onlyHoverSounds) {
  if (!onScreen(pointer)) return;
  bool hoverSoundClaimed = false;
  bool decided = onlyHoverSounds;
  for (HoElement *element : scene->elements) {
    if (decided && hoverSoundClaimed) return;
    if (!considered(element, pointer)) continue;
    if (!hoverSoundClaimed && element->text.hoverSound) {
      claimHoverSound(element);
      hoverSoundClaimed = true;
    }
    if (decided || !hasInteractionMark(element)) continue;
    decide(pointer, element, scene);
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
  (void)step;
  markSceneInteractions(scene);
  // FIXME: hidden-object elements still to be found are marked here (hidden-object mode);
  // the HUD's own marking and the use targets of the inventory's items are marked next, and
  // the item check finds the item target (with a click, the use) or drops a held hidden
  // object on its destination, once the inventory and hidden-object mode exist. The item
  // check's target leaves the scan only the hover sounds.
  bool itemCheckFound = false;
  scanElements(pointer, scene, itemCheckFound);
  if (anyClickReference(pointer)) pointer.overClickWindow = pointer.overClickPenalty = 0;
  // FIXME: with an item or a hidden-object element held and a click, the miss check is armed.
  if (anyTarget(pointer)) return true;
  if (pointer.clicked) callSceneFunction(scene, nullptr, HoSceneFunction::kDummyClick);
  return false;
}
