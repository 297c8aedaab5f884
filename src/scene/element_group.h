// HoElementGroup: a named group of a scene's elements.
#pragma once

#include "core/ho_array.h"
#include "script/value.h"

struct HoElementGroup {
  HoScene *scene = nullptr;
  const char *name = nullptr;  // interned
  HoValue selfValue;           // kind 4, refers to the group
  HoArray<HoElement> members;
};
