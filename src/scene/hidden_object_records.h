// The records of hidden-object scenes that scene files, pointer input and element drawing
// share with the hidden-object game: the list entry and the per-element record. The rules
// that change them live in the gameplay layer.
#pragma once

#include <cstdint>

#include "core/ho_array.h"

struct HoElement;
struct HoEmitter;
struct HoScene;

// Slots 0 to 11 of a list are shown in the HUD; higher slots wait in reserve.
constexpr int32_t kShownHiddenObjectSlots = 12;
constexpr int32_t kHiddenObjectNameSize = 64;

// One name of a scene's list of objects to find.
struct HoHiddenObjectEntry {
  HoScene *scene = nullptr;
  char name[kHiddenObjectNameSize] = {};  // the element name up to its first "|"
  int32_t index = -1;                     // the slot; -1 before layout
  float x = 0.0f, y = 0.0f;               // centre x and base line of the slot
  float width = 168.0f, height = 23.0f;
  HoArray<HoElement> instances;  // the elements of this name
  uint8_t forced = 0;            // the random reduction keeps it
  uint8_t complex = 0;           // some instance has a drop target
  int32_t foundCount = 0;
  int32_t struckCount = 0;
  uint8_t drawn = 0;  // drawn in the current drawing of the list
  float alpha = 0.0f;
};

// The hidden-object record of an element of a hidden-object scene ("ho_", "picked_ho_" and
// "target_" elements, and elements a script picks for an entry).
struct HoHiddenObjectState {
  uint8_t found = 0;
  uint8_t disappearing = 0;  // on the record of the element that plays the effect
  uint8_t gone = 0;          // the effect ended; cleared when the strike-out is booked
  uint8_t clicked = 0;       // found or placed
  uint8_t listed = 0;        // has been an instance of an entry (kept across list builds)
  HoHiddenObjectEntry *entry = nullptr;
  int32_t foundOrder = 0;  // the entry's found count when this instance was found
  HoElement *target = nullptr;  // where a complex object must be dropped
  HoElement *source = nullptr;  // on a target's record: the object that belongs there
  HoElement *picked = nullptr;  // the element that plays the disappear effect
  float strikeProgress = 0.0f;  // pixels of strike-out; -1 when complete
  HoEmitter *foundEffect = nullptr;
  int32_t disappearCounter = 0;  // -70 at the start of the effect, +1 a step
  float dissolveProgress = 0.0f;  // pixels dissolved from the left
  float minX = 0.0f, minY = 0.0f, maxX = 1024.0f, maxY = 768.0f;  // the picked element on screen
  HoEmitter *dissolveEffects[2] = {};
};

// The hidden-object state of a scene: its list in slot order and the round's two flags.
struct HoHiddenObjectList {
  HoArray<HoHiddenObjectEntry> entries;
  uint8_t mode = 0;      // a round is running
  uint8_t finished = 0;  // the round ended and ho_finished ran
  // The list was drawn since the last update: the drawing then completes the strike-outs;
  // otherwise the update does (a HUD without the list's bar still finishes the round).
  uint8_t drawnSinceUpdate = 0;
};

// Whether pointer input may find the element: it is an instance of an entry shown in the
// list and not found yet.
bool isFindableHiddenObject(const HoElement *element);
// Whether the element is the drop place of a complex object whose entry is not complete.
bool isHiddenObjectDropPlace(const HoElement *element);
// While the element's picked element dissolves, the rectangle it is drawn clipped to;
// false when it is drawn whole.
bool hiddenObjectClip(const HoElement *element, float *x1, float *y1, float *x2, float *y2);
