// KInput: pointer, buttons and keys as the window's events report them, and the cursor count.
#include "engine/window/input.h"

#include <SDL.h>

#include <cmath>

#include "engine/window/event.h"
#include "engine/window/game_area.h"
#include "engine/window/key_table.h"

namespace {

// Every KInput static method shares this one record. The window feeds it through the attach and
// record calls, and the game reads it.
struct InputState {
  bool attached = false;  // a window exists
  SDL_Window *window = nullptr;
  int32_t logicalWidth = 0, logicalHeight = 0;
  KGameArea area;
  double pointerX = 0, pointerY = 0;  // window coordinates
  // Indexed by K_BUTTON_LEFT to K_BUTTON_MIDDLE (1 to 3); recordButton never writes slot 0.
  bool buttons[4] = {};               // physical, by platform number
  bool keys[K_KEY_COUNT] = {};
  bool numLock = false, scrollLock = false;
  bool swapped = false;
  // A press sets a latch; only takeClick, takeEscape or releaseAll clear it. A press released
  // before the game reads it still counts once.
  bool clickLatch = false, escapeLatch = false;
  // Starts at 0, so the cursor shows until hideSystemCursor takes the count below zero.
  int32_t cursorCount = 0;
  bool engineHidesCursor = false;
};

InputState &state() {
  static InputState s;
  return s;
}

// Before the video subsystem is up the count is only kept; attachWindow applies it later.
void applyCursorCount() {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
  SDL_ShowCursor(state().cursorCount >= 0 ? SDL_ENABLE : SDL_DISABLE);
}

}  // namespace

// After detachWindow the last area stays stored, so the attached test is what returns 0.
int32_t KInput::getMouseX() {
  const InputState &s = state();
  if (!s.attached) return 0;
  return windowToGame(s.pointerX, s.area.left, s.area.width, s.logicalWidth);
}

int32_t KInput::getMouseY() {
  const InputState &s = state();
  if (!s.attached) return 0;
  return windowToGame(s.pointerY, s.area.top, s.area.height, s.logicalHeight);
}

// With swapped set, the primary button is physical button 2, so this method and isRightButtonDown
// read each other's slot.
bool KInput::isLeftButtonDown() {
  const InputState &s = state();
  return s.buttons[s.swapped ? K_BUTTON_RIGHT : K_BUTTON_LEFT];
}

bool KInput::isRightButtonDown() {
  const InputState &s = state();
  return s.buttons[s.swapped ? K_BUTTON_LEFT : K_BUTTON_RIGHT];
}

bool KInput::isMiddleButtonDown() { return state().buttons[K_BUTTON_MIDDLE]; }

// The stored window position is the centre of the game pixel, so getMouseX and getMouseY return x
// and y at once, even without a window. The warp takes whole window units, so it rounds.
void KInput::setMousePosition(int32_t x, int32_t y) {
  InputState &s = state();
  s.pointerX = gameToWindow(x, s.area.left, s.area.width, s.logicalWidth);
  s.pointerY = gameToWindow(y, s.area.top, s.area.height, s.logicalHeight);
  if (s.window) {
    SDL_WarpMouseInWindow(s.window, static_cast<int>(std::lround(s.pointerX)),
                          static_cast<int>(std::lround(s.pointerY)));
  }
}

// Raises the count to 0 at most: from -3 it stops at 0, and a count of 2 is left as it is.
void KInput::showSystemCursor() {
  InputState &s = state();
  s.engineHidesCursor = false;
  while (s.cursorCount < 0) s.cursorCount++;
  applyCursorCount();
}

// Lowers any count of 0 or more to -1, so 2 becomes -1. A count that is already negative is left
// unchanged.
void KInput::hideSystemCursor() {
  InputState &s = state();
  s.engineHidesCursor = true;
  while (s.cursorCount >= 0) s.cursorCount--;
  applyCursorCount();
}

bool KInput::isSystemCursorHiddenByEngine() { return state().engineHidesCursor; }
int32_t KInput::getCursorDisplayCount() { return state().cursorCount; }

int32_t KInput::keyCodeOf(int32_t virtualKey) { return keyCodeOfVirtualKey(virtualKey); }

bool KInput::isKeyDown(int32_t keyCode) {
  const InputState &s = state();
  // The lock keys answer with the toggle state from recordLockKeys and never read keys[].
  if (keyCode == K_KEY_NUMLOCK) return s.numLock;
  if (keyCode == K_KEY_SCROLLLOCK) return s.scrollLock;
  // K_KEY_NONE (100) equals K_KEY_COUNT, so it reads false.
  if (keyCode < 0 || keyCode >= K_KEY_COUNT) return false;
  return s.keys[keyCode];
}

// The area is the logical size at offset 0 until setGameArea supplies the real one. Held state
// from an earlier window is forgotten, and the stored cursor count is applied.
void KInput::attachWindow(void *native, int32_t logicalWidth, int32_t logicalHeight) {
  InputState &s = state();
  s.attached = true;
  s.window = static_cast<SDL_Window *>(native);
  s.logicalWidth = logicalWidth;
  s.logicalHeight = logicalHeight;
  s.area = KGameArea{};
  s.area.width = logicalWidth;
  s.area.height = logicalHeight;
  releaseAll();
  applyCursorCount();
}

void KInput::detachWindow() {
  state().attached = false;
  state().window = nullptr;
  releaseAll();
}

void KInput::setGameArea(const KGameArea &area) { state().area = area; }

void KInput::recordPointer(double windowX, double windowY) {
  state().pointerX = windowX;
  state().pointerY = windowY;
}

// Buttons outside 1 to 3 are ignored. Only a press of the primary physical button sets the click
// latch, which is button 2 when swapped.
void KInput::recordButton(int32_t button, bool down) {
  InputState &s = state();
  if (button < K_BUTTON_LEFT || button > K_BUTTON_MIDDLE) return;
  s.buttons[button] = down;
  if (down && button == (s.swapped ? K_BUTTON_RIGHT : K_BUTTON_LEFT)) s.clickLatch = true;
}

// Numbers out of range, including K_KEY_NONE, are dropped.
void KInput::recordKey(int32_t keyCode, bool down) {
  InputState &s = state();
  if (keyCode < 0 || keyCode >= K_KEY_COUNT) return;
  s.keys[keyCode] = down;
  if (down && keyCode == K_KEY_ESCAPE) s.escapeLatch = true;
}

// Reads and clears the latch, so a second call before another press returns false.
bool KInput::takeClick() {
  bool latched = state().clickLatch;
  state().clickLatch = false;
  return latched;
}

bool KInput::takeEscape() {
  bool latched = state().escapeLatch;
  state().escapeLatch = false;
  return latched;
}

void KInput::recordLockKeys(bool numLock, bool scrollLock) {
  state().numLock = numLock;
  state().scrollLock = scrollLock;
}

void KInput::setButtonsSwapped(bool swapped) { state().swapped = swapped; }

// The lock toggles, the pointer position and the cursor count are kept.
void KInput::releaseAll() {
  InputState &s = state();
  for (bool &b : s.buttons) b = false;
  for (bool &k : s.keys) k = false;
  s.clickLatch = s.escapeLatch = false;
}
