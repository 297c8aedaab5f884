// HoWorld: construction, the step loop and drawing of the (still empty) world.
#include "shell/world.h"

#include "engine/window/window.h"
#include "shell/ho_game.h"

HoWorld::HoWorld(HoGame &game) : game_(game) {
  oneStepOverride = true;
  if (game_.window) game_.window->resetFrameTiming();
  game_.timeAccumulator = 0;
  ready = active = true;
}

HoWorld::~HoWorld() { ready = active = false; }

int32_t HoWorld::update(int32_t frameSteps) {
  int32_t steps = stepsFor(frameSteps);
  stepCounter += steps;
  return steps;
}

void HoWorld::draw() {
  if (!game_.window) return;
  game_.window->setDefaultView();
  game_.window->setClearColor(0, 0, 0, 1);
  game_.window->setWorldView(0, 0, 0, 1, true);
}
