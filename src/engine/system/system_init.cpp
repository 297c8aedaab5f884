// KSystem::init: identifies the system, starts the clock and finds the data path and user name.
#include <pwd.h>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "engine/system/system.h"
#include "engine/system/system_state.h"

namespace system_state {

Values &values() {
  static Values v;
  return v;
}

}  // namespace system_state

namespace {

bool isFolder(const std::string &path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool isFile(const std::string &path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// The folder of the executable when it holds the game (data/ or data.pak), else the
// current folder.
std::string findDefaultDataPath() {
  char exe[4096];
  ssize_t length = readlink("/proc/self/exe", exe, sizeof exe - 1);
  if (length > 0) {
    exe[length] = 0;
    std::string folder(exe);
    size_t slash = folder.rfind('/');
    if (slash != std::string::npos) {
      folder.resize(slash == 0 ? 1 : slash);
      if (isFolder(folder + "/data") || isFile(folder + "/data.pak")) return folder;
    }
  }
  char cwd[4096];
  if (getcwd(cwd, sizeof cwd)) return cwd;
  return ".";
}

void identifySystem(system_state::Values &v) {
  struct utsname name {};
  if (uname(&name) == 0) {
    snprintf(v.osName, sizeof v.osName, "%s %s (%s)", name.sysname, name.release, name.machine);
  } else {
    snprintf(v.osName, sizeof v.osName, "Linux");
  }
  v.osIdentifier = 0;  // not one of the Windows releases the engine tells apart
  KSystem::log("System: running on %s", v.osName);
}

void readUserName(system_state::Values &v) {
  const char *login = getenv("USER");
  if (!login || !*login) {
    struct passwd *entry = getpwuid(getuid());
    login = entry ? entry->pw_name : "";
  }
  snprintf(v.userName, sizeof v.userName, "%s", login ? login : "");
}

}  // namespace

void KSystem::init() {
  static bool done = false;
  if (done) return;
  done = true;
  system_state::Values &v = system_state::values();
  identifySystem(v);
  system_state::startClock();
  setDataPath(findDefaultDataPath().c_str());
  log("System: data path is %s", v.dataPath);
  readUserName(v);
}

void KSystem::setDataPath(const char *path) {
  system_state::Values &v = system_state::values();
  snprintf(v.dataPath, sizeof v.dataPath, "%s", path ? path : "");
  // No trailing separator (the root folder keeps its slash).
  size_t length = strlen(v.dataPath);
  while (length > 1 && (v.dataPath[length - 1] == '/' || v.dataPath[length - 1] == '\\')) {
    v.dataPath[--length] = 0;
  }
}

int32_t KSystem::getOSIdentifier() { return system_state::values().osIdentifier; }
const char *KSystem::getOSName() { return system_state::values().osName; }
const char *KSystem::getUserName() { return system_state::values().userName; }
const char *KSystem::getDataPath() { return system_state::values().dataPath; }

namespace {
// Runs KSystem::init during static initialisation, before main.
struct AutoInit {
  AutoInit() { KSystem::init(); }
} autoInit;
}  // namespace
