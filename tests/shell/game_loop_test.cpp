// HoGame's start-up, frame loop, window events, restart and shutdown, with a fake window and
// a fake world.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "engine/window/event.h"
#include "engine/window/input.h"
#include "engine/window/key_table.h"
#include "shell/fake_window.h"
#include "shell/ho_game.h"
#include "shell/splash.h"
#include "read_file.h"

namespace {

// Each test begins from resetFakes and a fresh temporary state folder, so options files never
// carry over between tests.
class GameLoop : public testing::Test {
 protected:
  void SetUp() override {
    resetFakes();
    char folder[] = "/tmp/lumenfall-loop-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    stateFolder = folder;
  }
  void TearDown() override {
    // The game is destroyed before its state folder is deleted.
    game.reset();
    std::string command = "rm -rf " + stateFolder;
    EXPECT_EQ(system(command.c_str()), 0);
  }

  // Hands the game the fake factories; buildStatePath comes before startUp because start-up reads
  // options.cfg from the state folder, which OptionsFileIsReadAndClamped writes beforehand.
  HoGame &start(HoCommandLine line = {}, std::vector<HoInputEvent> input = {}) {
    HoGameSetup setup;
    setup.commandLine = line;
    setup.input = std::move(input);
    setup.makeWindow = &FakeWindow::make;
    setup.makeWorld = &FakeWorld::make;
    game = std::make_unique<HoGame>(std::move(setup));
    game->buildStatePath(stateFolder.c_str());
    game->startUp();
    return *game;
  }

  HoCommandLine noSplash() {
    HoCommandLine line;
    line.noSplash = true;
    return line;
  }

