// KWindowSDL: turning SDL events (and scripted input) into KEvents for the game.
#include <cmath>
#include <cstring>

#include "engine/system/system.h"
#include "engine/window/input.h"
#include "engine/window/key_table.h"
#include "engine/window/sdl_keys.h"
#include "engine/window/synthetic_input.h"
#include "engine/window/window_sdl.h"

namespace {

// Only the left, right and middle buttons map; any other button gives K_BUTTON_NONE, which
// handleButton drops.
int32_t engineButton(uint8_t sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return K_BUTTON_LEFT;
    case SDL_BUTTON_RIGHT: return K_BUTTON_RIGHT;
    case SDL_BUTTON_MIDDLE: return K_BUTTON_MIDDLE;
    default: return K_BUTTON_NONE;
  }
}

// Any value other than right or middle, left included, becomes the left button.
uint8_t sdlButton(int32_t button) {
  switch (button) {
    case K_BUTTON_RIGHT: return SDL_BUTTON_RIGHT;
    case K_BUTTON_MIDDLE: return SDL_BUTTON_MIDDLE;
    default: return SDL_BUTTON_LEFT;
  }
}

// Length of the UTF-8 sequence starting with lead, 0 for a byte that cannot start one.
int32_t utf8Length(uint8_t lead) {
  // Continuation bytes (10xxxxxx) and bytes from 0xF8 upward give 0. For example, 0xC3 gives 2.
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 0;
}

// Decodes one character; advances text. Malformed bytes are skipped and give -1.
int32_t nextCharacter(const char *&text) {
  auto lead = static_cast<uint8_t>(*text);
  int32_t length = utf8Length(lead);
  if (length == 0) {
    text++;
    return -1;
  }
  // Keeps the payload bits of the lead byte for each length. For "é" (C3 A9): 0xC3 & 0x1F = 3,
  // then 3 << 6 | 0x29 = 233.
  static const uint8_t kLeadMask[5] = {0, 0x7F, 0x1F, 0x0F, 0x07};
  int32_t value = lead & kLeadMask[length];
  for (int32_t i = 1; i < length; i++) {
    auto next = static_cast<uint8_t>(text[i]);
    // Only the valid bytes are skipped, so the bad byte is read again as a new lead on the next
    // call.
    if ((next & 0xC0) != 0x80) {
      text += i;
      return -1;
    }
    value = value << 6 | (next & 0x3F);
  }
  text += length;
  return value;
}

}  // namespace

// The pointer position is read from KInput at send time, and message carries the raw SDL event
// type. With no handler set, the event is dropped.
void KWindowSDL::send(KEvent &event, uint32_t message) {
  event.x = KInput::getMouseX();
  event.y = KInput::getMouseY();
  event.message = static_cast<int32_t>(message);
  if (handler_) handler_(&event);
}

// Injected events are handled even before video starts; SDL is polled only once video is up.
void KWindowSDL::processMessages() {
  while (!injected_.empty()) {
    SDL_Event event = injected_.front();
    injected_.pop_front();
    handleEvent(event);
  }
  if (!videoStarted_) return;
  SDL_Event event;
  while (SDL_PollEvent(&event)) handleEvent(event);
}

void KWindowSDL::handleEvent(const SDL_Event &event) {
  KEvent out;
  switch (event.type) {
    case SDL_QUIT:
      quitRequested_ = true;
      return;
    case SDL_WINDOWEVENT:
      handleWindowEvent(event.window);
      return;
    case SDL_MOUSEMOTION:
      KInput::recordPointer(event.motion.x, event.motion.y);
      out.type = K_EVENT_MOUSEMOVE;
      send(out, event.type);
      return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      handleButton(event.button);
      return;
    case SDL_MOUSEWHEEL:
      out.type = K_EVENT_WHEEL;
      // Each wheel notch counts as 120; for example, y = -1 gives -120.
      out.wheel = static_cast<int16_t>(event.wheel.y * 120);
      send(out, event.type);
      return;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      handleKey(event.key);
      return;
    case SDL_TEXTINPUT:
      handleText(event.text.text, event.type);
      return;
    case SDL_APP_WILLENTERBACKGROUND:
      // In full screen the window is minimized before the game is told it is suspended.
      if (fullScreen_ && window_) SDL_MinimizeWindow(window_);
      out.type = K_EVENT_SUSPEND;
      send(out, event.type);
      return;
    case SDL_APP_DIDENTERFOREGROUND:
      if (window_ && !fullScreen_) SDL_RaiseWindow(window_);
      out.type = K_EVENT_RESUME;
      send(out, event.type);
      return;
    default:
      return;
  }
}

