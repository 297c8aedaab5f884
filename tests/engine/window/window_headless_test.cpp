// The headless window: a real GL device offscreen, scripted input turned into KEvents, the
// virtual clock and the screenshot of the game area.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/codecs/image.h"
#include "engine/system/system.h"
#include "engine/window/input.h"
#include "engine/window/synthetic_input.h"
#include "engine/window/window.h"

namespace {

// Events the handler has received, in order. SetUp clears it so each test sees only the events
// from its own input.
std::vector<KEvent> received;

// Copies every event so tests can check its type, button, key and position later.
bool record(KEvent *event) {
  received.push_back(*event);
  return true;
}

class HeadlessWindow : public testing::Test {
 protected:
  // The handler is installed only after creation, so the counts checked in the tests cover just
  // the input each test injects.
  void SetUp() override {
    received.clear();
    window = KWindow::create(KWindowKind::Headless);
    window->setAspectCorrection(true);
    // If creation fails, the memory log is printed to show why.
    ASSERT_TRUE(window->createGameWindow(1024, 768, 32, false, "test")) << KSystem::getMemoryLog();
    window->setEventHandler(&record);
  }
  void TearDown() override { delete window; }

  // Injected input is only queued; it becomes KEvents when processMessages runs. As the tests
  // show, button 1 is the left button and 2 the right.
  void inject(KSyntheticKind kind, int32_t x = 0, int32_t y = 0, int32_t button = 1) {
    KSyntheticInput input;
    input.kind = kind;
    input.x = x;
    input.y = y;
    input.button = button;
    window->injectInput(input);
  }

