// The file-system archive and its stream: files read straight from disk.
#pragma once

#include <cstdio>

#include "engine/files/resource.h"

// Answers for files on disk; asked after every mounted archive and never mounted itself.
class KResourceArchiveDirect : public KResourceArchive {
 public:
  int32_t open(const char *path, const char *reserved, const char *password) override;
  bool enumerate(const char *folder, KResourceEnumerateCallback callback, void *userData) override;
  bool stat(const char *name, KResourceStat *out) override;
  KResourceFile *openFile(const char *name) override;
  bool loadFile(const char *name, char **buffer, uint32_t *size) override;
};

// A stream over an open file on disk (owned, closed with the stream).
class KResourceFileDirect : public KResourceFile {
 public:
  explicit KResourceFileDirect(FILE *file) : file_(file) {}
  ~KResourceFileDirect() override;
  KResourceFileDirect(const KResourceFileDirect &) = delete;
  KResourceFileDirect &operator=(const KResourceFileDirect &) = delete;

  int32_t seek(int32_t whence, int32_t offset) override;
  int32_t tell(int32_t *position) override;
  int32_t read(void *buffer, int32_t length) override;

 private:
  FILE *file_;
};
