// SDL key symbols and the Windows-numbered virtual keys the engine's events carry.
#pragma once

#include <cstdint>

// 0 for keys without a virtual key.
int32_t virtualKeyOfSdlKey(int32_t sdlKeycode);
// SDLK_UNKNOWN (0) for virtual keys without an SDL key.
int32_t sdlKeyOfVirtualKey(int32_t virtualKey);