void KWindowSDL::handleWindowEvent(const SDL_WindowEvent &event) {
  KEvent out;
  switch (event.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      focused_ = true;
      out.type = K_EVENT_ACTIVATED;
      send(out, SDL_WINDOWEVENT);
      return;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      focused_ = false;
      releasePointer();
      // Buttons and keys released elsewhere would stay down otherwise.
      KInput::releaseAll();
      // Only a windowed game gets this pass. The next frame does not block, while a full-screen
      // game waits for focus again.
      if (!fullScreen_) skipFocusWait_ = true;
      out.type = K_EVENT_DEACTIVATED;
      send(out, SDL_WINDOWEVENT);
      return;
    case SDL_WINDOWEVENT_CLOSE:
      // The window stays; the game decides when to go.
      quitRequested_ = true;
      return;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_DISPLAY_CHANGED: {
      // A new mapping in full screen keeps the pointer where it was in the game.
      int32_t gameX = KInput::getMouseX(), gameY = KInput::getMouseY();
      // The area is compared before and after the update. Only in full screen, and only if the
      // area changed, is the pointer put back at the same game coordinates.
      KGameArea before = area_;
      applyGameArea();
      bool moved = before.left != area_.left || before.top != area_.top || before.width != area_.width ||
                   before.height != area_.height;
      if (fullScreen_ && moved) KInput::setMousePosition(gameX, gameY);
      return;
    }
    default:
      return;
  }
}

void KWindowSDL::handleButton(const SDL_MouseButtonEvent &event) {
  int32_t button = engineButton(event.button);
  if (button == K_BUTTON_NONE) return;
  bool down = event.type == SDL_MOUSEBUTTONDOWN;
  KInput::recordPointer(event.x, event.y);
  KInput::recordButton(button, down);
  KEvent out;
  out.type = down ? K_EVENT_MOUSEDOWN : K_EVENT_MOUSEUP;
  out.button = button;
  send(out, event.type);
  // The double click follows the MOUSEDOWN event; SDL click counts other than 2, triple clicks
  // included, give no extra event.
  if (down && event.clicks == 2) {
    KEvent twice;
    twice.type = K_EVENT_DBLCLICK;
    twice.button = button;
    send(twice, event.type);
  }
}

void KWindowSDL::handleKey(const SDL_KeyboardEvent &event) {
  bool down = event.type == SDL_KEYDOWN;
  int32_t virtualKey = virtualKeyOfSdlKey(event.keysym.sym);
  KEvent out;
  out.type = down ? K_EVENT_KEYDOWN : K_EVENT_KEYUP;
  out.virtualKey = virtualKey;
  out.keyCode = keyCodeOfVirtualKey(virtualKey);
  // On key down this holds the scancode cut to 8 bits; on key up it holds the virtual key.
  out.keyInfo = down ? static_cast<uint8_t>(event.keysym.scancode) : static_cast<uint8_t>(virtualKey);
  KInput::recordKey(out.keyCode, down);
  SDL_Keymod mods = SDL_GetModState();
  // The lock states are read from SDL's modifier state on every key event.
  KInput::recordLockKeys((mods & KMOD_NUM) != 0, (mods & KMOD_SCROLL) != 0);
  send(out, event.type);
}

