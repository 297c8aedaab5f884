// Pointer input: the input pass of an update step (what lies under the pointer and what a
// click means, dragging, over-clicking, clicks on nothing, escape), the report the handlers
// read, and the miss check after the scripts.
#pragma once

#include <cstdint>

#include "scene/pointer_state.h"

class HoConfiguration;
class HoPointerGameplay;
class HoScriptContext;
struct HoPointerReport;
struct HoScene;
struct HoValue;

// The world as pointer input sees it in one step.
struct HoPointerStep {
  HoScriptContext *context = nullptr;
  const HoConfiguration *config = nullptr;  // "data/game.cfg", or null
  HoScene *gameScene = nullptr;
  HoScene *hud = nullptr;
  HoScene *currentScene = nullptr;
  HoScene *topScene = nullptr;
  bool busy = false;        // the world is busy: pointer input is blocked
  bool buttonDown = false;  // the primary button, as sampled for this frame
  bool rightPressed = false;  // the secondary button went down for this step
  HoPointerGameplay *gameplay = nullptr;  // the inventory and hidden-object mode, or null
  int32_t mouseX = 0, mouseY = 0;
  HoValue *pointerX = nullptr, *pointerY = nullptr;  // "##pointer_x" and "##pointer_y"
};

// Once per update step, after the scene transitions and before the scripts.
void runInputPass(HoPointerState &pointer, const HoPointerStep &step);
// The elements the handler blocks of this step fire against.
void reportPointerTargets(const HoPointerState &pointer, HoPointerReport &report);
// After the scripts of the step: a held item or hidden object that met nothing goes back.
void runMissCheck(HoPointerState &pointer, const HoPointerStep &step);
// Lets go of the pressed element without an end of move (before a save, and on open).
void releasePressed(HoPointerState &pointer);
