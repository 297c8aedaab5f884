// HoWorldSaves: the world as saving and loading see it (scenes, scripts, the scene slots,
// and the operations that run before a save).
#pragma once

#include "persistence/save_world.h"

class HoWorld;

class HoWorldSaves : public HoSaveWorld {
 public:
  HoWorldSaves(HoWorld &world, HoScriptContext &context, HoSceneRegistry &scenes)
      : HoSaveWorld(context, scenes), world_(world) {}

  HoScene *currentScene() override;
  HoScene *overlayScene() override;
  void completePending(HoScene *scene) override;

 private:
  HoWorld &world_;
};