void KWindowSDL::handleText(const char *utf8, uint32_t message) {
  const char *cursor = utf8;
  while (*cursor) {
    int32_t character = nextCharacter(cursor);
    // Malformed bytes give no event. A character below 256 first gets CHAR_EARLY, with its value
    // in keyInfo, then CHAR; others get only CHAR. For example, 233 gets both, while 0x20AC gets
    // only CHAR.
    if (character < 0) continue;
    if (character < 256) {
      KEvent early;
      early.type = K_EVENT_CHAR_EARLY;
      early.keyInfo = static_cast<uint8_t>(character);
      send(early, message);
    }
    KEvent out;
    out.type = K_EVENT_CHAR;
    out.character = character;
    send(out, message);
  }
}

// Scripted input becomes the SDL events a real device would have sent.
void KWindowSDL::injectInput(const KSyntheticInput &input) {
  // The event starts zeroed, so any field left unset, the timestamp included, is 0.
  SDL_Event event{};
  Uint32 windowId = window_ ? SDL_GetWindowID(window_) : 0;
  // Game coordinates become window pixels through the game area, so handleEvent sees what a real
  // device would send. This is computed for every kind, keys included.
  int windowX = static_cast<int>(std::lround(gameToWindow(input.x, area_.left, area_.width, logicalWidth_)));
  int windowY = static_cast<int>(std::lround(gameToWindow(input.y, area_.top, area_.height, logicalHeight_)));
  switch (input.kind) {
    case KSyntheticKind::Move:
      event.type = SDL_MOUSEMOTION;
      event.motion.windowID = windowId;
      event.motion.x = windowX;
      event.motion.y = windowY;
      break;
    case KSyntheticKind::ButtonDown:
    case KSyntheticKind::ButtonUp:
      event.type = input.kind == KSyntheticKind::ButtonDown ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
      event.button.windowID = windowId;
      event.button.button = sdlButton(input.button);
      event.button.state = input.kind == KSyntheticKind::ButtonDown ? SDL_PRESSED : SDL_RELEASED;
      // The click count is always 1, so injected clicks never produce a double click.
      event.button.clicks = 1;
      event.button.x = windowX;
      event.button.y = windowY;
      break;
    case KSyntheticKind::KeyDown:
    case KSyntheticKind::KeyUp:
      event.type = input.kind == KSyntheticKind::KeyDown ? SDL_KEYDOWN : SDL_KEYUP;
      event.key.windowID = windowId;
      event.key.state = input.kind == KSyntheticKind::KeyDown ? SDL_PRESSED : SDL_RELEASED;
      event.key.keysym.sym = sdlKeyOfVirtualKey(input.virtualKey);
      event.key.keysym.scancode = SDL_GetScancodeFromKey(event.key.keysym.sym);
      break;
    case KSyntheticKind::Text:
      // Null text is treated as empty, which queues no event.
      injectText(input.text ? input.text : "", windowId);
      return;
    case KSyntheticKind::FocusLost:
    case KSyntheticKind::FocusGained:
      event.type = SDL_WINDOWEVENT;
      event.window.windowID = windowId;
      event.window.event = input.kind == KSyntheticKind::FocusLost ? SDL_WINDOWEVENT_FOCUS_LOST
                                                                   : SDL_WINDOWEVENT_FOCUS_GAINED;
      break;
  }
  // Events are only queued; they take effect at the next processMessages.
  injected_.push_back(event);
}

// Text events hold at most 31 bytes; longer text is cut between characters.
void KWindowSDL::injectText(const char *text, Uint32 windowId) {
  // Text is split into chunks of at most 31 bytes, leaving the zeroed last byte as terminator.
  // Invalid bytes count as one. For example, 40 ASCII bytes give 31 then 9, and a 2-byte character
  // starting at offset 30 moves to the next chunk.
  size_t length = strlen(text);
  size_t start = 0;
  while (start < length) {
    size_t end = start;
    while (end < length) {
      int32_t step = utf8Length(static_cast<uint8_t>(text[end]));
      if (step == 0) step = 1;
      if (end + step - start > SDL_TEXTINPUTEVENT_TEXT_SIZE - 1) break;
      end += step;
    }
    // If nothing fits, the loop stops instead of spinning.
    if (end == start) break;
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    event.text.windowID = windowId;
    memcpy(event.text.text, text + start, end - start);
    injected_.push_back(event);
    start = end;
  }
}
