// HoWorldGameplay: the world's gameplay interface: the inventory and the hidden-object game,
// wired to pointer input (what it asks of them) and to the scripts' natives and commands.
#pragma once

#include "gameplay/hidden_objects.h"
#include "gameplay/inventory.h"
#include "scene/pointer_gameplay.h"

class HoSceneRegistry;
class HoScriptContext;
struct HoScript;
struct HoCommand;

class HoWorldGameplay : public HoPointerGameplay {
 public:
  explicit HoWorldGameplay(HoScriptContext &context);

  // The command pick: an item at once; an element of an item or of the journal flies; a
  // hidden object is found, or with instance (a listed hidden object) the element is found
  // for instance's entry, given a hidden-object record from scenes' pool when it has none.
  void pick(const HoValue &what, HoEvent *event, HoElement *instance);
  // The command untake: a held hidden object is let go and the hand emptied.
  void untake(HoPointerState &pointer);
  // An on_use block marked element as a use target of item.
  void addUseTarget(HoInventoryItem *item, HoElement *element);

  // HoPointerGameplay.
  void rightPress(HoPointerState &pointer) override;
  bool barInput(HoPointerState &pointer) override;
  HoInventoryItem *itemInHand() override { return inventory.taken; }
  void markUseTargets(HoScene *scene) override;
  HoElement *itemTargetAt(HoScene *scene, float x, float y) override;
  void clickHiddenObject(HoElement *element, HoPointerState &pointer) override;
  void placeHeldObject(HoPointerState &pointer) override;
  void releaseHeldObject(HoPointerState &pointer) override;
  void putBackItem(HoPointerState &pointer) override;
  void missedWithItem(HoPointerState &pointer, HoElement *under) override;

  HoInventory inventory;
  HoHiddenObjects hiddenObjects;
  HoSceneRegistry *scenes = nullptr;  // the pool of hidden-object records
  // The bar's view of this step, filled by the world before pointer input.
  HoBarStep barStep;

 private:
  HoScriptContext &context_;
};

// Natives of the scripts: ho_do_init in hidden-object scenes, scroll_inventory in the global
// script.
void hiddenObjectInitNative(HoScript *script, HoCommand *command);
void scrollInventoryNative(HoScript *script, HoCommand *command);
