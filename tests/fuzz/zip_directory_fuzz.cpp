// Fuzzes the zip reader: mounts arbitrary bytes, lists, stats, loads and streams every entry.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "engine/files/archive_zip.h"
#include "engine/files/resource.h"

namespace {

// An in-memory file reachable by path, rewritten for every input.
const std::string &memoryFilePath() {
  static std::string path;
  if (path.empty()) {
    int fd = memfd_create("zip_directory_fuzz", 0);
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

void checkEntry(KResourceArchiveZip &archive, const KResourceArchiveZip::Entry &entry,
                size_t inputSize) {
  KResourceStat stat;
  if (!archive.stat(entry.name, &stat)) __builtin_trap();  // every entry is found again
  char *buffer = nullptr;
  uint32_t size = 0;
  if (!archive.loadFile(entry.name, &buffer, &size)) return;
  // Nothing larger than the deflate ratio allows may come out of the input.
  if (size != stat.size || size > inputSize * 1032 + 1024 || buffer[size] != 0) __builtin_trap();
  KResourceFile *file = archive.openFile(entry.name);
  if (!file) __builtin_trap();  // what loads once opens too
  std::string streamed(size, '\0');
  if (file->read(streamed.data(), static_cast<int32_t>(size)) != K_RES_OK) __builtin_trap();
  if (memcmp(streamed.data(), buffer, size) != 0) __builtin_trap();
  delete file;
  delete[] buffer;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const std::string &path = memoryFilePath();
  writeInput(path, data, size);
  KResourceArchiveZip archive;
  if (archive.open(path.c_str(), nullptr, KResource::getArchivePassword()) != K_RES_OK) return 0;
  int children = 0;
  archive.enumerate("", countChild, &children);
  archive.enumerate("data/", countChild, &children);
  for (const auto &entry : archive.entries()) checkEntry(archive, entry, size);
  return 0;
}
