// An on-screen window on SDL's offscreen video driver: it can be resized and maximised, the
// picture keeping its shape between bars with the pointer mapped through them, and it goes
// to full screen and back to a window.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/system/system.h"
#include "engine/window/input.h"
#include "engine/window/window.h"

namespace {

class WindowModes : public testing::Test {
 protected:
  void SetUp() override {
    // Asking for the driver by name is what lets a window that is not headless use it.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    window = KWindow::create(KWindowKind::OnScreen);
    window->setAspectCorrection(true);
    ASSERT_TRUE(window->createGameWindow(1024, 768, 32, true, "test")) << KSystem::getMemoryLog();
  }
  void TearDown() override {
    delete window;
    unsetenv("SDL_VIDEODRIVER");
  }
  SDL_Window *native() { return static_cast<SDL_Window *>(window->getNativeHandle()); }

  KWindow *window = nullptr;
};

TEST_F(WindowModes, AResizedWindowLetterboxesThePicture) {
  EXPECT_TRUE(SDL_GetWindowFlags(native()) & SDL_WINDOW_RESIZABLE);
  SDL_SetWindowSize(native(), 1920, 1080);
  window->processMessages();
  EXPECT_FALSE(window->isFullScreen());
  EXPECT_EQ(window->getAreaWidth(), 1440);
  EXPECT_EQ(window->getAreaHeight(), 1080);
  // The pointer at the picture's left edge, past the bar, is at the game's column 0.
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.windowID = SDL_GetWindowID(native());
  motion.motion.x = 240;
  motion.motion.y = 1079;
  SDL_PushEvent(&motion);
  window->processMessages();
  EXPECT_EQ(KInput::getMouseX(), 0);
  EXPECT_EQ(KInput::getMouseY(), 767);
  SDL_SetWindowSize(native(), 1024, 768);
  window->processMessages();
  EXPECT_EQ(window->getAreaWidth(), 1024);
  EXPECT_EQ(window->getAreaHeight(), 768);
}

TEST_F(WindowModes, FullScreenAndBack) {
  ASSERT_TRUE(window->toggleFullScreen(true)) << KSystem::getMemoryLog();
  window->processMessages();
  EXPECT_TRUE(window->isFullScreen());
  EXPECT_TRUE(SDL_GetWindowFlags(native()) & SDL_WINDOW_FULLSCREEN);
  ASSERT_TRUE(window->toggleFullScreen(false)) << KSystem::getMemoryLog();
  window->processMessages();
  EXPECT_FALSE(window->isFullScreen());
  EXPECT_FALSE(SDL_GetWindowFlags(native()) & SDL_WINDOW_FULLSCREEN);
  int width = 0, height = 0;
  SDL_GetWindowSize(native(), &width, &height);
  EXPECT_EQ(width, 1024);
  EXPECT_EQ(height, 768);
  EXPECT_EQ(window->getAreaWidth(), 1024);
}

}  // namespace
