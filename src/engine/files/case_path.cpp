// Finds a file on disk whose name differs only in letter case from the one asked for.
#include "engine/files/case_path.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <cstring>

namespace case_path {

namespace {

bool exists(const std::string &path) {
  struct stat info {};
  return lstat(path.c_str(), &info) == 0;
}

// The entry of folder equal to name without regard to case; the smallest one in byte order
// when several match, so the answer does not depend on the order of the folder listing.
bool findInFolder(const std::string &folder, const std::string &name, std::string *match) {
  DIR *dir = opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return false;
  bool found = false;
  while (struct dirent *entry = readdir(dir)) {
    if (strcasecmp(entry->d_name, name.c_str()) != 0) continue;
    if (!found || strcmp(entry->d_name, match->c_str()) < 0) *match = entry->d_name;
    found = true;
  }
  closedir(dir);
  return found;
}

}  // namespace

bool resolve(const char *path, std::string *found) {
  std::string result = path[0] == '/' ? "/" : "";
  const char *cursor = path;
  while (*cursor) {
    while (*cursor == '/') cursor++;
    if (!*cursor) break;
    const char *end = strchr(cursor, '/');
    std::string name(cursor, end ? static_cast<size_t>(end - cursor) : strlen(cursor));
    cursor = end ? end : cursor + name.size();

    std::string folder = result;
    if (!folder.empty() && folder.back() != '/') folder += '/';
    if (!exists(folder + name)) {
      std::string match;
      if (!findInFolder(folder, name, &match)) return false;
      name = match;
    }
    result = folder + name;
  }
  if (result.empty()) return false;
  *found = result;
  return true;
}

}  // namespace case_path
