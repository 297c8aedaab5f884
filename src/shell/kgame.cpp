// KGame: the application instance, its state folder and the fatal file error.
#include "shell/kgame.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/window/window.h"

namespace {

// The current game: each KGame constructor overwrites it, and a destructor clears it only if it
// still points to that object.
KGame *instance = nullptr;

void copyPath(char (&target)[KSystem::kPathSize], const std::string &path) {
  // snprintf truncates to kPathSize - 1 characters and always writes the terminator.
  snprintf(target, sizeof target, "%s", path.c_str());
  target[KSystem::kPathSize - 1] = 0;
}

// Creates every missing folder along path.
void createFolderChain(const std::string &path) {
  // The search starts at index 1 so a leading '/' yields no empty folder name; "a/b/c" creates
  // "a", "a/b", then "a/b/c".
  for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
    KSystem::createFolder(path.substr(0, slash).c_str());
  }
  KSystem::createFolder(path.c_str());
}

}  // namespace

KGame::KGame() { instance = this; }

KGame::~KGame() {
  delete window;
  window = nullptr;
  if (instance == this) instance = nullptr;
}

KGame *KGame::getInstance() { return instance; }

void KGame::buildStatePath(const char *overridePath) {
  if (overridePath && *overridePath) {
    copyPath(statePath, overridePath);
    createFolderChain(statePath);
  } else {
    std::string appData = KSystem::getAppDataFolder();  // copied: a shared buffer
    // The default path nests the maker folder under app data and then the folder id under that,
    // creating each level in turn.
    copyPath(statePath, appData + "/" + getMakerFolder());
    KSystem::createFolder(statePath);
    copyPath(statePath, std::string(statePath) + "/" + getFolderId());
    KSystem::createFolder(statePath);
  }
  KSystem::log("Game: state path is %s", statePath);
}

void KGame::fatalFileError(const char *path) {
  char message[1024];
  const char *format = findBuiltinString("BUILTIN_ERR_FILE");
  // The builtin format string receives the path, and a null path prints as empty.
  snprintf(message, 1023, format, path ? path : "");
  KSystem::log("Game: error opening file: %s", path ? path : "");
  KSystem::showMessageDialog(message, getBuiltinString("BUILTIN_REPORT_QUIT"), getTitle(), nullptr);
  // The process exits with status 0 once the dialog returns.
  std::exit(0);
}
