// Typed values and object references in the record stream: a kind, then a payload that
// names the object (scene name, element name, ...), looked up again when a file is applied.
#pragma once

#include <cstdint>

#include "script/value.h"

class HoSaveStream;

// Lists nested deeper than this are refused: no game builds them, and a hostile file must
// not exhaust the stack.
constexpr int32_t kMaxListDepth = 32;
// Entries of one list in a file; real lists hold a few hundred.
constexpr int32_t kMaxListCount = 1 << 20;

// A typed value: int32 kind, then the payload of that kind. Applying a list keeps the list
// and the entry values already there (so variables aliased to entries stay aliased).
bool transferValue(HoSaveStream &stream, HoValue &value);

// Object references written as names; a reference to nothing is written as absent names.
bool transferElementRef(HoSaveStream &stream, HoElement *&element);
bool transferSceneRef(HoSaveStream &stream, HoScene *&scene);
bool transferSoundRef(HoSaveStream &stream, HoSound *&sound);
