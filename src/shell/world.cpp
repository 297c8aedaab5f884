// HoWorld: the process-wide current world and restart target, the per-frame calls, hooks
// and drawing.
#include "shell/world.h"

#include "engine/sound/sound.h"
#include "engine/render/batch.h"
#include "engine/window/window.h"
#include "media/sprite_batch.h"
#include "media/resource_cache.h"
#include "scene/scene.h"
#include "scene/scene_load.h"
#include "script/functions.h"
#include "shell/ho_game.h"

namespace {

HoWorld *gCurrent = nullptr;

std::string &restartTargetText() {
  static std::string target;
  return target;
}

}  // namespace

HoWorld::HoWorld(HoGame &game)
    : game_(game),
      scenes_(std::make_unique<HoWorldScenes>(*this, &context_)),
      media_(game, context_),
      commands_(*this, context_),
      localization_(context_.names()),
      saves_(*this, context_, *scenes_) {
  gCurrent = this;
  build();
}

// The teardown order: the scenes (with their elements) before the resource cache whose
// records they hold, and the pools and names (the context) last.
HoWorld::~HoWorld() {
  ready = active = false;
  closing = true;
  syncOptions();
  // The videos' clips go first, then the music stops.
  media_.close();
  gameplay_.inventory.finishAllFlights();
  scenes_.reset();
  cache_.reset();
  spriteBatch_.reset();
  batch_.reset();
  // The sound system shuts down; the next world's first sound starts it again.
  KSound::shutdown();
  // The fonts, the profiles, the pools and last the interface root go with the members.
  if (gCurrent == this) gCurrent = nullptr;
}

HoWorld *HoWorld::current() { return gCurrent; }

const std::string &HoWorld::restartTarget() { return restartTargetText(); }

void HoWorld::setRestartTarget(const char *sceneName) { restartTargetText() = sceneName ? sceneName : ""; }

int32_t HoWorld::update(int32_t frameSteps) {
  int32_t steps = stepsFor(frameSteps);
  syncOptions();
  for (int32_t i = 0; i < steps; i++) step();
  syncOptions();
  errorSeen = errorSeen || context_.scriptErrorSeen();
  return steps;
}

void HoWorld::callHook(const char *name) {
  syncOptions();
  ::callHook(&context_, name);
  syncOptions();
}

void HoWorld::syncOptions() { options_.sync(); }

const char *HoWorld::currentSceneName() const {
  return currentScene && currentScene->name ? currentScene->name : "";
}

void HoWorld::draw() {
  if (!game_.window) return;
  game_.window->setDefaultView();
  game_.window->setClearColor(0, 0, 0, 1);
  game_.window->setWorldView(0, 0, 0, 1, true);
  drawScenes();
  drawMessageOnTop();
  drawSubtitle();
  drawPointerOverlay();
  if (navigation_.screenFade < 1.0f) drawVeil(1.0f - navigation_.screenFade);
}
