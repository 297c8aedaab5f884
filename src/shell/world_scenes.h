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

 private:
  HoWorld &world_;
};
