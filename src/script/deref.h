// deref: follows a stored value to the storage place it designates.
#pragma once

#include "script/script_host.h"
#include "script/value.h"

struct HoScript;

// The storage slot designates, or null. With kYes, missing list entries and missing object
// variables are created; a literal (a value that refers to no storage) gives itself when
// reading and null when asked for storage to write.
HoValue *deref(HoScript *script, HoValue *slot, HoCreate create);

// Entries beyond this index are never created, so no script can ask for a huge list.
constexpr int32_t kMaxListIndex = 65535;
