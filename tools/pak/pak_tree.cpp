// The list of folders and files under a game folder's data/ tree, in a stable order.
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <cstdio>

#include "pak.h"

namespace {

// Appends every folder and regular file under diskPath, depth first, with each folder before its
// contents. Names are built on the prefix name, which ends in "/". The first error stops the walk
// with *error set, and the entries gathered so far stay in the list.
bool listFolder(const std::string &diskPath, const std::string &name,
                std::vector<PakEntry> *entries, std::string *error) {
  DIR *dir = opendir(diskPath.c_str());
  if (!dir) {
    *error = "cannot read folder " + diskPath;
    return false;
  }
  std::vector<std::string> children;
  while (struct dirent *entry = readdir(dir)) {
    std::string child = entry->d_name;
    if (child != "." && child != "..") children.push_back(child);
  }
  closedir(dir);
  // Names are sorted by byte order because readdir gives them in no set order, so the listing is
  // the same from run to run; "B.png" comes before "a.png".
  std::sort(children.begin(), children.end());

  for (const std::string &child : children) {
    std::string childPath = diskPath + "/" + child;
    struct stat info {};
    // stat follows symbolic links, so a link is listed as whatever it points to.
    if (stat(childPath.c_str(), &info) != 0) {
      *error = "cannot read " + childPath;
      return false;
    }
    PakEntry entry;
    entry.diskPath = childPath;
    entry.modificationTime = info.st_mtime;
    // Anything that is neither a folder nor a regular file is skipped without an error.
    if (S_ISDIR(info.st_mode)) {
      entry.name = name + child + "/";
      entry.isFolder = true;
      entries->push_back(entry);
      if (!listFolder(childPath, entry.name, entries, error)) return false;
    } else if (S_ISREG(info.st_mode)) {
      if (info.st_size >= INT32_MAX) {
        *error = "file too large for an archive: " + childPath;
        return false;
      }
      entry.name = name + child;
      entries->push_back(entry);
    }
  }
  return true;
}

}  // namespace

// Puts data/ itself first and then its tree, so every name in the list starts with "data/". A
// missing data path, or one that is not a folder, is an error.
bool listDataTree(const std::string &gameFolder, std::vector<PakEntry> *entries,
                  std::string *error) {
  std::string root = gameFolder + "/data";
  struct stat info {};
  if (stat(root.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
    *error = "no data folder in " + gameFolder;
    return false;
  }
  PakEntry top;
  top.name = "data/";
  top.diskPath = root;
  top.isFolder = true;
  top.modificationTime = info.st_mtime;
  entries->push_back(top);
  return listFolder(root, top.name, entries, error);
}

bool readWholeFile(const std::string &path, std::string *data, std::string *error) {
  FILE *file = fopen(path.c_str(), "rb");
  if (!file) {
    *error = "cannot open " + path;
    return false;
  }
  data->clear();
  char chunk[65536];
  size_t got;
  while ((got = fread(chunk, 1, sizeof chunk, file)) > 0) data->append(chunk, got);
  bool failed = ferror(file) != 0;
  fclose(file);
  if (failed) *error = "cannot read " + path;
  return !failed;
}
