// readWholeFile and moveFileAside.
#include "engine/system/state_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/system/system.h"

// ENOENT and ENOTDIR count as missing; exactly st_size bytes are read, so bytes added after fstat
// are not seen.
KFileRead readWholeFile(const char *path, std::vector<uint8_t> &bytes, size_t limit) {
  bytes.clear();
  if (!path || !*path) return KFileRead::kMissing;
  int fd = open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT || errno == ENOTDIR ? KFileRead::kMissing : KFileRead::kFailed;
  struct stat info {};
  // The size is checked against limit before resize, so an oversized file is never allocated.
  bool ok = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && static_cast<uint64_t>(info.st_size) <= limit;
  if (ok) bytes.resize(static_cast<size_t>(info.st_size));
  size_t done = 0;
  while (ok && done < bytes.size()) {
    ssize_t n = read(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = false;  // the file shrank under us or the device failed
      break;
    }
    done += static_cast<size_t>(n);
  }
  close(fd);
  // On failure bytes is left empty, so callers never get part of a file.
  if (!ok) bytes.clear();
  return ok ? KFileRead::kRead : KFileRead::kFailed;
}

namespace {

// With path "save", generation 0 gives "save.damaged" and 2 gives "save.damaged.2".
std::string copyName(const std::string &path, int32_t generation) {
  std::string name = path + ".damaged";
  return generation == 0 ? name : name + "." + std::to_string(generation);
}

}  // namespace

bool moveFileAside(const char *path) {
  if (!path || !*path) return false;
  std::string original = path;
  // Oldest first, so that every rename has a free name to go to.
  for (int32_t generation = kDamagedCopies - 2; generation >= 0; generation--) {
    std::string from = copyName(original, generation);
    if (KSystem::fileExists(from.c_str())) rename(from.c_str(), copyName(original, generation + 1).c_str());
  }
  std::string aside = copyName(original, 0);
  // Only this rename decides the result.
  if (rename(path, aside.c_str()) != 0) {
    KSystem::log("System: cannot set aside %s: %s, ERROR", path, strerror(errno));
    return false;
  }
  KSystem::log("System: %s failed to read and was set aside as %s, WARNING", path, aside.c_str());
  return true;
}
