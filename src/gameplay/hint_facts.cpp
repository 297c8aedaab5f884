// HoGameplayHintFacts: a hidden object is worth a hint while its name is on the list (not in
// the reserve) and nothing has found, placed or picked it; an item is ready once every piece
// is collected and unused.
#include "gameplay/hint_facts.h"

#include "gameplay/inventory_item.h"
#include "scene/element.h"
#include "scene/hidden_object_records.h"

bool HoGameplayHintFacts::stillToFind(const HoElement *element) const {
  const HoHiddenObjectState *record = element ? element->hiddenObject : nullptr;
  if (!record || !record->entry || record->found || record->clicked) return false;
  // Only the names on the list can be found: one waiting in the reserve is no hint yet.
  if (record->entry->index < 0 || record->entry->index >= kShownHiddenObjectSlots) return false;
  const HoHiddenObjectState *picked = record->picked ? record->picked->hiddenObject : nullptr;
  return !picked || !picked->clicked;
}

HoElement *HoGameplayHintFacts::dropTarget(const HoElement *element) const {
  const HoHiddenObjectState *record = element ? element->hiddenObject : nullptr;
  return record ? record->target : nullptr;
}

bool HoGameplayHintFacts::itemReady(HoScriptContext *, HoInventoryItem *item) const {
  if (!item) return false;
  return item->used.asNumber() == 0.0f && item->picked.asNumber() != 0.0f &&
         itemNumber(item->count) == itemNumber(item->totalCount);
}
