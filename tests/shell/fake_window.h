// A KWindow and a world that write what is done to them into one journal, for the loop tests.
#pragma once

#include <string>
#include <vector>

#include "engine/window/window.h"
#include "shell/world_interface.h"

// A forward declaration is enough here, since FakeWorld only takes a HoGame by reference; the
// definition is needed only where the game's fields are used.
class HoGame;

// Ordered record of what the fakes were told, one string per call; tests check order by comparing
// positions from find, and check repeats with count, always by exact whole-line equality.
struct Journal {
  std::vector<std::string> lines;
  void add(const std::string &line) { lines.push_back(line); }
  // Index of the first line equal to text at or after from; -1 when none.
  int find(const std::string &text, int from = 0) const;
  // Number of lines exactly equal to text; a line that only starts with text is not counted.
  int count(const std::string &text) const;
};

// The single journal shared by FakeWindow, FakeWorld and the tests, so window and world calls
// interleave in one sequence; resetFakes empties it.
Journal &journal();

// Window calls the loop depends on append a journal line; the rest return fixed values. The static
// settings are read at the moment of each call, so a test can change them mid-run, as
// ActivationReappliesTheDisplayMode does with the desktop size.
class FakeWindow : public KWindow {
 public:
  // What the tests set up.
  static inline bool createSucceeds = true;
  // Answer of fitsOnDesktop for every size asked; false is how tests make a windowed choice fall
  // back to full screen.
  static inline bool fits = true;
  static inline int32_t desktopWidth = 1920, desktopHeight = 1080;
  // Milliseconds that getFrameTime reports for every frame; the game turns it into world steps.
  static inline double frameTime = 10;
  // Most recently constructed window, cleared only when that same window is destroyed; tests fire
  // events and read fullScreen through it.
  static FakeWindow *last;

  FakeWindow();
  ~FakeWindow() override;
  // Factory with the signature HoGameSetup::makeWindow takes; the kind only changes the journal
  // text.
  static KWindow *make(KWindowKind kind);
  // Calls the event handler as the window system would.
  void fire(int32_t type);

  void setAspectCorrection(bool on) override;
  void setRequirements(int32_t, int32_t, int32_t) override {}
  int32_t getDesktopWidth() override { return desktopWidth; }
  int32_t getDesktopHeight() override { return desktopHeight; }
  int32_t getRefreshRate() override { return 60; }
  bool fitsOnDesktop(int32_t width, int32_t height) override;
  // Journals the whole request and records the asked mode even when createSucceeds makes the call
  // fail.
  bool createGameWindow(int32_t width, int32_t height, int32_t depth, bool windowed,
                        const char *title) override;
  bool toggleFullScreen(bool fullScreen) override;
  bool isFullScreen() override { return fullScreen; }
  void setTitle(const char *) override {}
  void setFadeLevel(float) override {}
  const char *getClipboardText() override { return nullptr; }
  // True after setQuitRequested(true) or terminate; terminate sets it without a journal line.
  bool isQuitRequested() override { return quit; }
  void setQuitRequested(bool value) override;
  void terminate() override { quit = true; }
  bool hasFocus() override { return true; }
  void *getNativeHandle() override { return nullptr; }
  bool isWidescreen() override { return false; }
  void minimize() override {}
  void restore() override {}
  // The window size stays fixed at 1024x768, while the area size comes from fields a test can
  // change.
  int32_t getWidth() override { return 1024; }
  int32_t getHeight() override { return 768; }
  int32_t getAreaWidth() override { return areaWidth; }
  int32_t getAreaHeight() override { return areaHeight; }
  int32_t getColorDepth() override { return 32; }
  int32_t getVideoMemoryKB() override { return 0; }
  // Writes an empty string, and only when the buffer has room for the terminator.
  void getAdapterName(char *buffer, int32_t size) override { if (size > 0) buffer[0] = 0; }
  void getMaxTextureSize(int32_t &width, int32_t &height) override { width = height = 4096; }
  bool supportsNonSquareTextures() override { return true; }
  void setMaxFrameRate(int32_t rate) override;
  void resetFrameTiming() override;
  double getFrameTime() override { return frameTime; }
  void setClearColor(float, float, float, float) override {}
  void setWorldView(float, float, float, float, bool) override {}
  void setDefaultView() override {}
  void setClipRect(bool, float, float, float, float) override {}
  void processMessages() override;
  // Tests expect "flip wait" at the end of each frame and use it as the frame boundary.
  void flipBackBuffer(bool waitForFocus) override;
  void setEventHandler(KEventHandler value) override { handler = value; }
  void setSoftwareCursor(bool) override {}
  bool isSoftwareCursorShown() override { return false; }
  bool saveBackBuffer(const char *path, int32_t type, int32_t width, int32_t height) override;
  void suspendFullScreen() override {}
  void injectInput(const KSyntheticInput &input) override;

  // Null until the game installs its handler; fire does nothing while it is null.
  KEventHandler handler = nullptr;
  bool quit = false;
  bool fullScreen = false;
  // Per window, so resetFakes does not touch it; each new window starts at 1024x768.
  int32_t areaWidth = 1024, areaHeight = 768;
};

// A world whose flags the test drives: it asks to exit (and maybe restart) after a number of
// updates.
class FakeWorld : public HoWorldBase {
 public:
  // Compared with this world's update count right after it is incremented, so 1 asks to exit in
  // the first update.
  static inline int32_t exitAfterUpdates = -1;  // -1: never
  // Copied into restartRequested on the update that asks to exit.
  static inline bool restartOnExit = false;
  // Read only by the constructor, so it must be set before the world is built.
  static inline bool reportError = false;
  // Worlds built since the last reset; each world's number is this count after incrementing, so
  // the first world is 1.
  static inline int32_t created = 0;

  explicit FakeWorld(HoGame &game);
  ~FakeWorld() override;
  static HoWorldBase *make(HoGame &game);

  void sampleInput() override { journal().add("sample"); }
  int32_t update(int32_t frameSteps) override;
  void draw() override { journal().add("draw"); }
  void callHook(const char *name) override { journal().add(std::string("hook ") + name); }
  void onDeactivate() override { journal().add("world deactivate"); }
  void onActivate() override { journal().add("world activate"); }
  void onShutdown() override;

  // Creation number used in the "world N created" and "world N destroyed" lines, which let restart
  // tests tell worlds apart.
  int32_t number;
  // Counts this world's updates only; a rebuilt world starts again at 0.
  int32_t updates = 0;
};

// Resets the journal and every setting above to its default.
void resetFakes();
