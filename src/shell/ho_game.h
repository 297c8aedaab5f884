// HoGame: the game's application object — start-up, the frame loop, window events, shutdown.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/window/event.h"
#include "engine/window/window.h"
#include "shell/command_line.h"
#include "shell/frame_stats.h"
#include "shell/input_player.h"
#include "shell/kgame.h"
#include "core/options_file.h"

class HoGame;
class HoSplash;
class HoWorldBase;

// Everything the command line decided, and the factories a test can replace.
struct HoGameSetup {
  HoCommandLine commandLine;
  std::vector<HoInputEvent> input;
  KWindow *(*makeWindow)(KWindowKind kind) = &KWindow::create;
  HoWorldBase *(*makeWorld)(HoGame &game) = nullptr;  // null: the game's HoWorld
};

class HoGame : public KGame {
 public:
  static constexpr int32_t kWidth = 1024, kHeight = 768;
  // The client area tested for a windowed game: the picture and room for the frame.
  static constexpr int32_t kFitWidth = 1024, kFitHeight = 818;

  explicit HoGame(HoGameSetup setup);
  ~HoGame() override;

  const char *getTitle() override;
  const char *getFolderId() override;
  const char *getMakerFolder() override { return "Orvane"; }
  const char *getBuildString() override { return ""; }
  void runGame() override;
  // --check: builds the world once; 1 when it reported any error, else 0.
  int32_t runCheck();

  // The pieces of runGame, in the order it uses them.
  void startUp();
  // One pass of the main loop; true once the game has shut down.
  bool runFrame();
  bool shutdown();
  bool handleEvent(const KEvent &event);

  // When the fullscreen option reads 0 and a window would not fit the desktop, switches the
  // option to full screen; true when it did.
  bool windowedFitTest();
  // Puts the window in the mode the fullscreen option asks for, at once (after the windowed
  // fit test); true when the fit test forced full screen.
  bool applyFullscreenOption();
  // Alt+Enter: the fullscreen option switches, applies at once and is written to the options.
  void toggleFullscreenOption();
  void reapplyDisplayMode();
  std::string optionsPath() const;
  const HoCommandLine &commandLine() const { return setup_.commandLine; }

  HoOptions options;
  HoWorldBase *world = nullptr;
  HoSplash *splash = nullptr;
  bool suspended = false;
  bool ceEdition = true;
  int64_t frameNumber = 0;  // frames begun, from 1
  int64_t totalSteps = 0;   // update steps run, across restarts

 private:
  void createWorld();
  void runWorld();
  void runSplash();
  void endFrame();
  void takeScreenshots();
  void pauseSounds();
  void resumeSounds();
  int32_t fullscreenOption() const;

  HoGameSetup setup_;
  HoInputPlayer input_;
  std::unique_ptr<HoFrameStats> frameStats_;  // --frame-stats
  // This frame's measurements, recorded once the frame is presented.
  int64_t frameStartMicroseconds_ = 0, updateMicroseconds_ = 0, drawMicroseconds_ = 0;
  int32_t stepsRun_ = 0;
  bool worldRan_ = false;
};

// Reads an option slot as an integer: round half away from zero.
int32_t optionAsInteger(float value);
// "<state>/CE/options.cfg" for the CE edition, else "<state>/options.cfg".
std::string optionsPathFor(const char *statePath, bool ceEdition);
