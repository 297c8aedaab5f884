// Reading a command's parameters as every handler does, through deref each time it runs: a
// parameter that does not follow to a value of the kind needed counts as absent.
#pragma once

#include <cstdint>

#include "core/numbers.h"
#include "script/command.h"
#include "script/deref.h"
#include "script/script.h"

// deref with the common cases inline (variables and literals are most parameters).
inline HoValue *parameterPlace(HoScript *script, HoCommand *command, int32_t position, HoCreate create) {
  HoValue *slot = &command->parameters[position];
  switch (slot->kind) {
    case kValueVariable: return slot->variable->value;
    case kValueIndex:
    case kValueProperty:
    case kValueSceneObject: return deref(script, slot, create);
    default: return create == HoCreate::kYes ? nullptr : slot;
  }
}

// The value a parameter reads as, or null.
inline HoValue *readParameter(HoScript *script, HoCommand *command, int32_t position) {
  return parameterPlace(script, command, position, HoCreate::kNo);
}

// The storage a target parameter (letter v) writes to, created when missing, or null.
inline HoValue *targetParameter(HoScript *script, HoCommand *command, int32_t position) {
  return parameterPlace(script, command, position, HoCreate::kYes);
}

// The parameter as a number, or fallback when it is not one.
inline float numberOr(HoScript *script, HoCommand *command, int32_t position, float fallback) {
  const HoValue *value = readParameter(script, command, position);
  return value && value->kind == kValueNumber ? value->number : fallback;
}

// The parameter rounded half away from zero, or fallback when it is not a number.
inline int32_t roundedOr(HoScript *script, HoCommand *command, int32_t position, int32_t fallback) {
  const HoValue *value = readParameter(script, command, position);
  return value && value->kind == kValueNumber ? roundToInteger(value->number) : fallback;
}

// The parameter's object when it is of that kind and refers to something, else null.
template <typename T>
T *objectParameter(HoScript *script, HoCommand *command, int32_t position, int32_t kind) {
  const HoValue *value = readParameter(script, command, position);
  return value && value->kind == kind ? static_cast<T *>(value->pointer) : nullptr;
}

inline HoElement *elementParameter(HoScript *script, HoCommand *command, int32_t position) {
  return objectParameter<HoElement>(script, command, position, kValueElement);
}
inline HoTask *taskParameter(HoScript *script, HoCommand *command, int32_t position) {
  return objectParameter<HoTask>(script, command, position, kValueTask);
}
inline HoEvent *eventParameter(HoScript *script, HoCommand *command, int32_t position) {
  return objectParameter<HoEvent>(script, command, position, kValueEvent);
}
inline HoScene *sceneParameter(HoScript *script, HoCommand *command, int32_t position) {
  return objectParameter<HoScene>(script, command, position, kValueScene);
}
inline HoInventoryItem *itemParameter(HoScript *script, HoCommand *command, int32_t position) {
  return objectParameter<HoInventoryItem>(script, command, position, kValueItem);
}
inline HoSound *soundParameter(HoScript *script, HoCommand *command, int32_t position) {
  return objectParameter<HoSound>(script, command, position, kValueSound);
}
inline HoElementGroup *groupParameter(HoScript *script, HoCommand *command, int32_t position) {
  return objectParameter<HoElementGroup>(script, command, position, kValueGroup);
}
inline HoFunction *functionParameter(HoScript *script, HoCommand *command, int32_t position) {
  return objectParameter<HoFunction>(script, command, position, kValueFunction);
}

// The parameter's text, or null when it is not a text.
inline const char *textParameter(HoScript *script, HoCommand *command, int32_t position) {
  const HoValue *value = readParameter(script, command, position);
  return value ? value->asText() : nullptr;
}
