// The pieces of the input pass, each in its own file: scene input with the element scan, the
// drag step and the over-click step.
#pragma once

#include "scene/pointer_input.h"

struct HoElement;

// Runs the scene's handler blocks in marking mode, then the element scan; true when the
// scene handled the pointer (something is under it that the scene reacts to).
bool runSceneInput(HoPointerState &pointer, const HoPointerStep &step, HoScene *scene);
// Starts a press on a draggable element at the pointer.
void startPress(HoPointerState &pointer, HoElement *element);
// Moves the pressed element with the pointer while the button is down; ends the press when
// it is up.
void runDragStep(HoPointerState &pointer, const HoPointerStep &step);
// Counts fast clicks in a hidden-object scene; true when the step counts as busy.
bool runOverClickStep(HoPointerState &pointer, const HoPointerStep &step);

// Scene values: "#layer" rounded (0 when not a number), and flags set to a number other
// than 0.
int32_t sceneLayer(const HoScene *scene);
bool sceneFlag(const HoValue *value);
