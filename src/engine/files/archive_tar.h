// The tar archive (read by our own code) and its stream over one entry.
#pragma once

#include <memory>
#include <vector>

#include "engine/files/archive_names.h"
#include "engine/files/resource.h"

// An open archive file, shared by the archive and its streams so a stream never reads
// through a closed descriptor.
struct KTarFileHandle {
  explicit KTarFileHandle(int fd) : descriptor(fd) {}
  ~KTarFileHandle();
  KTarFileHandle(const KTarFileHandle &) = delete;
  KTarFileHandle &operator=(const KTarFileHandle &) = delete;
  // Reads up to length bytes at offset; the count read (0 at the end or on error).
  int64_t readAt(int64_t offset, void *buffer, int64_t length) const;

  int descriptor;
};

class KResourceArchiveTar : public KResourceArchive {
 public:
  struct Entry {
    char name[256] = "";  // at most 255 significant characters
    uint32_t nameLength = 0;
    int64_t dataOffset = 0;  // 0 for folders
    uint32_t size = 0;       // 0 for folders
    int64_t modificationTime = 0;
    bool isFolder = false;
  };

  // The password is ignored.
  int32_t open(const char *path, const char *reserved, const char *password) override;
  bool enumerate(const char *folder, KResourceEnumerateCallback callback, void *userData) override;
  bool stat(const char *name, KResourceStat *out) override;
  KResourceFile *openFile(const char *name) override;
  bool loadFile(const char *name, char **buffer, uint32_t *size) override;

  const std::vector<Entry> &entries() const { return entries_; }

 private:
  void scan(const char *path);
  const Entry *find(const char *name) const;

  std::shared_ptr<KTarFileHandle> file_;
  int64_t fileLength_ = 0;
  std::vector<Entry> entries_;
  archive_names::NameIndex index_;
};

// A stream over one tar entry, read from the archive file at its data offset.
class KResourceFileTar : public KResourceFile {
 public:
  KResourceFileTar(std::shared_ptr<KTarFileHandle> file, int64_t dataOffset, uint32_t size)
      : file_(std::move(file)), dataOffset_(dataOffset), size_(size) {}

  int32_t seek(int32_t whence, int32_t offset) override;
  int32_t tell(int32_t *position) override;
  int32_t read(void *buffer, int32_t length) override;

 private:
  std::shared_ptr<KTarFileHandle> file_;
  int64_t dataOffset_;
  uint32_t size_;
  int32_t position_ = 0;
};
