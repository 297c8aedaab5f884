// The four layers over the current scene: opening (a queued scene waits for the one in its
// slot to close), closing, and the zoom and alpha of both the layer and the current scene
// while a layer moves.
#include <algorithm>

#include "core/configuration.h"
#include "scene/element.h"
#include "scene/navigation.h"
#include "scene/navigation_support.h"
#include "scene/scene.h"
#include "script/script_context.h"

namespace {

constexpr float kScreenWidth = 1024.0f, kScreenHeight = 768.0f;
constexpr float kCentreX = 512.0f, kCentreY = 384.0f;

void countBusy(HoNavigation &nav) {
  if (nav.context) nav.context->runtime.busyCounter++;
}

// A scene with no layer value goes to slot 0. Any other value is clamped into 0..kLayers-1, so a
// value past the top shares the top slot.
int32_t layerOf(const HoScene *scene) {
  const HoValue *value = scene->layerValue;
  int32_t layer = value ? value->asInteger() : 0;
  return std::clamp(layer, 0, HoNavigation::kLayers - 1);
}

float numberOr(const HoValue *value, float fallback) {
  return value && value->kind == kValueNumber ? value->number : fallback;
}

float configReal(const HoNavigation &nav, const char *key, float fallback) {
  return nav.config ? nav.config->getReal(key, fallback) : fallback;
}

// The key is in the game's configuration and at most 0.
bool configOff(const HoNavigation &nav, const char *key) {
  return nav.config && nav.config->findEntry(key) && nav.config->getReal(key, 0.0f) <= 0.0f;
}

// openScene raises "open" here. When openLayered calls this, the scene is still only in pending,
// and the next stepLayers puts it into the slot; emptySlot puts it into the slot first.
void beginOpening(HoLayer &layer, HoScene *scene, HoElement *source) {
  layer.state = HoLayerState::kOpening;
  layer.counter = 0;
  layer.length = transitionSteps(scene, true);
  layer.openSource = source;
  openScene(scene);
}

void takeScene(HoNavigation &nav, HoLayer &layer, HoScene *scene) {
  layer.scene = scene;
  layer.pending = nullptr;
  // held records whether this slot itself acquired resources, so emptySlot gives back only what
  // the slot took.
  layer.held = holdLayerScene(nav, scene, true) ? 1 : 0;
}

void emptySlot(HoNavigation &nav, HoLayer &layer) {
  if (layer.held) holdLayerScene(nav, layer.scene, false);
  layer.held = 0;
  layer.scene = nullptr;
  layer.openSource = nullptr;
  layer.state = HoLayerState::kIdle;
  layer.amount = 0.0f;
  layer.alpha = 0.0f;
  // A scene queued by openLayered while the slot was still occupied starts opening at once, with
  // the source element saved when it was queued.
  if (HoScene *pending = layer.pending) {
    takeScene(nav, layer, pending);
    beginOpening(layer, pending, layer.queuedSource);
    layer.queuedSource = nullptr;
  }
}

void advance(HoNavigation &nav, HoLayer &layer) {
  // The divisor is at least 1, so a length of 0 never divides by zero.
  float length = static_cast<float>(std::max(1, layer.length));
  switch (layer.state) {
    case HoLayerState::kIdle: return;
    case HoLayerState::kOpening:
      layer.counter++;
      // With length 50, counter 25 gives amount 0.5. At counter 50 "opened" fires and the layer
      // rests at 1.
      layer.amount = std::clamp(static_cast<float>(layer.counter) / length, 0.0f, 1.0f);
      if (layer.counter >= layer.length) {
        raiseSceneEvent(layer.scene, "opened");
        layer.amount = 1.0f;
        layer.state = HoLayerState::kIdle;
      }
      break;
    case HoLayerState::kClosing:
      layer.counter++;
      // Closing takes length + 1 steps. With length 50, counters 1..49 shrink the amount (counter
      // 10 gives 0.8), counter 50 sets 0 and raises "closed", and counter 51 empties the slot.
      // With closeAllLayers' counter -1 and length 0, the first step reaches 0 == 0 without
      // "closed", and the next step empties the slot.
      if (layer.counter > layer.length) {
        emptySlot(nav, layer);
      } else if (layer.counter == layer.length) {
        layer.amount = 0.0f;
        if (layer.length > 0) raiseSceneEvent(layer.scene, "closed");
      } else {
        layer.amount = 1.0f - static_cast<float>(layer.counter) / length;
      }
      break;
  }
}

// The current scene zooms toward the element the layer opened from; the layer's scene grows
// from its starting scale (and from the element when zoom zones grow out of their source).
void applyZoom(HoNavigation &nav, HoLayer &layer) {
  HoScene *scene = layer.scene;
  float amount = layer.amount;
  HoElement *source = layer.openSource;
  float ex = source ? source->cx.asNumber() : 0.0f, ey = source ? source->cy.asNumber() : 0.0f;
  // The current scene zooms only while the layer has a source element. With camera_scale 1.5 at
  // amount 0.5, zoomScale is 1.25. A source at cx 700 with camera_zoom 1 moves the centre x from
  // 512 at amount 0 to 324 at amount 1.
  if (source && nav.current) {
    float c = configReal(nav, "scenes.zoom_zones.camera_scale", 1.0f);
    nav.current->zoomScale = (c - 1.0f) * amount + 1.0f;
    if (!configOff(nav, "scenes.zoom_zones.camera_zoom")) {
      float f = configReal(nav, "scenes.zoom_zones.camera_zoom", 1.0f);
      nav.current->zoomCentreX = (kScreenWidth - ex - kCentreX) * amount * f + kCentreX;
      nav.current->zoomCentreY = (kScreenHeight - ey - kCentreY) * amount * f + kCentreY;
    }
  }
  // The layer's scene scale runs from z at amount 0 to 1 at amount 1; with the 0.75 fallback,
  // amount 0.5 gives 0.875. A numeric zoomScaleValue on the scene replaces the configured value.
  float z = numberOr(scene->zoomScaleValue, configReal(nav, "scenes.zoom_zones.zoom_scale", 0.75f));
  scene->zoomScale = (1.0f - z) * amount + z;
  // With transition mode 1 and a source, the centre slides from the source point to the screen
  // centre; otherwise it stays at the centre.
  bool grows = nav.config && nav.config->getInteger("scenes.zoom_zones.transition", 0) == 1 && source;
  scene->zoomCentreX = grows ? (kCentreX - ex) * amount + ex : kCentreX;
  scene->zoomCentreY = grows ? (kCentreY - ey) * amount + ey : kCentreY;
  // Alpha runs from a to 1 in the same way; with the fallback of 0, alpha equals amount.
  float a = numberOr(scene->zoomAlphaValue, configReal(nav, "scenes.zoom_zones.zoom_alpha", 0.0f));
  layer.alpha = (1.0f - a) * amount + a;
}

}  // namespace