  KWindow *window = nullptr;
};

TEST_F(HeadlessWindow, WindowedAtTheLogicalSizeWithFocus) {
  EXPECT_EQ(window->getAreaWidth(), 1024);
  EXPECT_EQ(window->getAreaHeight(), 768);
  EXPECT_FALSE(window->isFullScreen());
  EXPECT_TRUE(window->hasFocus());
  EXPECT_TRUE(window->fitsOnDesktop(1024, 818));
}

TEST_F(HeadlessWindow, DeviceFactsAndRequirements) {
  int32_t width = 0, height = 0;
  window->getMaxTextureSize(width, height);
  EXPECT_GE(width, 512);
  // With an 8-byte buffer the adapter name is cut to fit with its terminator, so its length stays
  // below 8.
  char name[8];
  window->getAdapterName(name, sizeof name);
  EXPECT_LT(strlen(name), sizeof name);
  // An impossible texture minimum fails creation with its message; render targets pass.
  KSystem::clearMemoryLog();
  // The first argument is the minimum texture size; with 1 << 30 the requirement is logged as
  // 1073741824x1073741824.
  window->setRequirements(1 << 30, 0, 1);
  EXPECT_FALSE(window->createGameWindow(1024, 768, 32, true, "test"));
  EXPECT_NE(KSystem::getMemoryLog().find("D3D8: minimum requirement of 1073741824x1073741824 textures not met, ERROR"),
            std::string::npos);
  // Calling createGameWindow again on the same window object after the failed attempt succeeds
  // once the texture minimum drops to 512.
  window->setRequirements(512, 0x400000, 1);
  KSystem::clearMemoryLog();
  ASSERT_TRUE(window->createGameWindow(1024, 768, 32, true, "test"));
  EXPECT_NE(KSystem::getMemoryLog().find("D3D8: render targets are supported"), std::string::npos);
}

// A move and a press processed together give two events in that order. The release and the
// right-button press give two more, for four in all, and none carries a key code.
TEST_F(HeadlessWindow, ClickBecomesMoveDownUp) {
  inject(KSyntheticKind::Move, 300, 200);
  inject(KSyntheticKind::ButtonDown, 300, 200, 1);
  window->processMessages();
  EXPECT_TRUE(KInput::isLeftButtonDown());
  EXPECT_EQ(KInput::getMouseX(), 300);
  EXPECT_EQ(KInput::getMouseY(), 200);
  inject(KSyntheticKind::ButtonUp, 300, 200, 1);
  inject(KSyntheticKind::ButtonDown, 10, 20, 2);
  window->processMessages();
  EXPECT_FALSE(KInput::isLeftButtonDown());
  EXPECT_TRUE(KInput::isRightButtonDown());
  ASSERT_EQ(received.size(), 4u);
  const int32_t types[] = {K_EVENT_MOUSEMOVE, K_EVENT_MOUSEDOWN, K_EVENT_MOUSEUP, K_EVENT_MOUSEDOWN};
  const int32_t buttons[] = {K_BUTTON_NONE, K_BUTTON_LEFT, K_BUTTON_LEFT, K_BUTTON_RIGHT};
  for (size_t i = 0; i < received.size(); i++) {
    EXPECT_EQ(received[i].type, types[i]) << i;
    EXPECT_EQ(received[i].button, buttons[i]) << i;
    EXPECT_EQ(received[i].keyCode, K_KEY_NONE) << i;
  }
  EXPECT_EQ(received[3].x, 10);
  EXPECT_EQ(received[3].y, 20);
  // Releases the right button so KInput no longer reports it down. KInput is read through static
  // calls, so its state is not tied to this window.
  inject(KSyntheticKind::ButtonUp, 10, 20, 2);
  window->processMessages();
}

// The same virtual key 27 appears as key number 24 in KInput and in keyCode. On release, keyInfo
// carries the virtual key.
TEST_F(HeadlessWindow, KeysCarryVirtualKeyAndKeyNumber) {
  KSyntheticInput key;
  key.kind = KSyntheticKind::KeyDown;
  key.virtualKey = 27;
  window->injectInput(key);
  window->processMessages();
  EXPECT_TRUE(KInput::isKeyDown(24));
  key.kind = KSyntheticKind::KeyUp;
  window->injectInput(key);
  window->processMessages();
  EXPECT_FALSE(KInput::isKeyDown(24));
  ASSERT_EQ(received.size(), 2u);
  EXPECT_EQ(received[0].type, K_EVENT_KEYDOWN);
  EXPECT_EQ(received[0].virtualKey, 27);
  EXPECT_EQ(received[0].keyCode, 24);
  EXPECT_EQ(received[1].type, K_EVENT_KEYUP);
  EXPECT_EQ(received[1].keyInfo, 27);
}

// Characters below 256 come twice (the early form first); longer text is split whole.
TEST_F(HeadlessWindow, TextBecomesCharacterEvents) {
  KSyntheticInput text;
  text.kind = KSyntheticKind::Text;
  text.text = "a\xC3\xA9\xE2\x82\xAC" "0123456789012345678901234567890Z";  // a é € ... Z
  window->injectInput(text);
  window->processMessages();
  std::vector<int32_t> characters;
  // With 'a' at events 0-1 and the accented letter at 2-3, the euro sign is event 4. That makes at
  // least five events.
  ASSERT_GE(received.size(), 5u);
  EXPECT_EQ(received[0].type, K_EVENT_CHAR_EARLY);
  EXPECT_EQ(received[0].keyInfo, 'a');
  EXPECT_EQ(received[1].type, K_EVENT_CHAR);
  EXPECT_EQ(received[2].type, K_EVENT_CHAR_EARLY);
  EXPECT_EQ(received[2].keyInfo, 0xE9);
  EXPECT_EQ(received[4].type, K_EVENT_CHAR);  // the euro sign has no early form
  EXPECT_EQ(received[4].character, 0x20AC);
  for (const KEvent &event : received) {
    if (event.type == K_EVENT_CHAR) characters.push_back(event.character);
  }
  // The count is 3 characters before the digits plus 32 in the digit run ending in 'Z', which
  // gives 35.
  ASSERT_EQ(characters.size(), 35u);
  EXPECT_EQ(characters.back(), 'Z');
}

TEST_F(HeadlessWindow, FocusEventsAndTheVirtualClock) {
  // The virtual clock reports a frame time of 10.0. It reads the same after a flip made while the
  // window is unfocused.
  EXPECT_EQ(window->getFrameTime(), 10.0);
  inject(KSyntheticKind::FocusLost);
  window->processMessages();
  EXPECT_FALSE(window->hasFocus());
  window->flipBackBuffer(true);  // never blocks headless
  EXPECT_EQ(window->getFrameTime(), 10.0);
  inject(KSyntheticKind::FocusGained);
  window->processMessages();
  EXPECT_TRUE(window->hasFocus());
  ASSERT_EQ(received.size(), 2u);
  EXPECT_EQ(received[0].type, K_EVENT_DEACTIVATED);
  EXPECT_EQ(received[1].type, K_EVENT_ACTIVATED);
}

TEST_F(HeadlessWindow, ScreenshotOfTheClearedGameArea) {
  window->setClearColor(0, 1, 0, 1);
  window->setWorldView(0, 0, 0, 1, true);
  char path[] = "/tmp/lumenfall-window-shot-XXXXXX.png";
  // The suffix length 4 keeps ".png" at the end while the X's are replaced. The file is created
  // and closed only to reserve a unique path.
  int fd = mkstemps(path, 4);
  ASSERT_GE(fd, 0);
  close(fd);
  ASSERT_TRUE(window->saveBackBuffer(path, K_IMAGE_PNG, 0, 0)) << KSystem::getMemoryLog();
  std::ifstream file(path, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), {});
  unlink(path);
  KImage image;
  ASSERT_TRUE(KImageHandler::decodeImage(K_IMAGE_PNG, bytes.data(), bytes.size(), &image));
  EXPECT_EQ(image.width, 1024);
  EXPECT_EQ(image.height, 768);
  // 0xFF00FF00 has the top byte and the third byte full and the others zero. Whichever of the two
  // outer colour bytes is red, that is opaque green, the clear colour.
  EXPECT_EQ(image.pixels[0], 0xFF00FF00u);
  // Index 1024 * 768 - 1 = 786431 is the bottom-right pixel.
  EXPECT_EQ(image.pixels[1024 * 768 - 1], 0xFF00FF00u);
}

