// The engine key table: engine key number -> virtual key, and its inverse.
#include "engine/window/key_table.h"

#include "engine/window/event.h"

namespace {

// Index = engine key number.
constexpr uint8_t kVirtualKeys[K_KEY_COUNT] = {
    37,  38,  40,  39,  32,  160, 161, 13,  163, 162,                   // arrows, space, shifts, return, controls
    112, 113, 114, 115, 116, 117, 118, 119, 120, 121, 122, 123,         // F1-F12
    8,   9,   27,                                                       // backspace, tab, escape
    65,  66,  67,  68,  69,  70,  71,  72,  73,  74,  75,  76,  77,     // A-M
    78,  79,  80,  81,  82,  83,  84,  85,  86,  87,  88,  89,  90,     // N-Z
    48,  49,  50,  51,  52,  53,  54,  55,  56,  57,                    // 0-9
    96,  97,  98,  99,  100, 101, 102, 103, 104, 105,                   // pad 0-9
    106, 107, 109, 110, 111,                                            // pad * + - . /
    12,  18,  91,  92,  144, 145,                                       // clear, alt, windows keys, locks
    186, 187, 188, 189, 190, 191, 192, 219, 220, 221, 222,              // punctuation
    35,  36,  46,  45,  44,  33,  34,                                   // end home delete insert print pgup pgdn
};

struct Inverse {
  uint8_t codes[256];
  Inverse() {
    for (auto &c : codes) c = K_KEY_NONE;
    for (int32_t i = 0; i < K_KEY_COUNT; i++) codes[kVirtualKeys[i]] = static_cast<uint8_t>(i);
  }
};

const Inverse &inverse() {
  static const Inverse table;
  return table;
}

}  // namespace

int32_t keyCodeOfVirtualKey(int32_t virtualKey) {
  if (virtualKey < 0 || virtualKey > 255) return K_KEY_NONE;
  return inverse().codes[virtualKey];
}

int32_t virtualKeyOfKeyCode(int32_t keyCode) {
  if (keyCode < 0 || keyCode >= K_KEY_COUNT) return 0;
  return kVirtualKeys[keyCode];
}
