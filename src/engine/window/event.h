// KEvent: the record the window hands to the game's event handler, with its type numbers.
#pragma once

#include <cstdint>

constexpr int32_t K_EVENT_MOUSEMOVE = 1;
constexpr int32_t K_EVENT_MOUSEUP = 2;
constexpr int32_t K_EVENT_MOUSEDOWN = 3;
constexpr int32_t K_EVENT_CHAR_EARLY = 5;   // characters below 256, sent before K_EVENT_CHAR
constexpr int32_t K_EVENT_KEYDOWN = 6;
constexpr int32_t K_EVENT_KEYUP = 7;
constexpr int32_t K_EVENT_DBLCLICK = 8;
constexpr int32_t K_EVENT_WHEEL = 11;
constexpr int32_t K_EVENT_CONTEXTMENU = 12;
constexpr int32_t K_EVENT_ACTIVATED = 13;
constexpr int32_t K_EVENT_DEACTIVATED = 14;
constexpr int32_t K_EVENT_SUSPEND = 16;
constexpr int32_t K_EVENT_RESUME = 17;
constexpr int32_t K_EVENT_CHAR = 50;
constexpr int32_t K_EVENT_TOUCH = 100;
constexpr int32_t K_EVENT_DOUBLETAP = 106;

constexpr int32_t K_BUTTON_NONE = 0;
constexpr int32_t K_BUTTON_LEFT = 1;
constexpr int32_t K_BUTTON_RIGHT = 2;
constexpr int32_t K_BUTTON_MIDDLE = 3;

constexpr int32_t K_KEY_NONE = 100;  // the key number of events that carry no key

struct KEvent {
  int32_t type = 0;
  int32_t x = 0, y = 0;        // pointer in game coordinates, read from the pointer state
  int32_t button = K_BUTTON_NONE;
  int16_t wheel = 0;           // multiples of 120
  uint8_t keyInfo = 0;         // presses: scan code; releases: low byte of the virtual key
  int32_t virtualKey = 0;      // the Windows-numbered virtual key of key events
  int32_t message = 0;         // the window-system event number behind it
  int32_t keyCode = K_KEY_NONE;
  int32_t longParam = 0;
  int32_t character = 0;       // the character of K_EVENT_CHAR
  int32_t touchPhase = 0;      // touch emulation only
  int32_t touchX = 0, touchY = 0;
};

// Returns false to consume the event.
using KEventHandler = bool (*)(KEvent *event);
