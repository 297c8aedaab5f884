// HoWorld's update step: the step counter, scene navigation with the busy flags and the top
// scene, pointer input, the script phases over the live scripts, and the scene updates.
#include "engine/ui/ui_element.h"
#include "scene/scene.h"
#include "script/step_phases.h"
#include "shell/world.h"

void HoWorld::step() {
  stepCounter++;
  media_.advanceVideos();
  stepNavigation();
  clearHoverTargets();
  runPointerInput();
  HoScript *live[kMaxLive];
  int32_t count = liveScripts(live);
  runStepPhases(live, count);
  runPointerMissCheck();
  stepInterface();
  updateScenes();
  runPointerLight();
  stepElementSounds();
  media_.stepMusic(musicScene());
  stepSubtitle(media_.subtitle);
  // The interface elements (text input fields) advance their animations and caret.
  KUIElement::updateAll();
  latchInput();
}

void HoWorld::stepInterface() {
  stepInventoryAndHiddenObjects();
  stepMessageAndTooltip();
}

// A scene value that holds a number other than 0 (above 0 when above is set).
bool HoWorld::flagSet(HoScene *scene, const HoValue *value, bool above) const {
  if (!scene || !value || value->kind != kValueNumber) return false;
  return above ? value->number > 0.0f : value->number != 0.0f;
}

// The global script; the current scene's script while a non-blocking scene is on top; the
// top scene's; the HUD's unless the current scene hides it; the over-HUD's; the pointers'.
int32_t HoWorld::liveScripts(HoScript **scripts) {
  int32_t count = 0;
  auto add = [&](HoScene *scene) {
    if (!scene || !scene->script) return;
    for (int32_t i = 0; i < count; i++) {
      if (scripts[i] == scene->script) return;
    }
    scripts[count++] = scene->script;
  };
  add(scenes_->gameScene);
  if (currentScene && topScene && topScene != currentScene && flagSet(topScene, topScene->nonBlockingValue, true)) {
    add(currentScene);
  }
  add(topScene);
  if (!currentScene || !flagSet(currentScene, currentScene->noHudValue, false)) add(scenes_->hud);
  add(scenes_->overHud);
  add(scenes_->pointers);
  return count;
}

void HoWorld::setSceneSlots(HoScene *current, HoScene *top) {
  currentScene = current;
  topScene = top;
  mainScene_.set(kValueScene, current);
  activeScene_.set(kValueScene, top);
  rootScene_.set(kValueScene, current && current->parent ? current->parent : current);
}
