// Scripted input handed to the window: handled exactly like the window system's own events.
#pragma once

#include <cstdint>

enum class KSyntheticKind { Move, ButtonDown, ButtonUp, KeyDown, KeyUp, Text, FocusLost, FocusGained };

struct KSyntheticInput {
  KSyntheticKind kind = KSyntheticKind::Move;
  int32_t x = 0, y = 0;       // logical game pixels (pointer events)
  int32_t button = 1;         // 1 left, 2 right, 3 middle
  int32_t virtualKey = 0;     // key events, Windows numbering
  const char *text = nullptr; // Text: UTF-8
};
