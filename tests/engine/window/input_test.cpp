// KInput: pointer through the game area, primary button, keys and the cursor display count.
#include <gtest/gtest.h>

#include "engine/window/event.h"
#include "engine/window/game_area.h"
#include "engine/window/input.h"
#include "engine/window/key_table.h"

namespace {

class InputTest : public testing::Test {
 protected:
  void TearDown() override {
    KInput::setButtonsSwapped(false);
    KInput::detachWindow();
    KInput::showSystemCursor();
  }
};

TEST_F(InputTest, PointerIsZeroWithoutAWindow) {
  KInput::detachWindow();
  KInput::recordPointer(500, 400);
  EXPECT_EQ(KInput::getMouseX(), 0);
  EXPECT_EQ(KInput::getMouseY(), 0);
}

TEST_F(InputTest, PointerThroughTheLetterbox) {
  KInput::attachWindow(nullptr, 1024, 768);
  KInput::setGameArea(computeGameArea(1024, 768, 1920, 1080, true, true));
  KInput::recordPointer(960, 540);
  EXPECT_EQ(KInput::getMouseX(), 512);
  EXPECT_EQ(KInput::getMouseY(), 384);
  KInput::setMousePosition(100, 700);
  EXPECT_EQ(KInput::getMouseX(), 100);
  EXPECT_EQ(KInput::getMouseY(), 700);
}

TEST_F(InputTest, SwappedButtonsMakeTheRightOnePrimary) {
  KInput::attachWindow(nullptr, 1024, 768);
  KInput::recordButton(K_BUTTON_RIGHT, true);
  EXPECT_FALSE(KInput::isLeftButtonDown());
  EXPECT_TRUE(KInput::isRightButtonDown());
  KInput::setButtonsSwapped(true);
  EXPECT_TRUE(KInput::isLeftButtonDown());
  EXPECT_FALSE(KInput::isRightButtonDown());
  KInput::releaseAll();
  EXPECT_FALSE(KInput::isLeftButtonDown());
}

TEST_F(InputTest, KeysAndLockToggles) {
  KInput::attachWindow(nullptr, 1024, 768);
  KInput::recordKey(24, true);
  EXPECT_TRUE(KInput::isKeyDown(24));
  KInput::recordKey(24, false);
  EXPECT_FALSE(KInput::isKeyDown(24));
  KInput::recordLockKeys(true, false);
  EXPECT_TRUE(KInput::isKeyDown(K_KEY_NUMLOCK));
  EXPECT_FALSE(KInput::isKeyDown(K_KEY_SCROLLLOCK));
  EXPECT_FALSE(KInput::isKeyDown(K_KEY_NONE));
}

// A press of the primary button or of escape is seen once, however short it was; the
// secondary button, releases and other keys latch nothing; focus changes forget the latches.
TEST_F(InputTest, ClickAndEscapeLatches) {
  KInput::attachWindow(nullptr, 1024, 768);
  EXPECT_FALSE(KInput::takeClick());
  KInput::recordButton(K_BUTTON_LEFT, true);
  KInput::recordButton(K_BUTTON_LEFT, false);
  EXPECT_TRUE(KInput::takeClick());
  EXPECT_FALSE(KInput::takeClick());
  KInput::recordButton(K_BUTTON_RIGHT, true);
  EXPECT_FALSE(KInput::takeClick());
  KInput::setButtonsSwapped(true);
  KInput::recordButton(K_BUTTON_RIGHT, true);
  EXPECT_TRUE(KInput::takeClick());
  KInput::recordKey(25, true);
  KInput::recordKey(K_KEY_ESCAPE, false);
  EXPECT_FALSE(KInput::takeEscape());
  KInput::recordKey(K_KEY_ESCAPE, true);
  EXPECT_TRUE(KInput::takeEscape());
  EXPECT_FALSE(KInput::takeEscape());
  KInput::recordKey(K_KEY_ESCAPE, true);
  KInput::recordButton(K_BUTTON_RIGHT, true);
  KInput::releaseAll();
  EXPECT_FALSE(KInput::takeEscape());
  EXPECT_FALSE(KInput::takeClick());
}

// Hide lowers the count until it is below zero, show raises it to zero or more, whatever it
// was; repeated calls change nothing more.
TEST_F(InputTest, CursorDisplayCount) {
  KInput::showSystemCursor();
  EXPECT_EQ(KInput::getCursorDisplayCount(), 0);
  KInput::hideSystemCursor();
  EXPECT_EQ(KInput::getCursorDisplayCount(), -1);
  EXPECT_TRUE(KInput::isSystemCursorHiddenByEngine());
  KInput::hideSystemCursor();
  EXPECT_EQ(KInput::getCursorDisplayCount(), -1);
  KInput::showSystemCursor();
  EXPECT_EQ(KInput::getCursorDisplayCount(), 0);
  EXPECT_FALSE(KInput::isSystemCursorHiddenByEngine());
}

}  // namespace
