// HoVariable, the variable lists of scripts and objects, and the local scope of a B block.
#pragma once

#include <cstdint>

#include "script/name_index.h"
#include "script/value.h"

struct HoVariable {
  const char *name = nullptr;  // interned, prefix included (#count, $door, %i, ##music_volume)
  HoValue *value = nullptr;    // usually a pool value of its own; may point into other storage
  uint8_t serialise = 1;       // saved games keep only variables whose flag is 1
};

using HoVariableList = HoNamedList<HoVariable>;

// The local variables ("%" names) of one B block.
struct HoScope {
  HoVariableList variables{10};
};
