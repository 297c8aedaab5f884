// HoWorld: one play-through of the loaded game, created by the frame loop when the splash ends.
#pragma once

#include "shell/world_interface.h"

class HoGame;

// So far the world holds no game data: it counts its steps and draws nothing.
class HoWorld : public HoWorldBase {
 public:
  explicit HoWorld(HoGame &game);
  ~HoWorld() override;

  void sampleInput() override {}
  int32_t update(int32_t frameSteps) override;
  void draw() override;
  void callHook(const char *) override {}
  void onDeactivate() override {}
  void onActivate() override {}
  void onShutdown() override {}

  int64_t stepCounter = 0;

 private:
  HoGame &game_;
};
