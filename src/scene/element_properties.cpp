// HoElementProperties: property name to slot of the element record.
#include "scene/element_properties.h"

#include <cstdint>

#include "core/name_table.h"
#include "scene/element.h"
#include "script/script_context.h"

namespace {

using Accessor = HoValue *(*)(HoElement *element, HoScriptContext *context);

// Creates the crop pair from the context's records only when the element has none yet, with first
// 0 and second 1. The pointer is taken by reference, so the new record is stored on the element
// and later calls reuse it.
HoCropPair *cropPair(HoCropPair *&pair, HoScriptContext *context) {
  if (!pair) {
    pair = context->newRecord<HoCropPair>();
    pair->first.setNumber(0.0f);
    pair->second.setNumber(1.0f);
  }
  return pair;
}

// A lambda with no captures turns into a plain Accessor function pointer; it returns the address
// of the element's own field and ignores the context.
#define HO_SLOT(field) [](HoElement *e, HoScriptContext *) -> HoValue * { return &e->field; }

struct Property {
  const char *name;
  Accessor accessor;
};

// The position of an entry in this table is its accessor number. The constructor stores position
// plus one, so reordering entries only changes those numbers.
const Property kProperties[] = {
    {"x", HO_SLOT(x)},
    {"y", HO_SLOT(y)},
    {"z", HO_SLOT(z)},
    {"offset_z", HO_SLOT(offsetZ)},
    {"sx", HO_SLOT(sx)},
    {"sy", HO_SLOT(sy)},
    {"angle", HO_SLOT(angle)},
    {"alpha", HO_SLOT(alpha)},
    {"active", HO_SLOT(active)},
    {"no_hint", HO_SLOT(noHint)},
    {"cx", HO_SLOT(cx)},
    {"cy", HO_SLOT(cy)},
    {"index", HO_SLOT(index)},
    {"tooltip_active", HO_SLOT(tooltipActive)},
    {"pro_active", HO_SLOT(proActive)},
    {"text_key", HO_SLOT(text.textKey)},
    {"text", HO_SLOT(text.text)},
    {"chars_count", HO_SLOT(text.charsCount)},
    {"chars_speed", HO_SLOT(text.charsSpeed)},
    {"text_offset_x", HO_SLOT(text.offsetX)},
    {"text_offset_y", HO_SLOT(text.offsetY)},
    {"text_hover_force", HO_SLOT(text.hoverForce)},
    {"inventory", HO_SLOT(inventory)},
    {"scene", HO_SLOT(sceneValue)},
    {"name", HO_SLOT(nameValue)},
    {"abs_x", HO_SLOT(absX)},
    {"abs_y", HO_SLOT(absY)},
    {"w", HO_SLOT(w)},
    {"h", HO_SLOT(h)},
    {"no_serialize", HO_SLOT(noSerialize)},
    {"x1",
     [](HoElement *e, HoScriptContext *a) -> HoValue * {
       // Reading any of x1, x2, y1 or y2 builds the whole pair on first access, so even a read
       // leaves a record on the element.
       return &cropPair(e->horizontalCrop, a)->first;
     }},
    {"x2",
     [](HoElement *e, HoScriptContext *a) -> HoValue * {
       return &cropPair(e->horizontalCrop, a)->second;
     }},
    {"y1",
     [](HoElement *e, HoScriptContext *a) -> HoValue * {
       return &cropPair(e->verticalCrop, a)->first;
     }},
    {"y2",
     [](HoElement *e, HoScriptContext *a) -> HoValue * {
       return &cropPair(e->verticalCrop, a)->second;
     }},
};

#undef HO_SLOT

constexpr uintptr_t kCount = sizeof kProperties / sizeof kProperties[0];

}  // namespace

HoElementProperties::HoElementProperties(HoNameTable &names) {
  for (uintptr_t i = 0; i < kCount; i++) {
    // The stored value is i + 1, so 0 (a null pointer from find) can mean "no such property". For
    // example, "x" at position 0 is stored as 1.
    index_.insert(names.intern(kProperties[i].name), reinterpret_cast<void *>(i + 1));
  }
}

HoValue *HoElementProperties::slot(HoElement *element, const char *name,
                                   HoScriptContext *context) const {
  // The value stored for a name turns back into a number; a name that is not in the index gives 0.
  uintptr_t number = reinterpret_cast<uintptr_t>(index_.find(name));
  if (number == 0) return nullptr;
  // The stored value minus one is the table position again, and that entry's accessor yields the
  // slot.
  return kProperties[number - 1].accessor(element, context);
}
