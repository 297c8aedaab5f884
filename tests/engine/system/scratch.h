// Test helpers: a scratch folder removed afterwards, environment overrides, small file I/O.
#pragma once

#include <dirent.h>
#include <ftw.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

// A fresh folder under the build directory, removed with everything in it.
class ScratchFolder {
 public:
  // mkdtemp replaces the XXXXXX in place through pattern.data(); on failure path_ stays empty,
  // which OpenDocumentTest::SetUp asserts against.
  ScratchFolder() {
    std::string pattern = std::string(LUMENFALL_BINARY_DIR) + "/system-scratch-XXXXXX";
    path_ = mkdtemp(pattern.data()) ? pattern : "";
  }
  ~ScratchFolder() {
    // Nothing is removed when creation failed.
    if (path_.empty()) return;
    auto removeOne = [](const char *p, const struct stat *, int, struct FTW *) { return remove(p); };
    // FTW_DEPTH visits a folder's contents before the folder, so remove finds it empty; FTW_PHYS
    // removes links themselves rather than what they point to.
    nftw(path_.c_str(), removeOne, 16, FTW_DEPTH | FTW_PHYS);
  }
  // Copies are refused so two objects can never both delete the same folder.
  ScratchFolder(const ScratchFolder &) = delete;
  ScratchFolder &operator=(const ScratchFolder &) = delete;

  const std::string &path() const { return path_; }
  // Joins with one slash: "/build/x" / "bin" gives "/build/x/bin".
  std::string operator/(const std::string &name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// Sets (or, with null, unsets) environment variables and restores them afterwards.
class EnvironmentOverride {
 public:
  void set(const char *name, const char *value) {
    const char *old = getenv(name);
    // Records whether the variable existed and its old text before changing it; setting one name
    // twice saves two entries.
    saved_.push_back({name, {old != nullptr, old ? old : ""}});
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~EnvironmentOverride() {
    // Restores in reverse, so for a name set twice the first saved value, the one from before the
    // test, is applied last.
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      if (it->second.first) {
        setenv(it->first.c_str(), it->second.second.c_str(), 1);
      } else {
        unsetenv(it->first.c_str());
      }
    }
  }

 private:
  // Name, then whether it was set and its earlier value.
  std::vector<std::pair<std::string, std::pair<bool, std::string>>> saved_;
};

inline void writeText(const std::string &path, const std::string &text) {
  // The temporary stream is flushed and closed at the end of the statement; a failed open writes
  // nothing and reports nothing.
  std::ofstream(path, std::ios::binary) << text;
}

inline std::string readText(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  // A file that cannot be opened yields an empty string.
  out << in.rdbuf();
  return out.str();
}

// Names in a folder other than "." and "..", sorted.
inline std::vector<std::string> folderEntries(const std::string &path) {
  std::vector<std::string> names;
  if (DIR *folder = opendir(path.c_str())) {
    while (const struct dirent *entry = readdir(folder)) {
      std::string name = entry->d_name;
      if (name != "." && name != "..") names.push_back(name);
    }
    closedir(folder);
  }
  // Sorted because readdir returns names in no set order; a folder that cannot be opened gives an
  // empty list.
  std::sort(names.begin(), names.end());
  return names;
}
