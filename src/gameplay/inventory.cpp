// HoInventory: the items of "inventory.cfg", the bar's contents and the item operations
// (pick, use, scroll) with the hooks they call.
#include "gameplay/inventory.h"

#include <string>

#include "core/configuration.h"
#include "core/name_table.h"
#include "core/numbers.h"
#include "script/functions.h"
#include "script/script_context.h"

// Each key's current value is passed as its default, so a key the configuration lacks keeps the
// value the reset on the line before gave it; a null configuration leaves every default.
void readInventorySettings(const HoConfiguration *config, HoInventorySettings *s) {
  *s = HoInventorySettings{};
  if (!config) return;
  s->visibleItems = config->getInteger("hud.inventory.visible_items", s->visibleItems);
  s->pickingTime = config->getReal("hud.inventory.picking_anim_time", s->pickingTime);
  s->animateFrom = config->getInteger("hud.inventory.animate_from", s->animateFrom);
  s->animateTo = config->getInteger("hud.inventory.animate_to", s->animateTo);
  s->scrollSpeed = config->getReal("hud.inventory.scroll_speed", s->scrollSpeed);
  s->xRange = config->getReal("hud.inventory.x_range", s->xRange);
  s->yRangeIn = config->getReal("hud.inventory.y_range_in", s->yRangeIn);
  s->yRangeOut = config->getReal("hud.inventory.y_range_out", s->yRangeOut);
  s->slideoutTimeout = config->getReal("hud.inventory.slideout_timeout", s->slideoutTimeout);
  s->slotWidth = config->getReal("hud.inventory.w", s->slotWidth);
  s->slotHeight = config->getReal("hud.inventory.h", s->slotHeight);
  s->slotStep = config->getReal("hud.inventory.dx", s->slotStep);
  s->bound1 = config->getReal("hud.inventory.bound1", s->bound1);
  s->bound2 = config->getReal("hud.inventory.bound2", s->bound2);
  s->upscaleSize = config->getReal("hud.inventory.upscale_size", s->upscaleSize);
  s->upscaleSpeed = config->getReal("hud.inventory.upscale_speed", s->upscaleSpeed);
  s->upscaleThreshold = config->getReal("hud.inventory.upscale_ps_factor", s->upscaleThreshold);
  s->takenUpscaleSpeed = config->getReal("hud.inventory.taken_upscale_speed", s->takenUpscaleSpeed);
}

HoInventory::HoInventory(HoNameTable &names) : names_(names), properties_(names) { bar_.setGrowStep(10); }

void HoInventory::loadItems(const char *text, const char *file, HoDataProblems *problems) {
  HoConfiguration list(&names_);
  // A null text loads as empty text, which yields no items.
  list.loadFromText(text ? text : "");
  for (HoConfigEntry *entry : list.entries()) {
    const char *value = entry->longText ? entry->longText : entry->shortText;
    if (value[0] == ';' || value[0] == 0) continue;
    // The value is interned before the lookup, as findItem expects an interned name.
    const char *name = names_.intern(value);
    if (findItem(name)) {
      if (problems) problems->push_back({file, 0, std::string("item ") + name + " is listed twice; the second is skipped"});
      continue;
    }
    addItem(name);
  }
}

// storage_ is a std::deque, so emplace_back keeps the earlier items at their addresses, which
// items_ and bar_ hold as pointers.
HoInventoryItem *HoInventory::addItem(const char *name) {
  HoInventoryItem *item = &storage_.emplace_back();
  initInventoryItem(item, names_.intern(name));
  items_.append(item);
  return item;
}

HoInventoryItem *HoInventory::findItem(const char *name) const { return name ? items_.find(name) : nullptr; }

// Each call adds one to totalCount and sets maxCount to the same total; for example, three
// elements for one item give 3 and 3. A multiPart flag, once set, stays set.
void HoInventory::countElement(HoInventoryItem *item, bool multiPart) {
  if (multiPart) item->multiPart = 1;
  float total = static_cast<float>(itemNumber(item->totalCount) + 1);
  item->totalCount.setNumber(total);
  item->maxCount.setNumber(total);
}

void HoInventory::setBarCount() {
  if (inventoryItems) inventoryItems->setNumber(static_cast<float>(bar_.count()));
}