// Reads the game area back through a PNG file, as the screenshot option does.
bool capture(KWindow *window, KImage &image) {
  char path[] = "/tmp/lumenfall-window-shot-XXXXXX.png";
  int fd = mkstemps(path, 4);
  if (fd < 0) return false;
  close(fd);
  // The save result is checked only at the end, so the file is read and unlinked whether or not
  // saving worked.
  bool saved = window->saveBackBuffer(path, K_IMAGE_PNG, 0, 0);
  std::ifstream file(path, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), {});
  unlink(path);
  return saved && KImageHandler::decodeImage(K_IMAGE_PNG, bytes.data(), bytes.size(), &image);
}

TEST_F(HeadlessWindow, SoftwareCursorIsDrawnAtThePointer) {
  window->setSoftwareCursor(true);
  inject(KSyntheticKind::Move, 100, 200);
  window->processMessages();
  window->setClearColor(0, 1, 0, 1);
  window->setWorldView(0, 0, 0, 1, true);
  window->flipBackBuffer(false);
  KImage image;
  ASSERT_TRUE(capture(window, image));
  // Pixels are stored row by row, so (x, y) is at index y * width + x. For example, (100, 200) is
  // at 200 * 1024 + 100 = 204900.
  auto at = [&](int x, int y) { return image.pixels[y * image.width + x]; };
  EXPECT_EQ(at(100, 200), 0xFF000000u);  // the tip's outline
  EXPECT_EQ(at(101, 203), 0xFFFFFFFFu);  // inside
  EXPECT_EQ(at(110, 200), 0xFF00FF00u);  // beside it
  EXPECT_EQ(at(99, 200), 0xFF00FF00u);
}

// terminate takes effect only at processMessages and raises the quit flag. setQuitRequested(false)
// lowers it again on the same window.
TEST_F(HeadlessWindow, CloseRequestOnlySetsTheFlag) {
  EXPECT_FALSE(window->isQuitRequested());
  window->terminate();
  window->processMessages();
  EXPECT_TRUE(window->isQuitRequested());
  window->setQuitRequested(false);
  EXPECT_FALSE(window->isQuitRequested());
}

}  // namespace
