// HoWorldScenes: the scene slots during the passes over one script.
#include "shell/world_scenes.h"

#include "engine/system/encoding.h"
#include "script/script.h"
#include "shell/world.h"

void HoWorldScenes::beginScriptPasses(HoScript *script) {
  HoScene *scene = script->scene;
  world_.setSceneSlots(scene && scene->parent ? scene->parent : scene, scene);
}

void HoWorldScenes::endScriptPasses() { world_.setSceneSlots(nullptr, nullptr); }

bool HoWorldScenes::hasLocalizedText(const char *key) {
  return world_.localization().text(key, KEncoding::kUtf8) != nullptr;
}
