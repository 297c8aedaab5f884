// HoInventoryItem: one item of "inventory.cfg": its script properties, its place and size in
// the bar, its pictures and the effect that shimmers behind it while it is hovered.
#pragma once

#include <cstdint>

#include "core/ho_array.h"
#include "script/value.h"

class HoNameTable;
class HoTexture;
struct HoElement;
struct HoEmitter;

constexpr int32_t kItemParts = 8;

struct HoInventoryItem {
  const char *name = nullptr;  // interned
  HoValue nameValue;           // property "name"
  HoValue indexValue;          // property "index": the animated slot, -1 out of the bar
  float animatedSlot = -1.0f;  // follows the slot by 0.04 a step
  int32_t slot = -1;           // position in the bar, -1 out of it
  // The slot's rectangle this step, and where it lies once the bar is fully shown.
  float slotX = 0.0f, slotY = 0.0f, slotWidth = 0.0f, slotHeight = 0.0f;
  float restX = 0.0f, restY = 0.0f;
  float upscale = 0.0f;  // hover enlargement 0..1; -1..1 pulses for the item in hand
  HoTexture *image = nullptr;
  HoArray<HoElement> useTargets;  // elements with a use block for this item
  float alpha = 0.0f, alphaTarget = 0.0f;
  float visibility = 0.0f;  // the fade at the bar's ends
  int32_t pendingPicks = 0;  // flights still on their way to this item
  HoEmitter *hoverEffect = nullptr;
  uint8_t hoverReached = 0;
  // Properties "picked", "used", "count", "max_count" and "total_count".
  HoValue picked, used, count, maxCount, totalCount;
  HoArray<HoElement> otherElements;  // kept with the record; nothing fills it
  uint8_t multiPart = 0;
  uint8_t parts[kItemParts] = {};  // part i collected
  HoTexture *partImages[kItemParts] = {};
};

// Sets the defaults of a new item named name (interned): every number 0, out of the bar.
void initInventoryItem(HoInventoryItem *item, const char *name);

// The script properties of items, found by interned name.
class HoItemProperties {
 public:
  explicit HoItemProperties(HoNameTable &names);
  // The slot of property name (interned in the same table), or null: an item has no
  // other properties.
  HoValue *slot(HoInventoryItem *item, const char *name) const;

 private:
  const char *names_[7];
};

// round(value) of a number property; 0 for anything else.
inline int32_t itemNumber(const HoValue &value) { return value.asInteger(); }
