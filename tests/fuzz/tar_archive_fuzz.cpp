// Fuzzes the tar reader: mounts arbitrary bytes, lists, stats, loads and streams every entry.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "engine/files/archive_tar.h"

namespace {

// An in-memory file reachable by path, rewritten for every input.
const std::string &memoryFilePath() {
  static std::string path;
  if (path.empty()) {
    int fd = memfd_create("tar_archive_fuzz", 0);
    if (fd < 0) __builtin_trap();
    path = "/proc/self/fd/" + std::to_string(fd);
  }
  return path;
}

void writeInput(const std::string &path, const uint8_t *data, size_t size) {
  int fd = std::stoi(path.substr(path.rfind('/') + 1));
  if (ftruncate(fd, 0) != 0 || pwrite(fd, data, size, 0) != static_cast<ssize_t>(size)) {
    __builtin_trap();
  }
}

bool countChild(const char *name, bool, void *userData) {
  if (!name[0]) __builtin_trap();  // children are never empty
  ++*static_cast<int *>(userData);
  return true;
}

void checkEntry(KResourceArchiveTar &archive, const KResourceArchiveTar::Entry &entry,
                size_t inputSize) {
  KResourceStat stat;
  if (!archive.stat(entry.name, &stat)) __builtin_trap();  // every entry is found again
  char *buffer = nullptr;
  uint32_t size = 0;
  bool loaded = archive.loadFile(entry.name, &buffer, &size);
  if (!loaded) return;
  if (size != stat.size || size > inputSize || buffer[size] != 0) __builtin_trap();
  KResourceFile *file = archive.openFile(entry.name);
  if (!file) __builtin_trap();
  std::string streamed(size, '\0');
  if (file->read(streamed.data(), static_cast<int32_t>(size)) != K_RES_OK) __builtin_trap();
  if (memcmp(streamed.data(), buffer, size) != 0) __builtin_trap();
  char tail[8];
  file->seek(2, -3);
  file->read(tail, sizeof tail);
  delete file;
  delete[] buffer;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const std::string &path = memoryFilePath();
  writeInput(path, data, size);
  KResourceArchiveTar archive;
  if (archive.open(path.c_str(), nullptr, nullptr) != K_RES_OK) return 0;
  int children = 0;
  archive.enumerate("", countChild, &children);
  archive.enumerate("data", countChild, &children);
  for (const auto &entry : archive.entries()) checkEntry(archive, entry, size);
  return 0;
}
