// HoPointerGameplay: what pointer input asks of the gameplay interface above it (the
// inventory bar with the item in hand, and hidden-object mode). Every answer defaults to
// nothing, so pointer input runs the same without either.
#pragma once

#include <cstdint>

struct HoElement;
struct HoInventoryItem;
struct HoPointerState;
struct HoScene;

class HoPointerGameplay {
 public:
  virtual ~HoPointerGameplay() = default;

  // A right press in this step: the item in hand and a held hidden object go back.
  virtual void rightPress(HoPointerState &pointer) { (void)pointer; }
  // The bar's hovering, taking, putting back and arrows; true when it took the pointer.
  virtual bool barInput(HoPointerState &pointer) {
    (void)pointer;
    return false;
  }
  virtual HoInventoryItem *itemInHand() { return nullptr; }
  // Marks the elements of scene that items still in play can be used on.
  virtual void markUseTargets(HoScene *scene) { (void)scene; }
  // The first element of scene under (x, y) that the item in hand can be used on, or null.
  virtual HoElement *itemTargetAt(HoScene *scene, float x, float y) {
    (void)scene, (void)x, (void)y;
    return nullptr;
  }
  // Hidden-object mode: a click on a findable object, a held object dropped on its target
  // or let go elsewhere.
  virtual void clickHiddenObject(HoElement *element, HoPointerState &pointer) { (void)element, (void)pointer; }
  virtual void placeHeldObject(HoPointerState &pointer) { (void)pointer; }
  virtual void releaseHeldObject(HoPointerState &pointer) { (void)pointer; }
  // The item in hand goes back to the bar from the pointer (used where it has no use).
  virtual void putBackItem(HoPointerState &pointer) { (void)pointer; }
  // A click with the item in hand met nothing: its miss text goes to the game script and it
  // goes back to the bar. under is the element under the pointer, or null.
  virtual void missedWithItem(HoPointerState &pointer, HoElement *under) { (void)pointer, (void)under; }
};
