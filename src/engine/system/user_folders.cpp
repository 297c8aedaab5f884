// The user's application-data and documents folders, found the XDG way.
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/system/system.h"
#include "engine/system/system_state.h"

namespace {

std::string environment(const char *name) {
  const char *value = getenv(name);
  return value ? value : "";
}

// $HOME, else the password database; empty when neither knows.
std::string homeFolder() {
  std::string home = environment("HOME");
  if (!home.empty() && home[0] == '/') return home;
  struct passwd *entry = getpwuid(getuid());
  return entry && entry->pw_dir && entry->pw_dir[0] == '/' ? entry->pw_dir : "";
}

// XDG base directories must be absolute; anything else is ignored.
std::string absoluteOrEmpty(const std::string &path) {
  return !path.empty() && path[0] == '/' ? path : "";
}

// Expands a leading $HOME (the only variable user-dirs.dirs may use).
std::string expandHome(const std::string &path) {
  if (path.compare(0, 5, "$HOME") == 0 && (path.size() == 5 || path[5] == '/')) {
    std::string home = homeFolder();
    return home.empty() ? "" : home + path.substr(5);
  }
  return absoluteOrEmpty(path);
}

// The value of XDG_DOCUMENTS_DIR="..." in user-dirs.dirs (shell syntax, double quotes,
// backslash escapes); empty when the file or the line is missing.
std::string documentsFromUserDirs() {
  std::string config = absoluteOrEmpty(environment("XDG_CONFIG_HOME"));
  if (config.empty()) {
    std::string home = homeFolder();
    if (home.empty()) return "";
    config = home + "/.config";
  }
  FILE *file = fopen((config + "/user-dirs.dirs").c_str(), "re");
  if (!file) return "";
  const char key[] = "XDG_DOCUMENTS_DIR=\"";
  std::string found;
  char line[1024];
  while (fgets(line, sizeof line, file)) {
    const char *at = line + strspn(line, " \t");
    if (strncmp(at, key, sizeof key - 1) != 0) continue;
    found.clear();
    for (at += sizeof key - 1; *at && *at != '"'; at++) {
      if (*at == '\\' && at[1]) at++;
      found += *at;
    }
  }
  fclose(file);
  return expandHome(found);
}

// Creates the folder and any missing parents; true when it is a folder afterwards.
bool makeFolders(const std::string &path) {
  for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
    std::string part = path.substr(0, slash);
    if (mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) return false;
    if (slash == std::string::npos) break;
  }
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Puts the folder (created when missing) into the shared path buffer, or the data path with
// a trailing separator when there is no folder, it cannot be made or its name is too long.
const char *returnFolder(std::string folder, const char *what) {
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  if (!folder.empty() && folder.size() < static_cast<size_t>(KSystem::kPathSize) &&
      makeFolders(folder)) {
    return system_state::returnSharedPath(folder.c_str());
  }
  KSystem::log("System: no usable %s folder (%s), using the data path, WARNING", what,
               folder.empty() ? "unknown" : folder.c_str());
  return KSystem::makeDataPath("");
}

}  // namespace

const char *KSystem::getAppDataFolder() {
  std::string folder = absoluteOrEmpty(environment("XDG_DATA_HOME"));
  if (folder.empty()) {
    std::string home = homeFolder();
    if (!home.empty()) folder = home + "/.local/share";
  }
  return returnFolder(folder, "application-data");
}

const char *KSystem::getDocumentsFolder() {
  std::string folder = expandHome(environment("XDG_DOCUMENTS_DIR"));
  if (folder.empty()) folder = documentsFromUserDirs();
  if (folder.empty()) {
    std::string home = homeFolder();
    if (!home.empty()) folder = home + "/Documents";
  }
  return returnFolder(folder, "documents");
}