  std::unique_ptr<HoGame> game;
  std::string stateFolder;
};

// Each expected line is searched for at or after the previous one's position, so this checks
// order; a missing line gives -1 and fails EXPECT_GE.
TEST_F(GameLoop, StartUpOrder) {
  HoGame &g = start();
  EXPECT_NE(g.window, nullptr);
  const char *expected[] = {"window made", "aspect on", "create 1024x768x32 fullscreen Lumenfall CE",
                            "max frame rate -1", "reset timing"};
  int at = 0;
  for (const char *line : expected) {
    int found = journal().find(line, at);
    EXPECT_GE(found, at) << line;
    at = found;
  }
  // Start-up creates the CE subfolder under the state path.
  EXPECT_EQ(access((stateFolder + "/CE").c_str(), F_OK), 0);
  EXPECT_TRUE(KInput::isSystemCursorHiddenByEngine());  // hardware cursor option 0
}

TEST_F(GameLoop, OptionsFileIsReadAndClamped) {
  ASSERT_EQ(system(("mkdir -p " + stateFolder + "/CE").c_str()), 0);
  // Values outside their range are clamped: fullscreen -3 becomes 0 (windowed) and hardware_cursor
  // 5 becomes 1.
  std::ofstream(stateFolder + "/CE/options.cfg") << "fullscreen=-3\nhardware_cursor=5\nmusic=0.5\n";
  HoGame &g = start();
  EXPECT_EQ(g.options.fullscreen, 0);
  EXPECT_EQ(g.options.hardwareCursor, 1);
  EXPECT_EQ(journal().count("create 1024x768x32 windowed Lumenfall CE"), 1);
  EXPECT_FALSE(KInput::isSystemCursorHiddenByEngine());
}

// On a desktop too small for a window, windowed mode becomes full screen.
TEST_F(GameLoop, WindowedFitTestForcesFullScreen) {
  FakeWindow::fits = false;
  HoCommandLine line;
  line.windowChoice = HoWindowChoice::Windowed;
  HoGame &g = start(line);
  EXPECT_EQ(journal().count("fits 1024x818"), 1);
  EXPECT_EQ(journal().count("create 1024x768x32 fullscreen Lumenfall CE"), 1);
  EXPECT_EQ(g.options.fullscreen, 1);
}

// A failed create leaves no window: the one made is destroyed exactly once and the pointer is
// null.
TEST_F(GameLoop, NoWindowNoGame) {
  FakeWindow::createSucceeds = false;
  HoGame &g = start();
  EXPECT_EQ(g.window, nullptr);
  EXPECT_EQ(journal().count("window destroyed"), 1);
}

// 35 ms frames: the first world frame runs one step (the world's override), then 3, 4, 3 ...
TEST_F(GameLoop, StepsFollowTheFrameTime) {
  // After the one-step first frame, 35 ms gives 3 steps with 5 ms owed, the next 40 ms gives 4
  // with nothing left over, then 3 again: 1 + 3 + 4 + 3 = 11.
  FakeWindow::frameTime = 35;
  HoGame &g = start(noSplash());
  for (int i = 0; i < 4; i++) ASSERT_FALSE(g.runFrame());
  EXPECT_EQ(journal().count("world 1 created"), 1);
  std::vector<std::string> updates;
  for (const std::string &line : journal().lines) {
    if (line.rfind("update", 0) == 0) updates.push_back(line);
  }
  EXPECT_EQ(updates, (std::vector<std::string>{"update 1", "update 3", "update 4", "update 3"}));
  EXPECT_EQ(g.totalSteps, 11);
  // Each frame: messages, input sampling, update, drawing, then the flip with focus wait.
  int messages = journal().find("messages", journal().find("update 3"));
  EXPECT_LT(journal().find("sample", messages), journal().find("update 4"));
  EXPECT_LT(journal().find("update 4"), journal().find("draw", journal().find("update 4")));
  EXPECT_GT(journal().find("flip wait", journal().find("update 4")), 0);
}

// With a limit of 5, the steps run are 1 and 3, then the next frame is capped at the 1 step left,
// so "update 1" appears twice; runFrame returns true once the game has shut down, and the bound of
// 10 frames stops a loop that never ends.
TEST_F(GameLoop, StepLimitQuitsThroughShutdown) {
  FakeWindow::frameTime = 35;
  HoCommandLine line = noSplash();
  line.steps = 5;
  HoGame &g = start(line);
  int frames = 0;
  while (!g.runFrame()) ASSERT_LT(++frames, 10);
  EXPECT_EQ(g.totalSteps, 5);  // 1 + 3, then capped at 1
  EXPECT_EQ(journal().count("update 1"), 2);
  EXPECT_EQ(journal().count("update 3"), 1);
  EXPECT_EQ(g.window, nullptr);
  EXPECT_NE(readFile(stateFolder + "/CE/options.cfg").find("fullscreen=1\n"), std::string::npos);
}

// The world asks to exit on its second update with restartOnExit set; the old world goes after
// that frame's draw and before its flip, and the new one is built only in the following frame.
TEST_F(GameLoop, RestartRebuildsTheWorldWithoutSplash) {
  FakeWorld::exitAfterUpdates = 2;
  FakeWorld::restartOnExit = true;
  HoGame &g = start(noSplash());
  ASSERT_FALSE(g.runFrame());
  ASSERT_FALSE(g.runFrame());  // the world asks for a restart in this frame
  int destroyed = journal().find("world 1 destroyed");
  ASSERT_GE(destroyed, 0);
  EXPECT_GT(destroyed, journal().find("draw", journal().find("update 1", 3)));
  EXPECT_LT(destroyed, journal().find("flip wait", destroyed));  // at the end of that frame
  EXPECT_EQ(g.world, nullptr);
  ASSERT_FALSE(g.runFrame());
  EXPECT_GT(journal().find("world 2 created"), destroyed);
  EXPECT_EQ(g.splash, nullptr);
  EXPECT_FALSE(g.window->isQuitRequested());
}

// A single update that asks to exit without a restart ends the game in that frame, in this order:
// quit requested, world shutdown, world destroyed, window destroyed. The music volume set here is
// written out as "music=0.250".
TEST_F(GameLoop, QuitShutsDownInOrder) {
  FakeWorld::exitAfterUpdates = 1;
  HoGame &g = start(noSplash());
  g.options.musicVolume = 0.25f;
  EXPECT_TRUE(g.runFrame());
  int quit = journal().find("quit requested");
  int shutdown = journal().find("world shutdown closing");
  int worldGone = journal().find("world 1 destroyed");
  int windowGone = journal().find("window destroyed");
  EXPECT_GE(quit, 0);
  EXPECT_LT(quit, shutdown);
  EXPECT_LT(shutdown, worldGone);
  EXPECT_LT(worldGone, windowGone);
  EXPECT_EQ(g.world, nullptr);
  EXPECT_EQ(g.window, nullptr);
  EXPECT_NE(readFile(g.optionsPath()).find("music=0.250\n"), std::string::npos);
}

// The splash runs 4000 ms; a click after its first second jumps to the fade-out at 3000 ms.
TEST_F(GameLoop, SplashThenWorld) {
  // With 500 ms frames the splash shows 500 and 1000; the click in frame 3 jumps 1500 up to 3000,
  // then 3500; the frame that reaches 4000 builds the world, which is first updated in the frame
  // after.
  FakeWindow::frameTime = 500;
  HoCommandLine line;
  std::vector<HoInputEvent> input(1);
  input[0].frame = 3;
  input[0].action = HoInputAction::Click;
  input[0].x = 10;
  input[0].y = 10;
  HoGame &g = start(line, input);
  g.splash = new HoSplash(g);
  const double elapsed[] = {500, 1000, 3000, 3500};
  for (double expected : elapsed) {
    ASSERT_FALSE(g.runFrame());
    ASSERT_NE(g.splash, nullptr);
    EXPECT_EQ(g.splash->elapsed, expected);
    EXPECT_EQ(g.world, nullptr);
  }
  ASSERT_FALSE(g.runFrame());  // reaches 4000: the world is built, the splash goes
  EXPECT_EQ(g.splash, nullptr);
  ASSERT_NE(g.world, nullptr);
  EXPECT_EQ(journal().count("update 1"), 0);  // no world frame yet
  ASSERT_FALSE(g.runFrame());
  EXPECT_EQ(journal().count("update 1"), 1);
}

// Input scripted for frame 2 is injected after frame 1's flip and immediately before frame 2's
// messages.
TEST_F(GameLoop, ScriptedInputComesBeforeTheFramesMessages) {
  std::vector<HoInputEvent> input(1);
  input[0].frame = 2;
  input[0].action = HoInputAction::Move;
  input[0].x = 7;
  input[0].y = 8;
  HoGame &g = start(noSplash(), input);
  ASSERT_FALSE(g.runFrame());
  int flip = journal().find("flip wait");
  ASSERT_FALSE(g.runFrame());
  int injected = journal().find("inject move 7,8");
  EXPECT_GT(injected, flip);
  EXPECT_EQ(journal().find("messages", flip), injected + 1);
}

// Asked for frame 2, the screenshot is saved only in that frame, after its draw and directly
// before its flip.
TEST_F(GameLoop, ScreenshotAfterTheFrameIsDrawn) {
  HoCommandLine line = noSplash();
  line.screenshots.push_back({2, "/tmp/x.png"});
  HoGame &g = start(line);
  ASSERT_FALSE(g.runFrame());
  EXPECT_EQ(journal().count("save /tmp/x.png type 3"), 0);
  ASSERT_FALSE(g.runFrame());
  int save = journal().find("save /tmp/x.png type 3");
  EXPECT_GT(save, journal().find("draw", journal().find("update 0")));
  EXPECT_EQ(journal().find("flip wait", save), save + 1);
}

// While inactive, a frame does no world work but still flips. Activation journals world activate,
// then hook on_resume, then reset timing, and sets the one-step override with the accumulator at
// zero, so the next update runs exactly 1 step.
TEST_F(GameLoop, DeactivationStopsTheWorldAndActivationResumesWithOneStep) {
  FakeWindow::frameTime = 35;
  HoGame &g = start(noSplash());
  ASSERT_FALSE(g.runFrame());
  FakeWindow::last->fire(K_EVENT_DEACTIVATED);
  EXPECT_FALSE(g.world->active);
  EXPECT_EQ(journal().count("world deactivate"), 1);
  journal().lines.clear();
  ASSERT_FALSE(g.runFrame());
  EXPECT_EQ(journal().find("sample"), -1);  // no world work while inactive
  EXPECT_GE(journal().find("flip wait"), 0);
  FakeWindow::last->fire(K_EVENT_ACTIVATED);
  EXPECT_TRUE(g.world->active);
  EXPECT_TRUE(g.world->oneStepOverride);
  EXPECT_EQ(g.timeAccumulator, 0);
  EXPECT_LT(journal().find("world activate"), journal().find("hook on_resume"));
  EXPECT_LT(journal().find("hook on_resume"), journal().find("reset timing"));
  ASSERT_FALSE(g.runFrame());
  EXPECT_EQ(journal().count("update 1"), 1);
}

// Full screen with a 1024x768 area on a 1280x1024 desktop is reapplied as a windowed toggle
// directly followed by a full-screen toggle.
TEST_F(GameLoop, ActivationReappliesTheDisplayMode) {
  HoGame &g = start(noSplash());
  ASSERT_FALSE(g.runFrame());
  // Full screen whose area differs from the desktop in both directions: the mode is set again.
  FakeWindow::desktopWidth = 1280;
  FakeWindow::desktopHeight = 1024;
  journal().lines.clear();
  FakeWindow::last->fire(K_EVENT_ACTIVATED);
  EXPECT_EQ(journal().find("toggle windowed") + 1, journal().find("toggle fullscreen"));
  // The player chose windowed, but the desktop became too small for it.
  g.options.fullscreen = 0;
  FakeWindow::fits = false;
  journal().lines.clear();
  FakeWindow::last->fire(K_EVENT_ACTIVATED);
  EXPECT_EQ(g.options.fullscreen, 1);
  EXPECT_LT(journal().find("toggle fullscreen"), journal().find("hook on_forced_fullscreen_mode"));
}

// The fullscreen option takes effect at once both ways (the options' check box calls this
// through check_fullscreen_mode); a window already in the asked mode is left alone.
TEST_F(GameLoop, TheFullscreenOptionAppliesAtOnce) {
  // applyFullscreenOption returns false when the asked mode is honoured and true when it had to
  // force full screen; each step changes the mode at most once, and asking for the current mode
  // toggles nothing.
  HoGame &g = start(noSplash());
  ASSERT_FALSE(g.runFrame());
  journal().lines.clear();
  const struct {
    float option;
    const char *line;  // what the window is told, or null
  } steps[] = {{0, "toggle windowed"}, {0, nullptr}, {1, "toggle fullscreen"}, {1, nullptr}};
  for (const auto &step : steps) {
    g.options.fullscreen = step.option;
    EXPECT_FALSE(g.applyFullscreenOption());
    int toggles = journal().count("toggle windowed") + journal().count("toggle fullscreen");
    EXPECT_EQ(toggles, step.line ? 1 : 0) << step.option;
    if (step.line) {
      EXPECT_GE(journal().find(step.line), 0) << step.option;
    }
    EXPECT_EQ(FakeWindow::last->fullScreen, step.option != 0);
    journal().lines.clear();
  }
  // A window that would not fit the desktop stays full screen.
  FakeWindow::fits = false;
  g.options.fullscreen = 0;
  EXPECT_TRUE(g.applyFullscreenOption());
  EXPECT_EQ(g.options.fullscreen, 1);
  EXPECT_TRUE(FakeWindow::last->fullScreen);
}

// Alt+Enter switches the option and the window both ways and writes the options file; that
// Enter reaches nothing else. Enter alone switches nothing.
TEST_F(GameLoop, AltEnterTogglesFullScreen) {
  // The handler returns true for a plain Enter and false for Alt+Enter, which it handles itself.
  // The option starts at 1, so the first Alt+Enter sets it to 0 and the second back to 1, each
  // time writing options.cfg; Alt is released at the end.
  HoGame &g = start(noSplash());
  ASSERT_FALSE(g.runFrame());
  auto press = [](int32_t keyCode) {
    KEvent event;
    event.type = K_EVENT_KEYDOWN;
    event.keyCode = keyCode;
    return FakeWindow::last->handler(&event);
  };
  journal().lines.clear();
  EXPECT_TRUE(press(K_KEY_RETURN));
  EXPECT_EQ(journal().find("toggle windowed"), -1);
  KInput::recordKey(K_KEY_ALT, true);
  for (float expected : {0.0f, 1.0f}) {
    EXPECT_FALSE(press(K_KEY_RETURN));
    EXPECT_EQ(g.options.fullscreen, expected);
    EXPECT_EQ(FakeWindow::last->fullScreen, expected != 0);
    EXPECT_NE(readFile(stateFolder + "/CE/options.cfg").find("fullscreen=" + std::to_string(int(expected))),
              std::string::npos);
  }
  KInput::recordKey(K_KEY_ALT, false);
  EXPECT_EQ(journal().count("toggle windowed"), 1);
  EXPECT_EQ(journal().count("toggle fullscreen"), 1);
}

// With the default full-screen option, a suspend stops everything but message processing; after
// resume, a windowed option makes a suspend event have no effect.
TEST_F(GameLoop, SuspendOnlyInFullScreen) {
  HoGame &g = start(noSplash());
  ASSERT_FALSE(g.runFrame());
  FakeWindow::last->fire(K_EVENT_SUSPEND);
  EXPECT_TRUE(g.suspended);
  journal().lines.clear();
  ASSERT_FALSE(g.runFrame());
  EXPECT_EQ(journal().lines, (std::vector<std::string>{"messages"}));  // messages only
  FakeWindow::last->fire(K_EVENT_RESUME);
  EXPECT_FALSE(g.suspended);
  g.options.fullscreen = 0;
  FakeWindow::last->fire(K_EVENT_SUSPEND);
  EXPECT_FALSE(g.suspended);
}

// runCheck builds its own window, so the one made by start is deleted here first; the result is 1
// while the world reports an error and 0 otherwise.
TEST_F(GameLoop, CheckReportsWorldErrors) {
  FakeWorld::reportError = true;
  HoGame &g = start(noSplash());
  delete g.window;  // runCheck makes its own
  g.window = nullptr;
  EXPECT_EQ(g.runCheck(), 1);
  FakeWorld::reportError = false;
  EXPECT_EQ(g.runCheck(), 0);
}

}  // namespace
