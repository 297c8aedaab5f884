// The engine key table and its SDL mapping.
#include <gtest/gtest.h>

#include "engine/window/event.h"
#include "engine/window/input.h"
#include "engine/window/key_table.h"
#include "engine/window/sdl_keys.h"

namespace {

TEST(KeyTable, KnownNumbers) {
  const int32_t pairs[][2] = {{37, 0},  {38, 1},  {40, 2},   {39, 3},   {32, 4},  {160, 5},
                              {13, 7},  {112, 10}, {123, 21}, {8, 22},  {27, 24}, {65, 25},
                              {90, 50}, {48, 51}, {57, 60},  {96, 61},  {111, 75}, {144, 80},
                              {145, 81}, {186, 82}, {222, 92}, {35, 93}, {34, 99}};
  for (const auto &pair : pairs) {
    EXPECT_EQ(KInput::keyCodeOf(pair[0]), pair[1]) << "virtual key " << pair[0];
    EXPECT_EQ(virtualKeyOfKeyCode(pair[1]), pair[0]) << "key " << pair[1];
  }
}

TEST(KeyTable, KeysOutsideTheTable) {
  for (int32_t vk : {0, 1, 19, 20, 108, 124, 255, 256, 1000, -5}) {
    EXPECT_EQ(keyCodeOfVirtualKey(vk), K_KEY_NONE) << vk;
  }
  EXPECT_EQ(virtualKeyOfKeyCode(100), 0);
  EXPECT_EQ(virtualKeyOfKeyCode(-1), 0);
}

// Every engine key can be typed on an SDL keyboard and comes back as the same key number.
TEST(KeyTable, EveryKeyThroughSdl) {
  for (int32_t key = 0; key < K_KEY_COUNT; key++) {
    int32_t vk = virtualKeyOfKeyCode(key);
    int32_t sdl = sdlKeyOfVirtualKey(vk);
    ASSERT_NE(sdl, 0) << "key " << key;
    EXPECT_EQ(keyCodeOfVirtualKey(virtualKeyOfSdlKey(sdl)), key) << "key " << key;
  }
}

}  // namespace
