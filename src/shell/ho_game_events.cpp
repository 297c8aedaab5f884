// HoGame's reaction to window events: activation, deactivation, suspend and resume, and
// Alt+Enter.
#include "engine/ui/ui_element.h"
#include "engine/window/event.h"
#include "engine/window/input.h"
#include "engine/window/key_table.h"
#include "shell/ho_game.h"
#include "shell/world_interface.h"

bool HoGame::handleEvent(const KEvent &event) {
  bool worldReady = world && world->ready;
  // Alt+Enter switches between full screen and a window, as players expect; that Enter goes
  // nowhere else (a text field would take it as confirming).
  if (event.type == K_EVENT_KEYDOWN && event.keyCode == K_KEY_RETURN && KInput::isKeyDown(K_KEY_ALT)) {
    toggleFullscreenOption();
    return false;
  }
  // Text input fields see the event first; the game's own handling follows whatever they do.
  if (worldReady) KUIElement::dispatchEvent(event);
  switch (event.type) {
    case K_EVENT_ACTIVATED:
      suspended = false;
      resumeSounds();
      if (!worldReady) break;
      world->active = true;
      reapplyDisplayMode();
      world->onActivate();
      world->callHook("on_resume");
      // The time spent in the background must not be caught up in steps.
      world->oneStepOverride = true;
      if (window) window->resetFrameTiming();
      timeAccumulator = 0;
      break;
    case K_EVENT_DEACTIVATED:
      pauseSounds();
      if (!worldReady) break;
      world->onDeactivate();
      world->active = false;
      break;
    case K_EVENT_SUSPEND:
      if (fullscreenOption() != 0) suspended = true;
      break;
    case K_EVENT_RESUME:
      suspended = false;
      break;
    default:
      break;
  }
  return true;
}

// Sets the game's display mode again after the window was in the background (another program
// may have changed it), and enforces full screen on a desktop too small for the window.
void HoGame::reapplyDisplayMode() {
  if (!window) return;
  if (fullscreenOption() != 0 && window->getAreaWidth() != window->getDesktopWidth() &&
      window->getAreaHeight() != window->getDesktopHeight()) {
    window->toggleFullScreen(false);
    window->toggleFullScreen(true);
  }
  if (windowedFitTest()) {
    window->toggleFullScreen(true);
    if (world) world->callHook("on_forced_fullscreen_mode");
    return;
  }
  bool wanted = fullscreenOption() != 0;
  if (window->isFullScreen() != wanted) window->toggleFullScreen(wanted);
}
