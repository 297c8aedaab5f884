// HoInputState: the keys and mouse buttons as the world samples them once a frame; a press is
// seen by exactly one update step.
#pragma once

#include <cstdint>

struct HoKeyState {
  uint8_t down = 0;     // held now
  uint8_t latched = 0;  // held when the last step ended (or since this press was seen)
  uint8_t pressed = 0;  // went down since the last step: true for one step
};

struct HoInputState {
  static constexpr int32_t kKeys = 100;
  HoKeyState keys[kKeys];
  HoKeyState primary, secondary;  // mouse buttons

  // Records whether a key or button is held now; a new press sets latched and pressed.
  static void sample(HoKeyState &key, bool down);
  // The end of an update step: latched follows down and pressed is cleared.
  void latch();
};