void openLayered(HoNavigation &nav, HoScene *scene, HoElement *source) {
  // Nothing opens while the current scene is leaving.
  if (!scene || nav.state == HoTransition::kLeaving) return;
  HoLayer &layer = nav.layers[layerOf(scene)];
  if (layer.scene == scene) return;
  layer.pending = scene;
  layer.counter = 0;
  // An occupied slot first closes its scene with that scene's close time. The new scene waits in
  // pending, and its source waits in queuedSource, until emptySlot starts it.
  if (HoScene *other = layer.scene) {
    layer.state = HoLayerState::kClosing;
    layer.length = transitionSteps(other, false);
    layer.queuedSource = source;
    raiseSceneEvent(other, "close");
  } else {
    beginOpening(layer, scene, source);
  }
  countBusy(nav);
}

void closeLayered(HoNavigation &nav, int32_t slot, int32_t steps) {
  // A negative slot means the topmost occupied slot; if every slot is empty, nothing happens.
  if (slot < 0) {
    for (slot = HoNavigation::kLayers - 1; slot >= 0 && !nav.layers[slot].scene; slot--) {
    }
  }
  if (slot < 0 || slot >= HoNavigation::kLayers || !nav.layers[slot].scene) return;
  HoLayer &layer = nav.layers[slot];
  layer.counter = 0;
  layer.state = HoLayerState::kClosing;
  // Passing 0 steps empties the slot at the next step without "closed", because counter 1 is
  // already past length 0.
  layer.length = steps >= 0 ? steps : transitionSteps(layer.scene, false);
  raiseSceneEvent(layer.scene, "close");
  countBusy(nav);
}

void stepLayers(HoNavigation &nav) {
  for (HoLayer &layer : nav.layers) {
    // A scene that is pending while its layer opens takes the slot here, before the first advance,
    // so "opened" later fires on it.
    if (layer.state == HoLayerState::kOpening && layer.pending) takeScene(nav, layer, layer.pending);
    advance(nav, layer);
    // Each layer that is still moving keeps the world busy for this step.
    if (layer.state != HoLayerState::kIdle) countBusy(nav);
    // A slot emptied with nothing pending gets no zoom, and its amount and alpha stay at 0.
    if (layer.scene) applyZoom(nav, layer);
  }
}

int32_t openZoomZoneLayer(const HoNavigation &nav) {
  for (int32_t i = 0; i < HoNavigation::kLayers; i++) {
    const HoLayer &layer = nav.layers[i];
    // The lowest slot wins. A zoom zone that is still opening counts; one that is closing does
    // not.
    if (layer.scene && layer.scene->isZoomZone && layer.state != HoLayerState::kClosing) return i;
  }
  return -1;
}
