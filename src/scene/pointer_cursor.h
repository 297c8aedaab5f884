// The pointer picture: which of the 16 cursors shows, at what opacity, and the flash of its
// light that plays now and then.
#pragma once

#include "scene/pointer_state.h"

class HoConfiguration;
struct HoElement;
struct HoScene;

// What the choice depends on besides the pointer state.
struct HoCursorContext {
  const HoScene *currentScene = nullptr;  // its "#no_pointer" hides the pointer
  bool busy = false;                      // the world is busy
  bool transitionRunning = false;         // a scene change is under way
  bool overSlot = false;                  // the pointer is over an item's slot in the bar
  bool slotTakeable = false;              // and that item can be taken into the hand
};

// Once a frame: the cursor index and alpha for the pointer's targets.
void selectCursor(HoPointerState &pointer, const HoCursorContext &context);

// Once a step: with "pointers.lights.timeout" seconds set, the current cursor's light
// ("pointer_light_%.2d", from lights) plays each time that much time has passed without one.
void stepPointerLight(HoPointerState &pointer, const HoConfiguration *config,
                      HoElement *const (&lights)[HoPointerState::kCursors]);
