// Going from one current scene to another: leaving with the fade to black and the camera
// zoom toward the portal, the switch (resources, layers, save, music), entering with the
// fade in; the busy flags and the top scene.
#include <algorithm>

#include "core/configuration.h"
#include "core/numbers.h"
#include "scene/element.h"
#include "scene/navigation.h"
#include "scene/navigation_support.h"
#include "scene/scene.h"
#include "scene/scene_registry.h"
#include "script/script_context.h"
#include "script/step_phases.h"

namespace {

constexpr int32_t kDefaultSteps = 50;
constexpr float kScreenWidth = 1024.0f, kScreenHeight = 768.0f;
constexpr float kCentreX = 512.0f, kCentreY = 384.0f;

void countBusy(HoNavigation &nav) {
  if (nav.context) nav.context->runtime.busyCounter++;
}

bool noHud(const HoScene *scene) {
  const HoValue *value = scene ? scene->noHudValue : nullptr;
  return value && value->kind == kValueNumber && value->number != 0.0f;
}

HoScene *hud(const HoNavigation &nav) { return nav.registry ? nav.registry->hud : nullptr; }

void leave(HoNavigation &nav) {
  HoScene *scene = nav.current;
  if (!noHud(scene)) raiseSceneEvent(hud(nav), "leave");
  leaveScene(scene);
  nav.screenFade = 0.0f;
  nav.state = HoTransition::kSwitching;
}

// The scene the switch goes to when nothing was asked for: the game's "startup" scene.
HoScene *startupScene(const HoNavigation &nav) {
  const char *name = nav.config ? nav.config->getText("startup", "") : "";
  return name && *name && nav.registry ? nav.registry->findScene(name) : nullptr;
}

// Every layer closes at once, emptied without "closed". The slot empties at the next step's
// layer step, so that the layer's scene is still on top (its script live) while "close" fires.
void closeAllLayers(HoNavigation &nav) {
  for (HoLayer &layer : nav.layers) {
    layer.pending = nullptr;
    if (!layer.scene) continue;
    layer.counter = -1;
    layer.length = 0;
    layer.state = HoLayerState::kClosing;
    raiseSceneEvent(layer.scene, "close");
  }
}

void switchScene(HoNavigation &nav) {
  if (!nav.target) nav.target = startupScene(nav);
  HoScene *old = nav.current, *next = nav.target;
  bool same = old == next;
  if (old && !same) releaseForSwitch(nav, old);
  closeAllLayers(nav);
  bool wasGameplay = old && old->isGameplay, isGameplay = next && next->isGameplay;
  if (isGameplay && !wasGameplay) holdGameplayCommon(nav, true);
  nav.current = next;
  nav.target = nullptr;
  nav.source = nullptr;
  nav.screenFade = 0.0f;
  if (nav.host) nav.host->currentChanged(next);
  if (next && !same) acquireForSwitch(nav, next);
  // Leaving gameplay for the menus gives back what every gameplay scene shares.
  if (wasGameplay && !isGameplay) holdGameplayCommon(nav, false);
  if (nav.host) nav.host->entered(next, nav.top != nullptr);
  if (nav.host) nav.host->refreshInterface(next);
  if (!noHud(next)) raiseSceneEvent(hud(nav), "enter");
  enterScene(next);
  requestBackgroundMusic(nav, next);
  if (nav.host) nav.host->resetTiming();
  nav.counter = 0;
  nav.length = transitionSteps(next, true);
  nav.state = HoTransition::kEntering;
  // With no scene at all there is nothing to fade in, and nothing to keep the world busy for.
  if (!next) {
    nav.state = HoTransition::kIdle;
    nav.screenFade = 1.0f;
  }
}

void finishEntering(HoNavigation &nav) {
  raiseSceneEvent(nav.current, "entered");
  HoScene *zone = nav.pendingZoomZone;
  if (zone && nav.current && zone->parent == nav.current) {
    openLayered(nav, zone, nav.pendingZoomSource);
    nav.pendingZoomZone = nullptr;
    nav.pendingZoomSource = nullptr;
  }
  nav.state = HoTransition::kIdle;
  nav.screenFade = 1.0f;
}

// The current scene zooms toward the portal while the screen darkens, kept so that the
// zoomed picture still covers the screen.
void zoomTowardSource(HoNavigation &nav) {
  HoScene *scene = nav.current;
  if (!scene) return;
  scene->zoomScale = 1.0f;
  scene->zoomCentreX = kCentreX;
  scene->zoomCentreY = kCentreY;
  if (nav.state != HoTransition::kLeaving || !nav.source || !nav.config) return;
  float base = nav.config->getReal("scenes.transition.camera_zoom", 2.0f);
  if (nav.config->findEntry("scenes.transition.camera_zoom") && base <= 0.0f) return;
  float fade = nav.screenFade;
  float scale = base + (1.0f - base) * fade;
  float ex = kScreenWidth - nav.source->cx.asNumber(), ey = kScreenHeight - nav.source->cy.asNumber();
  float x = ex + (kCentreX - ex) * fade, y = ey + (kCentreY - ey) * fade;
  x = std::max(std::min(x, kCentreX * scale), kScreenWidth - kCentreX * scale);
  y = std::max(std::min(y, kCentreY * scale), kScreenHeight - kCentreY * scale);
  scene->zoomScale = scale;
  scene->zoomCentreX = x;
  scene->zoomCentreY = y;
}

}  // namespace

