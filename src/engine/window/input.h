// KInput: the pointer in game coordinates, mouse buttons, keys and the system cursor.
#pragma once

#include <cstdint>

struct KGameArea;

class KInput {
 public:
  // Pointer position in logical game pixels; 0 before a window exists.
  static int32_t getMouseX();
  static int32_t getMouseY();
  // The primary button (the right physical one when the buttons are swapped).
  static bool isLeftButtonDown();
  // The secondary button.
  static bool isRightButtonDown();
  static bool isMiddleButtonDown();
  // Moves the pointer to a game position.
  static void setMousePosition(int32_t x, int32_t y);

  // The system keeps a cursor display count; the cursor shows while it is 0 or more.
  // These repeat the show or hide until the count crosses zero, and remember whether the
  // engine hides the cursor.
  static void showSystemCursor();
  static void hideSystemCursor();
  static bool isSystemCursorHiddenByEngine();
  static int32_t getCursorDisplayCount();

  // Latches the window's events set and the game takes once per update step: a press of the
  // primary button, and a press of the escape key. Each reads true once per press.
  static bool takeClick();
  static bool takeEscape();

  static int32_t keyCodeOf(int32_t virtualKey);
  // Whether the key of an engine key number is held; for the lock keys, their toggle state.
  static bool isKeyDown(int32_t keyCode);

  // --- Fed by the window ---
  // native: the platform window (null when none); logical size and the area it is drawn in.
  static void attachWindow(void *native, int32_t logicalWidth, int32_t logicalHeight);
  static void detachWindow();
  static void setGameArea(const KGameArea &area);
  // Pointer in window coordinates.
  static void recordPointer(double windowX, double windowY);
  // button: 1 left, 2 right, 3 middle, as the platform reports them (physical).
  static void recordButton(int32_t button, bool down);
  static void recordKey(int32_t keyCode, bool down);
  static void recordLockKeys(bool numLock, bool scrollLock);
  // Whether the platform reports swapped buttons unmapped (X11 and Wayland already deliver
  // the primary button as button 1, so this stays false there).
  static void setButtonsSwapped(bool swapped);
  // Forgets buttons, keys and the latches (focus changes and a new window).
  static void releaseAll();
};
