// HoWorldGameplay: pick, untake and use targets for the commands, and the inventory's and
// hidden-object mode's answers to pointer input.
#include "shell/world_gameplay.h"

#include <string>

#include "scene/element.h"
#include "scene/hit_test.h"
#include "scene/pointer_state.h"
#include "scene/scene.h"
#include "scene/scene_registry.h"
#include "script/command_host.h"
#include "script/command_params.h"
#include "script/functions.h"
#include "script/runtime.h"
#include "script/script.h"
#include "script/script_context.h"
#include "shell/world.h"

// The inventory takes the context's name table. context_ is held by reference, so the context must
// outlive this object.
HoWorldGameplay::HoWorldGameplay(HoScriptContext &context) : inventory(context.names()), context_(context) {}

// The checks run in order: a plain item, then an element carrying an item, then the journal, then
// a listed instance, then a hidden object already linked to an entry. An element matching none of
// these is ignored.
void HoWorldGameplay::pick(const HoValue &what, HoEvent *event, HoElement *instance) {
  if (what.kind == kValueItem) {
    inventory.pickItem(what.item, 0);
    // An item pick marks the event pending at once. The flight branches hand the event to
    // startFlight instead.
    if (event) event->pending = 1;
    return;
  }
  HoElement *element = what.kind == kValueElement ? what.element : nullptr;
  if (!element) return;
  HoCommandHost *host = context_.runtime.host();
  if (element->inventory.kind == kValueItem && element->inventory.item) {
    host->hideElement(element);
    // The picked flag lets a repeated pick hide the element again without starting a second
    // flight.
    if (!element->picked) inventory.startFlight(kFlightToItem, element, element->inventory.item, event);
    element->picked = 1;
  } else if (element->isJournal) {
    host->hideElement(element);
    inventory.startFlight(kFlightToJournal, element, nullptr, event);
  } else if (instance) {
    // Only a listed hidden object lends its entry.
    HoHiddenObjectEntry *entry = instance->hiddenObject ? instance->hiddenObject->entry : nullptr;
    if (!entry) return;
    // The record comes from the scene registry's pool. Without a registry the element gets none,
    // and findFor is still called.
    if (!element->hiddenObject && scenes) element->hiddenObject = scenes->newHiddenObjectState(element);
    hiddenObjects.findFor(element, entry);
  } else if (element->hiddenObject && element->hiddenObject->entry) {
    hiddenObjects.find(element);
    if (event) event->pending = 1;
  }
}

void HoWorldGameplay::untake(HoPointerState &pointer) {
  if (pointer.heldObject) hiddenObjects.untake(pointer);
  // The hand is emptied even when nothing was held.
  inventory.taken = nullptr;
}

void HoWorldGameplay::addUseTarget(HoInventoryItem *item, HoElement *element) {
  // The linear check keeps each element in useTargets at most once, so repeated on_use blocks add
  // nothing.
  if (item && element && item->useTargets.indexOf(element) < 0) item->useTargets.append(element);
}

void HoWorldGameplay::rightPress(HoPointerState &pointer) {
  // A right press with an empty hand and no held object is ignored.
  if (!inventory.taken && !pointer.heldObject) return;
  inventory.rightPress();
  if (pointer.heldObject) hiddenObjects.untake(pointer);
}

bool HoWorldGameplay::barInput(HoPointerState &pointer) {
  // The bar reads the pointer from barStep, so its position is refreshed from this pass before the
  // inventory handles it.
  barStep.pointerX = pointer.x;
  barStep.pointerY = pointer.y;
  return inventory.handlePointer(barStep, pointer.clicked != 0);
}

void HoWorldGameplay::markUseTargets(HoScene *scene) {
  for (HoInventoryItem *item : inventory.items()) {
    // Items whose used value reads as a nonzero number are skipped, and their targets stay
    // unmarked.
    if (itemNumber(item->used) != 0) continue;
    for (HoElement *element : item->useTargets) {
      // Only targets in the given scene are flagged. Nothing here clears the flag.
      if (element->scene == scene) element->inputUseTarget = 1;
    }
  }
}

HoElement *HoWorldGameplay::itemTargetAt(HoScene *scene, float x, float y) {
  HoInventoryItem *item = inventory.taken;
  if (!item) return nullptr;
  for (HoElement *element : scene->elements) {
    if (item->useTargets.indexOf(element) < 0) continue;
    // The first match in scene->elements order wins where targets overlap. A hidden element still
    // counts when proActive is nonzero.
    if ((element->visible || element->proActive.asInteger() != 0) && hitTestElement(element, x, y)) return element;
  }
  return nullptr;
}

void HoWorldGameplay::clickHiddenObject(HoElement *element, HoPointerState &pointer) {
  hiddenObjects.click(element, pointer);
}

void HoWorldGameplay::placeHeldObject(HoPointerState &pointer) { hiddenObjects.place(pointer); }

void HoWorldGameplay::releaseHeldObject(HoPointerState &pointer) { hiddenObjects.untake(pointer); }

void HoWorldGameplay::putBackItem(HoPointerState &pointer) { inventory.putBack(pointer.x, pointer.y); }

// "%s_miss_%s" (item, element under the pointer) when the table has it, else "%s_miss".
void HoWorldGameplay::missedWithItem(HoPointerState &pointer, HoElement *under) {
  HoInventoryItem *item = inventory.taken;
  if (!item) return;
  // For example, item "key" over element "door" gives "key_miss_door" when the text exists, and
  // otherwise "key_miss".
  std::string key = std::string(item->name) + "_miss";
  if (under && under->name) {
    std::string specific = key + "_" + under->name;
    if (inventory.world.localText(specific.c_str())) key = specific;
  }
  // The item goes back before the hook runs, so the hook sees an empty hand. With no hook, the
  // put-back is all that happens.
  inventory.putBack(pointer.x, pointer.y);
  if (HoFunction *hook = findHook(&context_, "on_invalid_use")) {
    HoValue text;
    text.setText(context_.intern(key.c_str()));
    callFunctionWith(&context_, hook, &text);
  }
}

// ho_do_init keep-all count: a new round of the script's scene.
void hiddenObjectInitNative(HoScript *script, HoCommand *command) {
  HoWorld *world = HoWorld::current();
  if (!world || !script->scene) return;
  // With neither argument given, the list is built with keepAll false and a count of 12.
  int32_t keepAll = roundedOr(script, command, 1, 0);
  int32_t count = roundedOr(script, command, 2, 12);
  world->gameplay().hiddenObjects.buildList(script->scene, keepAll != 0, count);
}

// scroll_inventory n: the view's first slot, at a speed matched to the distance.
void scrollInventoryNative(HoScript *script, HoCommand *command) {
  HoWorld *world = HoWorld::current();
  if (!world) return;
  // The cast truncates toward zero, so 2.7 scrolls to slot 2.
  world->gameplay().inventory.scrollTo(static_cast<int32_t>(numberOr(script, command, 1, 0.0f)));
}
