// Inventory items: defaults and script properties.
#include "gameplay/inventory_item.h"

#include "core/name_table.h"

namespace {

// Same order as the slots array in slot(): index i names slot i.
const char *const kPropertyNames[7] = {"name", "picked", "used", "count", "max_count", "total_count", "index"};

}  // namespace

void initInventoryItem(HoInventoryItem *item, const char *name) {
  item->name = name;
  item->nameValue.setText(name);
  // Index -1 means out of the bar.
  item->indexValue.setNumber(-1.0f);
  for (HoValue *value : {&item->picked, &item->used, &item->count, &item->maxCount, &item->totalCount}) {
    value->setNumber(0.0f);
  }
  item->useTargets.setGrowStep(10);
  item->otherElements.setGrowStep(10);
}

HoItemProperties::HoItemProperties(HoNameTable &names) {
  // Interning once lets slot() find a property by comparing pointers, not strings.
  for (int i = 0; i < 7; i++) names_[i] = names.intern(kPropertyNames[i]);
}

HoValue *HoItemProperties::slot(HoInventoryItem *item, const char *name) const {
  HoValue *slots[7] = {&item->nameValue, &item->picked,     &item->used,      &item->count,
                       &item->maxCount,  &item->totalCount, &item->indexValue};
  for (int i = 0; i < 7; i++) {
    // This is a pointer comparison: a name interned in another table, or not interned, finds
    // nothing.
    if (name == names_[i]) return slots[i];
  }
  return nullptr;
}
