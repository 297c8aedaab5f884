// Shared body of the archive fuzz targets: mounts arbitrary bytes through an in-memory file,
// lists, stats, loads and streams every entry, and checks that they agree.
#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "engine/files/resource.h"

namespace archive_fuzz {

// An in-memory file reachable by path, rewritten for every input.
inline const std::string &memoryFilePath() {
  static std::string path;
  if (path.empty()) {
    int fd = memfd_create("archive_fuzz", 0);
    if (fd < 0) __builtin_trap();
    path = "/proc/self/fd/" + std::to_string(fd);
  }
  return path;
}

inline void writeInput(const std::string &path, const uint8_t *data, size_t size) {
  int fd = std::stoi(path.substr(path.rfind('/') + 1));
  if (ftruncate(fd, 0) != 0 || pwrite(fd, data, size, 0) != static_cast<ssize_t>(size)) {
    __builtin_trap();
  }
}

inline bool countChild(const char *name, bool, void *userData) {
  if (!name[0]) __builtin_trap();  // children are never empty
  ++*static_cast<int *>(userData);
  return true;
}

// maxEntrySize: the most an entry of an input of this size can honestly hold.
template <typename Archive>
void checkEntry(Archive &archive, const char *name, uint64_t maxEntrySize) {
  KResourceStat stat;
  if (!archive.stat(name, &stat)) __builtin_trap();  // every entry is found again
  char *buffer = nullptr;
  uint32_t size = 0;
  if (!archive.loadFile(name, &buffer, &size)) return;
  if (size != stat.size || size > maxEntrySize || buffer[size] != 0) __builtin_trap();
  KResourceFile *file = archive.openFile(name);
  if (!file) __builtin_trap();  // what loads once opens too
  std::string streamed(size, '\0');
  if (file->read(streamed.data(), static_cast<int32_t>(size)) != K_RES_OK) __builtin_trap();
  if (memcmp(streamed.data(), buffer, size) != 0) __builtin_trap();
  char tail[8];
  file->seek(2, -3);
  file->read(tail, sizeof tail);  // a read across the end stays inside the entry
  delete file;
  delete[] buffer;
}

template <typename Archive>
int run(const uint8_t *data, size_t size, const char *password, const char *folder,
        uint64_t maxEntrySize) {
  const std::string &path = memoryFilePath();
  writeInput(path, data, size);
  Archive archive;
  if (archive.open(path.c_str(), nullptr, password) != K_RES_OK) return 0;
  int children = 0;
  archive.enumerate("", countChild, &children);
  archive.enumerate(folder, countChild, &children);
  for (const auto &entry : archive.entries()) checkEntry(archive, entry.name, maxEntrySize);
  return 0;
}

}  // namespace archive_fuzz
