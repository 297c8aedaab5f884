// FakeWindow and FakeWorld: journal-keeping stand-ins for the frame-loop tests.
#include <algorithm>

#include "engine/window/input.h"
#include "engine/window/synthetic_input.h"
#include "shell/fake_window.h"
#include "shell/ho_game.h"

// Set by every constructor; null until the first window is made.
FakeWindow *FakeWindow::last = nullptr;

// A negative from is treated as 0 and a from past the end gives -1; with lines {a, b, a},
// find("a", 1) returns 2.
int Journal::find(const std::string &text, int from) const {
  for (int i = std::max(from, 0); i < static_cast<int>(lines.size()); i++) {
    if (lines[i] == text) return i;
  }
  return -1;
}

int Journal::count(const std::string &text) const {
  return static_cast<int>(std::count(lines.begin(), lines.end(), text));
}

// A function-local static, built on the first call and shared by every caller afterwards.
Journal &journal() {
  static Journal j;
  return j;
}

void resetFakes() {
  journal().lines.clear();
  FakeWindow::createSucceeds = true;
  FakeWindow::fits = true;
  FakeWindow::desktopWidth = 1920;
  FakeWindow::desktopHeight = 1080;
  FakeWindow::frameTime = 10;
  // Forgets the window without deleting it; the game that owns it frees it.
  FakeWindow::last = nullptr;
  FakeWorld::exitAfterUpdates = -1;
  FakeWorld::restartOnExit = false;
  FakeWorld::reportError = false;
  FakeWorld::created = 0;
  // KInput keeps its state outside the fakes, so it is returned to a starting state here too,
  // keeping a button or cursor setting from one test out of the next.
  KInput::releaseAll();
  KInput::showSystemCursor();
}

FakeWindow::FakeWindow() { last = this; }

// Clears last only when it points here, so deleting an older window leaves a newer one reachable.
FakeWindow::~FakeWindow() {
  journal().add("window destroyed");
  if (last == this) last = nullptr;
}

KWindow *FakeWindow::make(KWindowKind kind) {
  journal().add(kind == KWindowKind::Headless ? "window made headless" : "window made");
  return new FakeWindow();
}

// Only the type is set; every other field keeps KEvent's defaults.
void FakeWindow::fire(int32_t type) {
  KEvent event;
  event.type = type;
  if (handler) handler(&event);
}

void FakeWindow::setAspectCorrection(bool on) { journal().add(on ? "aspect on" : "aspect off"); }

bool FakeWindow::fitsOnDesktop(int32_t width, int32_t height) {
  journal().add("fits " + std::to_string(width) + "x" + std::to_string(height));
  return fits;
}

// Gives lines such as "create 1024x768x32 fullscreen Lumenfall CE"; the title is appended as a C
// string, so it must be non-null.
bool FakeWindow::createGameWindow(int32_t width, int32_t height, int32_t depth, bool windowed,
                                  const char *title) {
  journal().add("create " + std::to_string(width) + "x" + std::to_string(height) + "x" +
                std::to_string(depth) + (windowed ? " windowed " : " fullscreen ") + title);
  fullScreen = !windowed;
  return createSucceeds;
}

// Always succeeds; the journal line names the mode asked for.
bool FakeWindow::toggleFullScreen(bool value) {
  journal().add(value ? "toggle fullscreen" : "toggle windowed");
  fullScreen = value;
  return true;
}

void FakeWindow::setQuitRequested(bool value) {
  journal().add(value ? "quit requested" : "quit cleared");
  quit = value;
}

void FakeWindow::setMaxFrameRate(int32_t rate) { journal().add("max frame rate " + std::to_string(rate)); }
void FakeWindow::resetFrameTiming() { journal().add("reset timing"); }
void FakeWindow::processMessages() { journal().add("messages"); }
void FakeWindow::flipBackBuffer(bool waitForFocus) { journal().add(waitForFocus ? "flip wait" : "flip"); }

// The size arguments are not used; path is appended as a C string and must be non-null.
bool FakeWindow::saveBackBuffer(const char *path, int32_t type, int32_t, int32_t) {
  journal().add("save " + std::string(path) + " type " + std::to_string(type));
  return true;
}

// kKinds is indexed by the enum's value, so its order must match KSyntheticKind's. A move to (7,
// 8) gives "inject move 7,8".
void FakeWindow::injectInput(const KSyntheticInput &input) {
  static const char *const kKinds[] = {"move", "down", "up", "key down", "key up", "text", "focus lost", "focus gained"};
  journal().add(std::string("inject ") + kKinds[static_cast<int>(input.kind)] + " " +
                std::to_string(input.x) + "," + std::to_string(input.y));
  // Only button presses and releases reach KInput; keys, text and focus are only journaled.
  if (input.kind == KSyntheticKind::ButtonDown || input.kind == KSyntheticKind::ButtonUp) {
    KInput::recordButton(input.button, input.kind == KSyntheticKind::ButtonDown);
  }
}

// The first world built after resetFakes gets number 1, a restart's world 2.
FakeWorld::FakeWorld(HoGame &game) : number(++created) {
  journal().add("world " + std::to_string(number) + " created");
  // Makes the world's first update report one step, which StepsFollowTheFrameTime expects as
  // "update 1".
  oneStepOverride = true;
  // Restarts the window's timing and the game's accumulator so the new world's clock begins at
  // zero; the window is checked because the game may not have one.
  if (game.window) game.window->resetFrameTiming();
  game.timeAccumulator = 0;
  // Set from reportError so that runCheck sees an error, as CheckReportsWorldErrors tests.
  errorSeen = reportError;
  // Both flags are set at once, so the loop updates the world in its next frame without waiting.
  ready = active = true;
}

FakeWorld::~FakeWorld() { journal().add("world " + std::to_string(number) + " destroyed"); }

HoWorldBase *FakeWorld::make(HoGame &game) { return new FakeWorld(game); }

// The step count comes from the base class's stepsFor and is journaled as "update N"; the exit
// flags are raised only on the exact update count that exitAfterUpdates names.
int32_t FakeWorld::update(int32_t frameSteps) {
  int32_t steps = stepsFor(frameSteps);
  journal().add("update " + std::to_string(steps));
  if (++updates == exitAfterUpdates) {
    exitRequested = true;
    restartRequested = restartOnExit;
  }
  return steps;
}

// Journals "closing" separately so QuitShutsDownInOrder can tell a closing shutdown from a plain
// one.
void FakeWorld::onShutdown() { journal().add(closing ? "world shutdown closing" : "world shutdown"); }
