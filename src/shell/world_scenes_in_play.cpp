// What the update and the drawing of one scene in play take from the world: the runtime,
// the emitters, the pointer's hover and press, the batch, the fonts and the texts.
#include "engine/window/window.h"
#include "gameplay/hidden_objects.h"
#include "media/resource_cache.h"
#include "media/sprite_batch.h"
#include "scene/element_clock.h"
#include "scene/scene.h"
#include "scene/scene_draw.h"
#include "scene/scene_resources.h"
#include "scene/scene_update.h"
#include "shell/ho_game.h"
#include "shell/world.h"

// What one scene's update needs of the world this step.
HoElementStep HoWorld::elementStep() {
  HoElementStep step;
  step.runtime = &context_.runtime;
  step.particles = &particles_;
  step.hovered = pointer_.hovered;
  step.pointerBlocked = pointer_.blocked != 0;
  step.hiddenObjectUpdate = [](HoScene *scene, void *game) { static_cast<HoHiddenObjects *>(game)->update(scene); };
  step.hiddenObjectArgument = &gameplay_.hiddenObjects;
  return step;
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
