// HoGame: identity, start-up and shutdown.
#include "shell/ho_game.h"

#include <string>

#include "core/numbers.h"
#include "engine/files/resource.h"
#include "engine/sound/sound.h"
#include "engine/video/video_manager.h"
#include "engine/system/system.h"
#include "engine/window/cursor.h"
#include "engine/window/input.h"
#include "shell/splash.h"
#include "shell/world.h"

namespace {

// Window events reach the game through the KGame instance; with no instance the callback returns
// true, the value handleEvent gives for every event except Alt+Enter.
bool eventCallback(KEvent *event) {
  auto *game = static_cast<HoGame *>(KGame::getInstance());
  return game ? game->handleEvent(*event) : true;
}

}  // namespace

int32_t optionAsInteger(float value) { return roundToInteger(value); }

std::string optionsPathFor(const char *statePath, bool ceEdition) {
  return std::string(statePath) + (ceEdition ? "/CE/options.cfg" : "/options.cfg");
}

// Scripted input is loaded at construction, before runGame, so the delivery for frame 1 already
// sees it.
HoGame::HoGame(HoGameSetup setup) : setup_(std::move(setup)) { input_.load(setup_.input); }

HoGame::~HoGame() {
  delete splash;
  delete world;
}

// The text lives in a static buffer, so the pointer stays valid after the call; each call rewrites
// the same buffer.
const char *HoGame::getTitle() {
  static char title[256];
  snprintf(title, sizeof title, "%s", "Lumenfall CE");
  return title;
}

const char *HoGame::getFolderId() {
  static char folder[256];
  snprintf(folder, sizeof folder, "%s", "Lumenfall");
  return folder;
}

std::string HoGame::optionsPath() const { return optionsPathFor(statePath, ceEdition); }

int32_t HoGame::fullscreenOption() const { return optionAsInteger(options.fullscreen); }

bool HoGame::windowedFitTest() {
  if (fullscreenOption() != 0 || !window || window->fitsOnDesktop(kFitWidth, kFitHeight)) return false;
  options.fullscreen = 1;
  return true;
}

bool HoGame::applyFullscreenOption() {
  bool forced = windowedFitTest();
  bool wanted = fullscreenOption() != 0;
  // toggleFullScreen is called only when the mode differs, so applying an unchanged option leaves
  // the window alone.
  if (window && window->isFullScreen() != wanted) window->toggleFullScreen(wanted);
  return forced;
}

void HoGame::toggleFullscreenOption() {
  // The option is read rounded, so a slot value such as 0.6 counts as full screen and flips to 0.
  options.fullscreen = fullscreenOption() != 0 ? 0.0f : 1.0f;
  applyFullscreenOption();
  writeOptions(optionsPath().c_str(), options);
}

void HoGame::runGame() {
  // When KWindow::isAlreadyRunning reports true for this folder id and state path, the game
  // returns before any start-up.
  if (KWindow::isAlreadyRunning(getFolderId(), statePath)) return;
  startUp();
  if (!window) return;
  if (!setup_.commandLine.noSplash) splash = new HoSplash(*this);
  // runFrame returns true only from shutdown, so the loop ends once the window has asked to quit
  // and everything is released.
  while (!runFrame()) {
  }
}

void HoGame::startUp() {
  std::string archive = KSystem::makeDataPath("data.pak");  // copied: a shared buffer
  KResource::addArchive(archive.c_str());  // a missing archive leaves the folder
  // Options are read before the command-line overrides, so the window choice wins over the saved
  // file; shutdown writes the overridden value back.
  readOptions(optionsPath().c_str(), options);
  const HoCommandLine &line = setup_.commandLine;
  if (line.windowChoice == HoWindowChoice::Windowed) options.fullscreen = 0;
  if (line.windowChoice == HoWindowChoice::FullScreen) options.fullscreen = 1;

  // A headless run has no audio device: the mixer follows the virtual clock instead, and
  // videos decode what each frame shows before it is drawn, so runs repeat exactly.
  if (line.headless) {
    KSound::setOutput(KSoundOutput::kVirtualClock, line.audioOutPath.c_str());
    KVideoManager::setVirtualClock(true);
  }
  if (!line.frameStatsPath.empty()) frameStats_ = std::make_unique<HoFrameStats>(line.frameStatsPath);
  window = setup_.makeWindow(line.headless ? KWindowKind::Headless : KWindowKind::OnScreen);
  window->setAspectCorrection(true);
  // The fit test runs before the window is created, so a desktop too small for the windowed size
  // gets a full-screen window from the start.
  windowedFitTest();
  // On failure the window is deleted and nulled, and runGame stops because it finds no window.
  if (!window->createGameWindow(kWidth, kHeight, 32, fullscreenOption() == 0, getTitle())) {
    delete window;
    window = nullptr;
    return;
  }
  window->setEventHandler(&eventCallback);
  window->setMaxFrameRate(-1);
  if (ceEdition) KSystem::createFolder((std::string(statePath) + "/CE").c_str());
  if (optionAsInteger(options.hardwareCursor) == 0) KInput::hideSystemCursor();
  window->setSoftwareCursor(false);
  KCursor::selectArrow();
  window->resetFrameTiming();
  // The accumulator starts at zero so the first frame owes steps only for its own duration.
  timeAccumulator = 0;
}

bool HoGame::shutdown() {
  // The world is told it is closing and shut down before it is deleted, and before sound, archives
  // and the window are released below.
  if (world) {
    world->closing = true;
    world->onShutdown();
    delete world;
    world = nullptr;
  }
  delete splash;
  splash = nullptr;
  frameStats_.reset();  // writes the file
  KSound::shutdown();  // the world shuts sound down; this covers a quit before it existed
  KSound::endVirtualOutput();
  KResource::removeAllArchives();
  delete window;
  window = nullptr;
  // Options are written last, after the window is gone, with whatever fullscreen value this run
  // ended with.
  writeOptions(optionsPath().c_str(), options);
  return true;
}

int32_t HoGame::runCheck() {
  startUp();
  createWorld();
  // errorSeen is read before shutdown deletes the world.
  bool failed = world->errorSeen;
  shutdown();
  return failed ? 1 : 0;
}

void HoGame::createWorld() {
  // Without a factory a plain HoWorld is built; either way the frame timing and balance restart,
  // so the time spent building is not caught up in steps.
  world = setup_.makeWorld ? setup_.makeWorld(*this) : new HoWorld(*this);
  if (window) window->resetFrameTiming();
  timeAccumulator = 0;
}

void HoGame::pauseSounds() { KSound::pauseAll(); }
void HoGame::resumeSounds() { KSound::resumeAll(); }