int32_t transitionSteps(const HoScene *scene, bool opening) {
  const HoValue *value = scene ? (opening ? scene->openTimeValue : scene->closeTimeValue) : nullptr;
  if (!value || value->kind != kValueNumber) return kDefaultSteps;
  return std::max(1, secondsToSteps(value->number));
}

void goToScene(HoNavigation &nav, HoScene *scene, HoElement *source) {
  if (scene && scene == nav.target) return;
  nav.target = scene;
  nav.source = source;
  if (nav.current) {
    bool entering = nav.state == HoTransition::kEntering;
    nav.counter = 0;
    nav.length = transitionSteps(nav.current, false);
    raiseSceneEvent(nav.current, "leaving");
    if (entering) nav.counter = nav.length - 1;
    nav.state = HoTransition::kLeaving;
  } else {
    nav.state = HoTransition::kSwitching;
  }
  requestBackgroundMusic(nav, scene);
  countBusy(nav);
}

void stepTransition(HoNavigation &nav) {
  switch (nav.state) {
    case HoTransition::kIdle: break;
    case HoTransition::kLeaving:
      if (++nav.counter < nav.length) {
        nav.screenFade = 1.0f - static_cast<float>(nav.counter) / static_cast<float>(nav.length);
      } else {
        leave(nav);
      }
      break;
    case HoTransition::kSwitching: switchScene(nav); break;
    case HoTransition::kEntering:
      nav.counter++;
      nav.screenFade = std::min(1.0f, static_cast<float>(nav.counter) / static_cast<float>(nav.length));
      if (nav.counter >= nav.length) finishEntering(nav);
      break;
  }
  zoomTowardSource(nav);
}

void stepNavigation(HoNavigation &nav) {
  if (!nav.otherBusy) stepTransition(nav);
  stepLayers(nav);
}

HoScene *topSceneOf(const HoNavigation &nav) {
  for (int32_t i = HoNavigation::kLayers - 1; i >= 0; i--) {
    if (nav.layers[i].scene) return nav.layers[i].scene;
  }
  return nav.current;
}

// The transition's own busy step is the one the counter starts the next step with.
bool updateBusyAndTop(HoNavigation &nav) {
  if (nav.context) {
    HoRuntime &runtime = nav.context->runtime;
    int32_t running = nav.transitionRunning() ? 1 : 0;
    // The transition's count: the step the counter started with, or the goto of a transition
    // that began in the step.
    int32_t own = std::max(nav.ownBusy, running);
    nav.otherBusy = runtime.busyCounter > own || runtime.otherBusy > 0;
    beginStep(nav.context);
    nav.ownBusy = running;
    if (running) runtime.busyCounter = 1;
  }
  HoScene *top = topSceneOf(nav);
  if (top == nav.top) return false;
  pauseSceneVideos(nav.top);
  nav.top = top;
  return true;
}
