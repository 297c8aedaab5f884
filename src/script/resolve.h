// resolveParameter: a written parameter becomes a value once, when the script is compiled.
#pragma once

#include "script/value.h"

struct HoScript;

// Resolves text (as written, prefixes included) for the signature letter into slot. Uses
// the context's current local scope for "%" names.
void resolveParameter(HoScript *script, char letter, const char *text, HoValue *slot);
