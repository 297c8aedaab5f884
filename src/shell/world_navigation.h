// HoWorldNavigation: what scene changes ask of the world: the scene values that follow the
// current scene, the save on entering a gameplay scene, and a fresh frame clock after a
// switch.
#pragma once

#include "scene/navigation.h"

class HoWorld;

class HoWorldNavigation : public HoNavigationHost {
 public:
  explicit HoWorldNavigation(HoWorld &world) : world_(world) {}

  void currentChanged(HoScene *scene) override;
  void entered(HoScene *scene, bool sceneWasActive) override;
  void refreshInterface(HoScene *scene) override;
  void resetTiming() override;

 private:
  HoWorld &world_;
};
