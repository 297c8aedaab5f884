// HoWorldScenes: the world's scene registry; while a script is compiled or initialised the
// world's top scene is the script's scene and its current scene that scene's parent.
#pragma once

#include "scene/scene_registry.h"

class HoWorld;

class HoWorldScenes : public HoSceneRegistry {
 public:
  HoWorldScenes(HoWorld &world, HoScriptContext *context) : HoSceneRegistry(context), world_(world) {}

  void beginScriptPasses(HoScript *script) override;
  void endScriptPasses() override;
  bool hasLocalizedText(const char *key) override;
  // Items come from the world's inventory.
  HoInventoryItem *findItem(const char *name) override;
  HoValue *itemProperty(HoInventoryItem *item, const char *name, HoCreate create) override;
  const char *itemName(const HoInventoryItem *item) override;
  void countItemElement(HoInventoryItem *item, bool multiPart) override;
  void bindHiddenObjectScene(HoScene *scene) override;

 private:
  HoWorld &world_;
};
