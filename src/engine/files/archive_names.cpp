// Name rules shared by the tar and zip archives: case-blind matching and folder listing.
#include "engine/files/archive_names.h"

#include <strings.h>

#include <cstring>

namespace archive_names {

bool sameName(const char *a, size_t aLength, const char *b, size_t bLength) {
  return aLength == bLength && strncasecmp(a, b, aLength) == 0;
}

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

const char *entryWord(int32_t count) { return count == 1 ? "entry" : "entries"; }

}  // namespace archive_names
