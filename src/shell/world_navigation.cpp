// HoWorld and scene navigation: the navigation wired to the world's scenes, resources and
// music, the first scene change, the scenes updated in a step and drawn in a frame.
#include "shell/world_navigation.h"

#include "engine/render/graphic.h"
#include "engine/window/window.h"
#include "media/texture.h"
#include "scene/navigation_support.h"
#include "scene/scene.h"
#include "scene/scene_reload.h"
#include "scene/scene_resources.h"
#include "scene/scene_stack.h"
#include "scene/scene_draw.h"
#include "scene/scene_update.h"
#include "shell/ho_game.h"
#include "shell/world.h"

void HoWorldNavigation::currentChanged(HoScene *scene) { world_.setSceneSlots(scene, world_.topScene); }

void HoWorldNavigation::entered(HoScene *scene, bool sceneWasActive) { world_.saveOnEntering(scene, sceneWasActive); }

void HoWorldNavigation::refreshInterface(HoScene *scene) { world_.resetInterfaceForScene(scene); }

void HoWorldNavigation::resetTiming() {
  world_.oneStepOverride = true;
  if (world_.game().window) world_.game().window->resetFrameTiming();
  world_.game().timeAccumulator = 0;
}

// The first scene change goes to the restart target; without one (or when it names no
// scene) the switch enters the game's "startup" scene.
void HoWorld::startNavigation() {
  navigation_.registry = scenes_.get();
  navigation_.context = &context_;
  navigation_.config = gameConfig_;
  navigation_.cache = cache_.get();
  navigation_.music = &media_.music;
  navigation_.host = &navigationHost_;
  commands_.setNavigation(&navigation_, &pointer_);
  const std::string &target = restartTarget();
  goToScene(navigation_, target.empty() ? nullptr : scenes_->findScene(target.c_str()), nullptr);
}

// The transitions and layers, then the busy flags and the top scene from the previous
// step's counters.
void HoWorld::stepNavigation() {
  ::stepNavigation(navigation_);
  updateBusyAndTop(navigation_);
  setSceneSlots(navigation_.current, navigation_.top);
  media_.setScreenFade(navigation_.screenFade);
}

// A scene in play gives back the pictures of its old elements and takes those of the new ones;
// the scene slots, which the script passes move, come back to the current and top scenes.
void HoWorld::gotoClean(HoScene *scene) {
  bool held = sceneHeld(navigation_, scene);
  if (held) releaseScene(*cache_, scene);
  reloadScene(*scenes_, scene);
  if (held) acquireScene(*cache_, context_, scene);
  setSceneSlots(navigation_.current, navigation_.top);
  goToScene(navigation_, scene, nullptr);
}

void HoWorld::updateScenes() {
  particles_.updateFreeEmitters();
  HoScene *scenes[kMaxStackScenes];
  int32_t count = scenesToUpdate(navigation_, paused(), scenes);
  for (int32_t i = 0; i < count; i++) updateOneScene(scenes[i]);
}

void HoWorld::updateOneScene(HoScene *scene) { updateScene(scene, elementStep()); }

HoMusicScene HoWorld::musicScene() const {
  HoMusicScene music;
  music.gameplayScene = currentScene && currentScene->isGameplay;
  music.sceneLeaving = navigation_.state == HoTransition::kLeaving;
  music.sceneChangeRunning = navigation_.transitionRunning();
  return music;
}

void HoWorld::drawScenes() {
  HoStackDraw draws[kMaxStackScenes];
  int32_t count = scenesToDraw(navigation_, draws);
  for (int32_t i = 0; i < count; i++) {
    if (draws[i].veilAlpha > 0.0f) drawVeil(draws[i].veilAlpha);
    drawOneScene(draws[i].scene, draws[i].alpha);
  }
  // The message on top and the item in hand follow, over every scene (world.cpp).
}

// Through its camera, zoomed as navigation left it this step.
void HoWorld::drawOneScene(HoScene *scene, float alpha) {
  drawScene(scene, alpha, sceneZoom(scene), sceneDrawing());
}

// The black veil is drawn through the picture of the system element "white"; without that
// picture there is none.
void HoWorld::drawVeil(float alpha) {
  HoTexture *white = systemElements_.white;
  if (!white || !white->graphic) return;
  white->graphic->fillRect(0.0f, 0.0f, 1024.0f, 768.0f, 0.0f, 0.0f, 0.0f, alpha);
}
