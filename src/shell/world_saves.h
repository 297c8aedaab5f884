// HoWorldSaves: the world as saving and loading see it (scenes, scripts, the scene slots,
// and the operations that run before a save).
#pragma once

#include "persistence/save_world.h"

class HoWorld;

// The running world as the save and load sequences see it: its scenes in play, pending
// work, the dragged object, item flights, the inventory, the lists, the message and music.
class HoWorldSaves : public HoSaveWorld {
 public:
  HoWorldSaves(HoWorld &world, HoScriptContext &context, HoSceneRegistry &scenes)
      : HoSaveWorld(context, scenes), world_(world) {}

  HoScene *currentScene() override;
  HoScene *overlayScene() override;
  // A loaded game goes to its scene; load_profile's change without a target enters the
  // game's "startup" scene.
  HoScene *transitionTarget() override;
  void requestSceneChange(HoScene *scene) override;
  bool sceneChangePending() override;
  bool openZoomZone(HoScene *&zone, HoElement *&source) override;
  void setPendingZoomZone(HoScene *zone, const char *sourceName) override;
  void completePending(HoScene *scene) override;
  // The element pressed or dragged with the pointer is let go.
  void releaseDragged() override;
  HoMusicState *music() override;
  HoMessageState *message() override;
  // A held hidden object goes back; flights end with their items delivered.
  void finishItemFlights() override;
  HoInventory *inventory() override;
  HoHiddenObjects *hiddenObjects() override;
  HoParticlePool *particles() override;

 private:
  HoWorld &world_;
};