void HoInventory::addToBar(HoInventoryItem *item) {
  // Items that already hold a slot (slot >= 0) or are used are ignored, so repeated picks never
  // add an item twice.
  if (!item || item->slot >= 0 || item->used.asNumber() != 0.0f) return;
  // The item takes the next index and its animated slot starts there, so it does not slide in from
  // slot 0; placeSlot computes its rectangle at once.
  item->slot = bar_.count();
  item->animatedSlot = static_cast<float>(item->slot);
  item->indexValue.setNumber(item->animatedSlot);
  bar_.append(item);
  placeSlot(item);
  setBarCount();
}

// The view steps back when the room at its end would otherwise show empty: the view's end
// is compared with the bar's new length, not the removed slot (which can lie anywhere).
void HoInventory::removeFromBar(HoInventoryItem *item) {
  int32_t at = item ? bar_.indexOf(item) : -1;
  if (at < 0) return;
  // Each following entry moves down one place and is renumbered, so slot stays equal to the bar
  // index; the last entry, now a duplicate, is then dropped.
  for (int32_t i = at; i + 1 < bar_.count(); i++) {
    bar_.begin()[i] = bar_[i + 1];
    bar_[i]->slot = i;
  }
  bar_.removeAt(bar_.count() - 1);
  // For example, with 8 visible, 10 items and firstSlot 2 (slots 2 to 9), removing any item leaves
  // 9; 2 + 8 > 9, so firstSlot becomes 1.
  if (firstSlot + settings.visibleItems > bar_.count() && firstSlot > 0) firstSlot--;
  item->slot = -1;
  item->indexValue.setNumber(-1.0f);
  // taken is not cleared here; useItem clears it itself.
  if (hovered == item) hovered = nullptr;
  if (pressable == item) pressable = nullptr;
  if (lastPicked == item) lastPicked = nullptr;
  setBarCount();
}

void HoInventory::pickItem(HoInventoryItem *item, int32_t part) {
  if (!item) return;
  item->picked.setNumber(1.0f);
  int32_t most = itemNumber(item->maxCount);
  // The count goes up by one and is clamped to 0..maxCount, so with a maximum of 3 a fourth pick
  // leaves it at 3. Part numbers outside 1..kItemParts mark nothing, and a full count marks every
  // part.
  int32_t count = itemNumber(item->count) + 1;
  if (count > most) count = most;
  if (count < 0) count = 0;
  item->count.setNumber(static_cast<float>(count));
  if (item->multiPart) {
    if (part > 0 && part <= kItemParts) item->parts[part - 1] = 1;
    if (count == most) {
      for (uint8_t &each : item->parts) each = 1;
    }
  }
  addToBar(item);
  HoValue slot;
  // The hook gets the item's place relative to the animated view: an animated slot of 5 with
  // scrollPosition 2 gives 3.
  slot.setNumber(item->animatedSlot - scrollPosition);
  callHook("on_picked_inventory_item", slot);
}

void HoInventory::useItem(HoInventoryItem *item, int32_t pieces) {
  if (!item) item = taken;
  if (!item) return;
  int32_t count = itemNumber(item->count);
  // For example, count 2, max 3, pieces -1: n 1, left 1, most 2, so the item stays. Count 1, max
  // 3: left 0, so it leaves the bar unpicked but not used up. Count 1, max 1: most 0, so it is
  // used up.
  int32_t n = pieces < 0 ? 1 : pieces;
  if (n > count) n = count;
  if (n < 0) n = 0;
  int32_t left = count - n;
  int32_t most = itemNumber(item->maxCount) - n;
  item->count.setNumber(static_cast<float>(left));
  item->maxCount.setNumber(static_cast<float>(most));
  if (most <= 0) {
    item->used.setNumber(1.0f);
    removeFromBar(item);
    if (taken == item) taken = nullptr;
    HoValue inBar;
    inBar.setNumber(static_cast<float>(bar_.count()));
    callHook("on_use_inventory", inBar);
  } else if (left == 0) {
    item->picked.setNumber(0.0f);
    removeFromBar(item);
    if (taken == item) taken = nullptr;
  }
}

void HoInventory::scrollTo(int32_t slot) {
  float change = static_cast<float>(slot - firstSlot);
  firstSlot = slot;
  // The speed is 0.025 per slot of distance: scrolling from slot 2 to 6 gives 0.1 per step.
  scrollOverride = (change < 0.0f ? -change : change) * 0.025f;
}

void HoInventory::callHook(const char *name, const HoValue &argument) {
  HoScriptContext *context = world.context;
  if (!context) return;
  if (HoFunction *hook = findHook(context, name)) callFunctionWith(context, hook, &argument);
}
