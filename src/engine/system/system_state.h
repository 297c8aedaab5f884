// Process-wide values of KSystem shared by its source files (not part of the engine API).
#pragma once

#include <chrono>
#include <cstdint>

#include "engine/system/system.h"

namespace system_state {

struct Values {
  int32_t osIdentifier = 0;
  char osName[255] = "";
  char dataPath[KSystem::kPathSize] = ".";
  char userName[256] = "";
  bool dialogsEnabled = true;
  void (*dialogHook)(bool opening) = nullptr;
};

Values &values();
// The buffer shared by makeDataPath, getDocumentsFolder and getAppDataFolder.
char *sharedPathBuffer();

void startClock();
std::chrono::steady_clock::time_point &clockStart();

// Copies text into the shared path buffer (cut to 259 characters) and returns it.
const char *returnSharedPath(const char *text);

}  // namespace system_state
