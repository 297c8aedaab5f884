// The bar under the pointer: a right press lets go of the item in hand; hovering an item,
// taking it into the hand and putting it back, emptying the hand, and the scroll arrows. The
// bar as drawn (its frame and arrows too) takes the pointer from everything below it.
#include "gameplay/inventory.h"
#include "scene/element.h"
#include "scene/hit_test.h"

namespace {

bool inside(float x, float y, float left, float top, float width, float height) {
  return x >= left && x < left + width && y >= top && y < top + height;
}

bool overBar(const HoElement *bar, float x, float y) {
  if (!bar) return false;
  float w = bar->w.asNumber(), h = bar->h.asNumber();
  return inside(x, y, bar->absX.asNumber() - w / 2.0f, bar->absY.asNumber() - h / 2.0f, w, h);
}

// A shown part of the bar (its frame or an arrow, enabled or not) under the pointer.
bool drawnOver(const HoElement *element, float x, float y) {
  return element && element->visible && hitTestElement(element, x, y);
}

}  // namespace

bool HoInventory::rightPress() {
  bool held = taken != nullptr;
  taken = nullptr;
  return held;
}

bool HoInventory::handlePointer(const HoBarStep &step, bool clicked) {
  hovered = pressable = nullptr;
  float x = step.pointerX, y = step.pointerY;
  bool barUp = slideState == kBarSlidingIn || slideState == kBarShown;
  bool onBar = !step.hiddenObjectScene && barUp && overBar(elements.background, x, y);
  // Wherever the bar is on screen (sliding too), what lies under it is out of reach: an exit
  // strip below the arrows must not answer a click meant for them.
  bool covered = !step.hiddenObjectScene && slideState != kBarHidden &&
                 (overBar(elements.background, x, y) || drawnOver(elements.hudBackground, x, y) ||
                  drawnOver(elements.left, x, y) || drawnOver(elements.right, x, y));
  if (onBar) {
    for (HoInventoryItem *item : bar_) {
      if (!inside(x, y, item->slotX, item->slotY, item->slotWidth, item->slotHeight)) continue;
      if (itemNumber(item->used) == 0) {
        hovered = item;
        if (itemNumber(item->picked) != 0 && item->pendingPicks == 0) pressable = item;
      }
      break;
    }
  }
  if (!clicked) return covered;
  HoValue none;
  if (elements.left && elements.left->active.asInteger() > 0 && hitTestElement(elements.left, x, y)) {
    callHook("on_scroll_inventory", none);
    firstSlot = firstSlot > 0 ? firstSlot - 1 : 0;
    if (firstSlot == 0) callHook("on_scroll_inventory_begin", none);
    return true;
  }
  if (elements.right && elements.right->active.asInteger() > 0 && hitTestElement(elements.right, x, y)) {
    callHook("on_scroll_inventory", none);
    int32_t last = bar_.count() - settings.visibleItems;
    if (last < 0) last = 0;
    firstSlot = firstSlot + 1 > last ? last : firstSlot + 1;
    if (firstSlot == last) callHook("on_scroll_inventory_end", none);
    return true;
  }
  if (pressable) {
    if (taken == pressable) {
      taken = nullptr;
    } else {
      taken = pressable;
      HoValue item;
      item.set(kValueItem, pressable);
      callHook("on_take_inventory_item", item);
    }
    return true;
  }
  if (covered) taken = nullptr;
  return covered;
}
