// writeFileAtomically: temporary file, fsync, rename, folder sync.
#include "engine/system/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

namespace {

// The rename is durable only once the folder's own entry list reaches the disk.
void syncFolderOf(const std::string &path) {
  size_t slash = path.rfind('/');
  std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
  int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

}  // namespace

bool writeFileAtomically(const char *path, const void *data, size_t size) {
  if (!path || !*path) return false;
  std::string temporary = std::string(path) + ".tmp-XXXXXX";
  int fd = mkostemp(temporary.data(), O_CLOEXEC);  // never inherited by started programs
  if (fd < 0) return false;
  const char *bytes = static_cast<const char *>(data);
  size_t written = 0;
  bool ok = true;
  while (written < size) {
    ssize_t n = write(fd, bytes + written, size - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = false;
      break;
    }
    written += static_cast<size_t>(n);
  }
  ok = ok && fchmod(fd, 0644) == 0 && fsync(fd) == 0;
  ok = close(fd) == 0 && ok;
  if (ok && rename(temporary.c_str(), path) == 0) {
    syncFolderOf(path);
    return true;
  }
  unlink(temporary.c_str());
  return false;
}
