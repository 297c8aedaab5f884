// KGame: the engine's application object — window, state folder, fixed-step clock, built-in strings.
#pragma once

#include <cstdint>

#include "engine/system/system.h"

class KWindow;

class KGame {
 public:
  KGame();
  virtual ~KGame();
  KGame(const KGame &) = delete;
  KGame &operator=(const KGame &) = delete;

  // The one application object (null when none exists).
  static KGame *getInstance();

  virtual const char *getTitle() = 0;
  virtual const char *getFolderId() = 0;
  virtual const char *getMakerFolder() = 0;
  virtual const char *getBuildString() = 0;
  virtual void runGame() = 0;
  // The text of a built-in string id, or null (logged) for an unknown one.
  virtual const char *getBuiltinString(const char *id);
  // Called every frame after the world has drawn, before the frame is presented.
  virtual void drawOverlay() {}
  // Reports a file that must exist and could not be opened, then ends the process (status 0).
  [[noreturn]] virtual void fatalFileError(const char *path);

  // Builds statePath: <application data>/<maker>/<folder id>, each level created; or, when
  // overridePath is given, that folder (created with its parents). Logs the result.
  void buildStatePath(const char *overridePath);

  KWindow *window = nullptr;
  char statePath[KSystem::kPathSize] = {};
  double timeAccumulator = 0;
  double frameMilliseconds = 0;
  int32_t frameSteps = 0;
};

// The built-in string table behind KGame::getBuiltinString; null for an unknown id (not logged).
const char *findBuiltinString(const char *id);
