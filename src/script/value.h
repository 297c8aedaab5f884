// HoValue: the tagged value held by every parameter, variable and object property.
#pragma once

#include <cstdint>

#include "core/ho_array.h"
#include "core/numbers.h"

// Objects of the layers above the script language; the script holds them by pointer only.
struct HoElement;
struct HoElementGroup;
struct HoScene;
struct HoInventoryItem;
class HoSound;

struct HoFunction;
struct HoTask;
struct HoEvent;
struct HoBlock;
struct HoVariable;
struct HoIndexRef;
struct HoPropertyRef;
struct HoSceneObjectRef;
struct HoValue;

using HoValueList = HoArray<HoValue>;

enum HoValueKind : int32_t {
  kValueEmpty = 0,
  kValueNumber = 1,
  kValueText = 2,
  kValueElement = 3,
  kValueGroup = 4,
  kValueScene = 5,
  kValueItem = 6,
  kValueSound = 7,
  kValueFunction = 8,
  kValueTask = 9,
  kValueEvent = 10,
  kValueBlock = 11,
  kValueVariable = 12,
  kValueList = 13,
  kValueIndex = 14,
  kValueProperty = 15,
  kValueSceneObject = 16,
  kValueWord = 17,  // an unresolved word, only between parsing and the resolve pass
};

struct HoValue {
  constexpr HoValue() : pointer(nullptr), kind(kValueEmpty) {}

  union {
    void *pointer;
    float number;
    const char *text;
    HoElement *element;
    HoElementGroup *group;
    HoScene *scene;
    HoInventoryItem *item;
    HoSound *sound;
    HoFunction *function;
    HoTask *task;
    HoEvent *event;
    HoBlock *block;
    HoVariable *variable;
    HoValueList *list;
    HoIndexRef *index;
    HoPropertyRef *property;
    HoSceneObjectRef *sceneObject;
  };
  int32_t kind;

  float asNumber() const { return kind == kValueNumber ? number : 0.0f; }
  int32_t asInteger() const { return kind == kValueNumber ? roundToInteger(number) : 0; }
  const char *asText() const { return kind == kValueText ? text : nullptr; }

  void clear() {
    pointer = nullptr;
    kind = kValueEmpty;
  }
  void setNumber(float value) {
    pointer = nullptr;  // keeps the unused half of the payload zero
    number = value;
    kind = kValueNumber;
  }
  void setText(const char *value) { set(kValueText, value); }
  void set(int32_t valueKind, const void *payload) {
    pointer = const_cast<void *>(payload);
    kind = valueKind;
  }
};

// Index record: base[first] or base[first,second].
struct HoIndexRef {
  HoValue base;
  HoValue first;
  HoValue second;
  bool hasSecond = false;
};

// Property record: base.name.
struct HoPropertyRef {
  HoValue base;
  const char *name = nullptr;  // interned; may be the empty text
};

// Scene-object record: scene::name, naming an object of one kind in that scene.
struct HoSceneObjectRef {
  HoValue scene;
  HoValue name;                      // a text, or a variable holding the text
  int32_t objectKind = kValueEmpty;  // element, group, function, task, event or variable
};
