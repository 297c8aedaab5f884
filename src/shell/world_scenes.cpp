// HoWorldScenes: the scene slots during the passes over one script.
#include "shell/world_scenes.h"

#include "engine/system/encoding.h"
#include "script/functions.h"
#include "script/script.h"
#include "shell/world.h"

void HoWorldScenes::beginScriptPasses(HoScript *script) {
  HoScene *scene = script->scene;
  // For a zoom zone whose parent is a location, current is the location and top is the zone; a
  // scene without a parent fills both slots; a script with no scene clears both.
  world_.setSceneSlots(scene && scene->parent ? scene->parent : scene, scene);
}

// Both slots are cleared so no script's scene stays current after its passes.
void HoWorldScenes::endScriptPasses() { world_.setSceneSlots(nullptr, nullptr); }

bool HoWorldScenes::hasLocalizedText(const char *key) {
  return world_.localization().text(key, KEncoding::kUtf8) != nullptr;
}

HoInventoryItem *HoWorldScenes::findItem(const char *name) {
  return world_.gameplay().inventory.findItem(name ? intern(name) : nullptr);
}

HoValue *HoWorldScenes::itemProperty(HoInventoryItem *item, const char *name, HoCreate create) {
  (void)create;
  // The create flag is ignored and the inventory's property slot is returned as found; a null item
  // or name gives null.
  return item && name ? world_.gameplay().inventory.properties().slot(item, intern(name)) : nullptr;
}

const char *HoWorldScenes::itemName(const HoInventoryItem *item) { return item ? item->name : nullptr; }

void HoWorldScenes::countItemElement(HoInventoryItem *item, bool multiPart) {
  if (item) HoInventory::countElement(item, multiPart);
}

void HoWorldScenes::bindHiddenObjectScene(HoScene *scene) {
  // A scene without a script gets no "ho_do_init" native.
  if (scene->script) bindNative(scene->script, "ho_do_init", &hiddenObjectInitNative);
}
