// HoWorld's scenes in play: the first scene entered, the scene updates of the step and the
// drawing of the scenes, back to front.
//
// FIXME: scene navigation replaces this file's choice of scenes: until goto, open and close
// exist the only scene in play is the current one, entered at once (without its scene
// events or fade), updated every step and drawn at full alpha without a zoom.
#include "engine/window/window.h"
#include "media/resource_cache.h"
#include "media/sprite_batch.h"
#include "scene/element_clock.h"
#include "scene/scene.h"
#include "scene/scene_draw.h"
#include "scene/scene_resources.h"
#include "scene/scene_update.h"
#include "shell/ho_game.h"
#include "shell/world.h"

// The restart target, else "startup".
void HoWorld::enterFirstScene() {
  const std::string &target = restartTarget();
  HoScene *scene = scenes_->findScene(target.empty() ? "startup" : target.c_str());
  if (!scene || scene->isSystem) return;
  acquireScene(*cache_, context_, scene);
  resetClocksOnEnter(scene);
  setSceneSlots(scene, scene);
}

void HoWorld::updateScenesInPlay() {
  particles_.updateFreeEmitters();
  HoElementStep step;
  step.runtime = &context_.runtime;
  step.particles = &particles_;
  step.hovered = pointer_.hovered;
  step.pointerBlocked = pointer_.blocked != 0;
  if (currentScene) updateScene(currentScene, step);
}

HoSceneDrawing HoWorld::sceneDrawing() {
  HoSceneDrawing drawing;
  drawing.window = game_.window;
  drawing.batch = spriteBatch_.get();
  drawing.particles = &particles_;
  drawing.fonts = &fonts_;
  drawing.localization = &localization_;
  drawing.hovered = pointer_.hovered;
  drawing.highlighted = pointer_.dragged ? pointer_.dragged : pointer_.pressed;
  drawing.worldFrame = static_cast<int32_t>(stepCounter);
  return drawing;
}

void HoWorld::drawScenesInPlay() {
  if (currentScene) drawScene(currentScene, 1.0f, HoSceneZoom{}, sceneDrawing());
}
