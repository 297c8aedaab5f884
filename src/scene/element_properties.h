// HoElementProperties: the built-in script properties of an element, found by interned name.
#pragma once

#include "script/name_index.h"
#include "script/value.h"

struct HoElement;
class HoNameTable;
class HoScriptContext;

class HoElementProperties {
 public:
  // Interns every property name in names.
  explicit HoElementProperties(HoNameTable &names);

  // The slot of a built-in property (name interned in the same table), or null when name is
  // not one. x1/x2 and y1/y2 are the crop pairs, made from the context's pools on first use
  // as 0 and 1.
  HoValue *slot(HoElement *element, const char *name, HoScriptContext *context) const;

 private:
  HoNameIndex index_;  // name -> accessor number + 1
};
