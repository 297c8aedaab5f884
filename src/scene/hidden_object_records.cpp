// What pointer input and element drawing ask of hidden-object records.
#include "scene/hidden_object_records.h"

#include "scene/element.h"

// Findable means the element has a record with an entry, is not found yet, and its entry sits in a
// shown slot from 0 to 11. Reserve slots and the -1 slot before layout never qualify.
bool isFindableHiddenObject(const HoElement *element) {
  const HoHiddenObjectState *state = element ? element->hiddenObject : nullptr;
  if (!state || !state->entry || state->found) return false;
  int32_t index = state->entry->index;
  return index >= 0 && index < kShownHiddenObjectSlots;
}

// Each step of the target, source, record and entry chain may be missing, and any gap gives false.
bool isHiddenObjectDropPlace(const HoElement *element) {
  const HoHiddenObjectState *state = element ? element->hiddenObject : nullptr;
  const HoElement *object = state ? state->source : nullptr;
  const HoHiddenObjectState *objectState = object ? object->hiddenObject : nullptr;
  const HoHiddenObjectEntry *entry = objectState ? objectState->entry : nullptr;
  return entry && entry->foundCount < entry->instances.count();
}

bool hiddenObjectClip(const HoElement *element, float *x1, float *y1, float *x2, float *y2) {
  const HoHiddenObjectState *state = element ? element->hiddenObject : nullptr;
  if (!state || !state->disappearing) return false;
  // The clip uses the picked element's bounds when it has a record, else the element's own. x1
  // moves right by the dissolved pixels; for example, minX 100 and progress 30 give x1 = 130.
  const HoHiddenObjectState *bounds = state->picked && state->picked->hiddenObject ? state->picked->hiddenObject : state;
  *x1 = bounds->minX + bounds->dissolveProgress;
  *y1 = bounds->minY;
  *x2 = bounds->maxX;
  *y2 = bounds->maxY;
  return true;
}
