// HoWorld's input: sampling keys and buttons once a frame, the pointer's input pass, miss
// check and light in the update step and the input latches at the end of the step.
#include "shell/world_input.h"

#include "engine/window/input.h"
#include "engine/window/window.h"
#include "scene/pointer_cursor.h"
#include "scene/pointer_input.h"
#include "shell/ho_game.h"
#include "shell/world.h"

void HoInputState::sample(HoKeyState &key, bool down) {
  key.down = down ? 1 : 0;
  if (down && !key.latched) key.latched = key.pressed = 1;
}

void HoInputState::latch() {
  for (HoKeyState &key : keys) key.latched = key.down, key.pressed = 0;
  for (HoKeyState *button : {&primary, &secondary}) button->latched = button->down, button->pressed = 0;
}

// The lock keys report their toggle state (KInput does that for their key numbers).
void HoWorld::sampleInput() {
  for (int32_t i = 0; i < HoInputState::kKeys; i++) HoInputState::sample(input_.keys[i], KInput::isKeyDown(i));
  HoInputState::sample(input_.primary, KInput::isLeftButtonDown());
  HoInputState::sample(input_.secondary, KInput::isRightButtonDown());
}

HoPointerStep HoWorld::pointerStep() {
  HoPointerStep step;
  step.context = &context_;
  step.config = gameConfig_;
  step.gameScene = scenes_->gameScene;
  step.hud = scenes_->hud;
  step.currentScene = currentScene;
  step.topScene = topScene;
  step.busy = context_.runtime.busy;
  step.buttonDown = input_.primary.down != 0;
  step.rightPressed = input_.secondary.pressed != 0;
  step.gameplay = &gameplay_;
  step.mouseX = KInput::getMouseX();
  step.mouseY = KInput::getMouseY();
  step.pointerX = &pointerX_;
  step.pointerY = &pointerY_;
  return step;
}

void HoWorld::runPointerInput() {
  if (KInput::takeClick()) pointer_.clickRequested = 1;
  if (KInput::takeEscape()) pointer_.escapeRequested = 1;
  runInputPass(pointer_, pointerStep());
  reportPointerTargets(pointer_, context_.runtime.pointer);
}

void HoWorld::runPointerMissCheck() { runMissCheck(pointer_, pointerStep()); }

void HoWorld::runPointerLight() { stepPointerLight(pointer_, gameConfig_, systemElements_.pointerLight); }

void HoWorld::latchInput() { input_.latch(); }
