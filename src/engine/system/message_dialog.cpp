// The two modal messages: the message dialog with one or two buttons and the sound-card error.
#include <SDL.h>

#include "engine/system/system.h"
#include "engine/system/system_state.h"

namespace {

// While a dialog is up the pointer must be visible and the window out of full-screen mode.
class DialogScope {
 public:
  DialogScope() {
    system_state::Values &v = system_state::values();
    if (v.dialogHook) v.dialogHook(true);
    if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_ShowCursor(SDL_QUERY) == SDL_DISABLE) {
      SDL_ShowCursor(SDL_ENABLE);
      cursorWasHidden_ = true;
    }
  }
  ~DialogScope() {
    if (cursorWasHidden_) SDL_ShowCursor(SDL_DISABLE);
    system_state::Values &v = system_state::values();
    if (v.dialogHook) v.dialogHook(false);
  }

 private:
  bool cursorWasHidden_ = false;
};

// Shows a warning box with its buttons left to right; returns the index of the button
// chosen, 0 when the box was closed otherwise, -1 when it could not be shown.
int32_t showWarning(const char *text, const char *caption, const char *first,
                    const char *second) {
  if (!system_state::values().dialogsEnabled) {
    KSystem::log("System: message dialog \"%s\": %s", caption, text);
    return 0;
  }
  SDL_MessageBoxButtonData buttons[2] = {};
  buttons[0] = {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, first};
  buttons[1] = {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, second};
  if (!second) buttons[0].flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;

  SDL_MessageBoxData box = {};
  box.flags = SDL_MESSAGEBOX_WARNING;
#if SDL_VERSION_ATLEAST(2, 0, 12)
  box.flags |= SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT;
#endif
  // Centred on the game window when there is one.
  box.window = SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetKeyboardFocus() : nullptr;
  box.title = caption;
  box.message = text;
  box.numbuttons = second ? 2 : 1;
  box.buttons = buttons;

  DialogScope scope;
  int chosen = -1;
  if (SDL_ShowMessageBox(&box, &chosen) != 0) {
    KSystem::log("System: cannot show message dialog (%s) \"%s\": %s, ERROR", SDL_GetError(),
                 caption, text);
    return -1;
  }
  return chosen == 1 ? 1 : 0;
}

}  // namespace

int32_t KSystem::showMessageDialog(const char *text, const char *firstButton,
                                   const char *caption, const char *secondButton) {
  return showWarning(text ? text : "", caption ? caption : "", firstButton ? firstButton : "OK",
                     secondButton);
}

void KSystem::showSoundCardError() {
  showWarning("Sound card is disabled or not available", "Error", "OK", nullptr);
}

void KSystem::setDialogsEnabled(bool on) { system_state::values().dialogsEnabled = on; }

void KSystem::setDialogHook(void (*hook)(bool opening)) { system_state::values().dialogHook = hook; }
