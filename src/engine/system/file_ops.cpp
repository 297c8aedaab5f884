// Folder creation and listing, the current folder, file existence, copying and deletion.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/system/system.h"

bool KSystem::createFolder(const char *path) {
  return path && *path && mkdir(path, 0755) == 0;
}

bool KSystem::fileExists(const char *path) {
  struct stat info {};
  return path && *path && stat(path, &info) == 0;
}

std::string KSystem::getCurrentFolder() {
  std::vector<char> buffer(4096);
  while (!getcwd(buffer.data(), buffer.size())) {
    if (errno != ERANGE || buffer.size() >= (size_t{1} << 20)) return "";
    buffer.resize(buffer.size() * 2);
  }
  return buffer.data();
}

namespace {

bool entryIsFolder(DIR *folder, const struct dirent *entry) {
  if (entry->d_type == DT_DIR) return true;
  if (entry->d_type != DT_UNKNOWN && entry->d_type != DT_LNK) return false;
  struct stat info {};  // the file system did not say, or a link: look at the target
  return fstatat(dirfd(folder), entry->d_name, &info, 0) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

void KSystem::listFolder(void *userData, KFolderCallback callback, const char *folder) {
  if (!callback || !folder || !*folder) return;
  DIR *listing = opendir(folder);
  if (!listing) return;
  // "." and ".." come first whatever order the file system keeps.
  if (callback(".", true, userData) && callback("..", true, userData)) {
    while (const struct dirent *entry = readdir(listing)) {
      if (strcmp(entry->d_name, ".") == 0 || strcmp(entry->d_name, "..") == 0) continue;
      if (!callback(entry->d_name, entryIsFolder(listing, entry), userData)) break;
    }
  }
  closedir(listing);
}

namespace {

bool writeAll(int fd, const char *bytes, size_t size) {
  while (size > 0) {
    ssize_t n = write(fd, bytes, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// Copies everything from one open file to another.
bool copyContents(int from, int to) {
  std::vector<char> buffer(1 << 16);
  for (;;) {
    ssize_t n = read(from, buffer.data(), buffer.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return true;
    if (!writeAll(to, buffer.data(), static_cast<size_t>(n))) return false;
  }
}

}  // namespace

// The copy goes to a temporary file beside the destination and is renamed over it, so an
// existing destination is replaced whole or kept as it was.
bool KSystem::copyFile(const char *from, const char *to) {
  if (!from || !*from || !to || !*to) return false;
  int source = open(from, O_RDONLY | O_CLOEXEC);
  if (source < 0) return false;
  struct stat info {};
  bool ok = fstat(source, &info) == 0 && S_ISREG(info.st_mode);
  std::string temporary = std::string(to) + ".tmp-XXXXXX";
  int target = ok ? mkostemp(temporary.data(), O_CLOEXEC) : -1;
  if (target >= 0) {
    ok = copyContents(source, target) && fchmod(target, 0644) == 0;
    ok = close(target) == 0 && ok;
    ok = ok && rename(temporary.c_str(), to) == 0;
    if (!ok) unlink(temporary.c_str());
  } else {
    ok = false;
  }
  close(source);
  return ok;
}

bool KSystem::deleteFile(const char *path) { return path && *path && unlink(path) == 0; }
