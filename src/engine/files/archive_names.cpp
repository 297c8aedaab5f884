// Name rules shared by the tar and zip archives: case-blind look-up and folder listing.
#include "engine/files/archive_names.h"

#include <strings.h>

#include <cstring>

namespace archive_names {

const char *directChild(const char *entryName, const char *folder) {
  size_t folderLength = strlen(folder);
  if (strncasecmp(entryName, folder, folderLength) != 0) return nullptr;
  const char *rest = entryName + folderLength;
  // The folder must end at a separator: "data" lists "data/x", not "database.txt".
  bool atBoundary = folderLength == 0 || folder[folderLength - 1] == '/' || rest[0] == '/';
  if (!atBoundary) return nullptr;
  while (*rest == '/') rest++;
  if (*rest == 0) return nullptr;
  const char *slash = strchr(rest, '/');
  if (slash && slash[1] != 0) return nullptr;  // deeper than one level
  return rest;
}

namespace {

std::string folded(const char *name) {
  std::string key(name);
  for (char &c : key) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return key;
}

}  // namespace

void NameIndex::add(const char *name, size_t position) {
  positions_.emplace(folded(name), position);
}

size_t NameIndex::find(const char *name) const {
  auto found = positions_.find(folded(name));
  return found == positions_.end() ? kNone : found->second;
}

const char *entryWord(int32_t count) { return count == 1 ? "entry" : "entries"; }

}  // namespace archive_names
