// The zip archive (minizip, traditional encryption) and its in-memory entry stream.
#pragma once

#include <unzip.h>

#include <vector>

#include "engine/files/archive_names.h"
#include "engine/files/resource.h"

class KResourceArchiveZip : public KResourceArchive {
 public:
  struct Entry {
    char name[260] = "";  // at most 259 significant characters, "/" as stored
    uint32_t nameLength = 0;
    bool isFolder = false;  // the name ends in "/"
    unz_file_info64 info{};
    unz64_file_pos position{};  // where the central directory holds the entry
  };

  KResourceArchiveZip() = default;
  ~KResourceArchiveZip() override;
  KResourceArchiveZip(const KResourceArchiveZip &) = delete;
  KResourceArchiveZip &operator=(const KResourceArchiveZip &) = delete;

  int32_t open(const char *path, const char *reserved, const char *password) override;
  bool enumerate(const char *folder, KResourceEnumerateCallback callback, void *userData) override;
  bool stat(const char *name, KResourceStat *out) override;
  KResourceFile *openFile(const char *name) override;
  bool loadFile(const char *name, char **buffer, uint32_t *size) override;

  const std::vector<Entry> &entries() const { return entries_; }

 private:
  void release();
  void readDirectory();
  const Entry *find(const char *name) const;
  // Decompresses the entry into a new array of its size + extra bytes, zero-filled.
  char *extract(const Entry &entry, uint32_t extra);

  unzFile zip_ = nullptr;
  char password_[256] = "";
  int64_t fileLength_ = 0;
  std::vector<Entry> entries_;
  archive_names::NameIndex index_;
};

// A stream over a whole decompressed entry held in memory.
class KResourceFileZip : public KResourceFile {
 public:
  KResourceFileZip(char *data, uint32_t size) : data_(data), size_(size) {}
  ~KResourceFileZip() override { delete[] data_; }
  KResourceFileZip(const KResourceFileZip &) = delete;
  KResourceFileZip &operator=(const KResourceFileZip &) = delete;

  int32_t seek(int32_t whence, int32_t offset) override;
  int32_t tell(int32_t *position) override;
  int32_t read(void *buffer, int32_t length) override;

 private:
  char *data_;
  uint32_t size_;
  int32_t position_ = 0;
};
