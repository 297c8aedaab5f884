// The update order and the draw order of the scenes in play.
#include "scene/scene_stack.h"

#include "scene/navigation.h"
#include "scene/scene.h"
#include "scene/scene_registry.h"

namespace {

// This is the share of a layer's opening amount that becomes the veil under it. For example, a
// layer at amount 0.5 with fade 1 gets a veil of 0.5 × 1 × 0.75 = 0.375.
constexpr float kVeilShare = 0.75f;

// A missing value, a value that is not a number, and the number 0 all read as unset.
bool numberSet(const HoValue *value) { return value && value->kind == kValueNumber && value->number != 0.0f; }

// Some fully open layer hides the current scene and does not let it run on.
bool currentCovered(const HoNavigation &nav) {
  // Only layers at amount 1 or more count, so a layer that is still opening lets the current scene
  // go on updating.
  for (const HoLayer &layer : nav.layers) {
    if (layer.scene && layer.amount >= 1.0f && !numberSet(layer.scene->nonBlockingValue)) return true;
  }
  return false;
}

struct SceneList {
  HoScene **scenes;
  int32_t count = 0;
  void add(HoScene *scene) {
    // Null scenes are skipped without taking a slot. There are at most nine adds per call, which
    // matches kMaxStackScenes.
    if (scene) scenes[count++] = scene;
  }
};

void addLayer(const HoLayer &layer, bool backgroundFade, HoStackDraw *draws, int32_t &count) {
  // A layer that is empty or closed (amount 0 or less) adds no draw and leaves count as it was.
  if (!layer.scene || layer.amount <= 0.0f) return;
  float fade = 1.0f;
  const HoValue *value = layer.scene->backgroundFadeValue;
  // Only layers 0 and 1 take the scene's background fade number. For layers 2 and 3, and when that
  // value is not a number, the fade stays 1.
  if (backgroundFade && value && value->kind == kValueNumber) fade = value->number;
  draws[count++] = HoStackDraw{layer.scene, layer.alpha, fade * layer.amount * kVeilShare};
}

}  // namespace

bool hudHidden(const HoNavigation &nav) { return nav.current && numberSet(nav.current->noHudValue); }

int32_t scenesToUpdate(const HoNavigation &nav, bool paused, HoScene **scenes) {
  SceneList list{scenes};
  const HoSceneRegistry *registry = nav.registry;
  if (registry) list.add(registry->gameScene);
  if (paused) {
    // The topmost layer is the highest index that holds a scene; while paused it is the only scene
    // that runs after the game scene.
    for (int32_t i = HoNavigation::kLayers - 1; i >= 0; i--) {
      if (nav.layers[i].scene) {
        list.add(nav.layers[i].scene);
        break;
      }
    }
    return list.count;
  }
  if (!currentCovered(nav)) list.add(nav.current);
  list.add(nav.layers[0].scene);
  list.add(nav.layers[1].scene);
  // The HUD sits between layers 1 and 2 here, the same place it takes in scenesToDraw.
  if (registry && !hudHidden(nav)) list.add(registry->hud);
  list.add(nav.layers[2].scene);
  list.add(nav.layers[3].scene);
  if (registry) {
    list.add(registry->overHud);
    list.add(registry->pointers);
  }
  return list.count;
}

int32_t scenesToDraw(const HoNavigation &nav, HoStackDraw *draws) {
  int32_t count = 0;
  if (nav.current) draws[count++] = HoStackDraw{nav.current, 1.0f, 0.0f};
  addLayer(nav.layers[0], true, draws, count);
  addLayer(nav.layers[1], true, draws, count);
  const HoSceneRegistry *registry = nav.registry;
  if (registry && registry->hud && !hudHidden(nav)) draws[count++] = HoStackDraw{registry->hud, 1.0f, 0.0f};
  addLayer(nav.layers[2], false, draws, count);
  addLayer(nav.layers[3], false, draws, count);
  if (registry && registry->overHud) draws[count++] = HoStackDraw{registry->overHud, 1.0f, 0.0f};
  return count;
}
