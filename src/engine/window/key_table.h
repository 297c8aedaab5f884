// The engine's 100 key numbers and the Windows-numbered virtual keys behind them.
#pragma once

#include <cstdint>

constexpr int32_t K_KEY_COUNT = 100;
constexpr int32_t K_KEY_RETURN = 7;
constexpr int32_t K_KEY_ESCAPE = 24;
constexpr int32_t K_KEY_ALT = 77;
constexpr int32_t K_KEY_NUMLOCK = 80;
constexpr int32_t K_KEY_SCROLLLOCK = 81;

// Virtual keys used by name elsewhere in the engine (Windows numbering, which the events carry).
constexpr int32_t K_VK_BACK = 8, K_VK_TAB = 9, K_VK_RETURN = 13, K_VK_ESCAPE = 27;
constexpr int32_t K_VK_SPACE = 32, K_VK_LEFT = 37, K_VK_UP = 38, K_VK_RIGHT = 39;
constexpr int32_t K_VK_DOWN = 40, K_VK_F1 = 112;

// The engine key number of a virtual key; K_KEY_NONE (100) for keys outside the table.
int32_t keyCodeOfVirtualKey(int32_t virtualKey);
// The virtual key of an engine key number (0 … 99); 0 for anything else.
int32_t virtualKeyOfKeyCode(int32_t keyCode);
