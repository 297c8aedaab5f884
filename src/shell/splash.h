// HoSplash: the publisher logo shown for four seconds before the world is built.
#pragma once

class HoGame;
class KGraphic;

class HoSplash {
 public:
  static constexpr const char *kLogoPath = "data/interface/velk/velk.png";

  explicit HoSplash(HoGame &game);
  ~HoSplash();
  HoSplash(const HoSplash &) = delete;
  HoSplash &operator=(const HoSplash &) = delete;

  // Once a frame: advances the clock by the game's frame time, then draws the logo.
  void updateAndDraw();
  double elapsed = 0;

 private:
  void draw();
  KGraphic *image_ = nullptr;  // null when the logo could not be loaded
  HoGame &game_;
};
