// KResource: the resource manager. Every data file is reached through it, from the mounted
// archives in mount order and then the file system.
#pragma once

#include <cstdint>

constexpr int32_t K_RES_OK = 0;
constexpr int32_t K_RES_ERR_NOT_AVAILABLE = 1000;
constexpr int32_t K_RES_ERR_IO = 1002;
constexpr int32_t K_RES_ERR_OPEN = 1003;
constexpr int32_t K_RES_ERR_ARCHIVE = 1004;

struct KResourceStat {
  bool isFolder = false;
  bool inArchive = false;
  int64_t modificationTime = 0;  // seconds since 1970
  uint32_t size = 0;
};

// An open stream over one file (abstract; one implementation per archive kind).
class KResourceFile {
 public:
  virtual ~KResourceFile() = default;
  // whence: 0 from the start, 1 from the current position, 2 from the end.
  virtual int32_t seek(int32_t whence, int32_t offset) = 0;
  virtual int32_t tell(int32_t *position) = 0;
  virtual int32_t read(void *buffer, int32_t length) = 0;
};

using KResourceEnumerateCallback = bool (*)(const char *name, bool isFolder, void *userData);

// A source of files: a folder on disk, a tar file or a zip file.
class KResourceArchive {
 public:
  virtual ~KResourceArchive() = default;
  virtual int32_t open(const char *path, const char *reserved, const char *password) = 0;
  virtual bool enumerate(const char *folder, KResourceEnumerateCallback callback,
                         void *userData) = 0;
  virtual bool stat(const char *name, KResourceStat *out) = 0;
  virtual KResourceFile *openFile(const char *name) = 0;
  // A new array of size + 1 bytes whose last byte is 0; free it with delete[].
  virtual bool loadFile(const char *name, char **buffer, uint32_t *size) = 0;

  KResourceArchive *next = nullptr;
  KResourceArchive *previous = nullptr;
};

class KResource {
 public:
  // Mounts a zip (with the archive password) or else a tar archive at the end of the list.
  static int32_t addArchive(const char *path);
  static bool stat(const char *path, KResourceStat *out);
  // On success buffer holds size + 1 bytes ending in 0; free it with delete[].
  static bool loadFile(const char *path, char **buffer, uint32_t *size);
  static int32_t openFile(KResourceFile *&file, const char *path);
  static void closeFile(KResourceFile *&file);
  // Destroys every mounted archive and the file-system archive (made again on next use).
  static void removeAllArchives();

  static int32_t getArchiveCount();
  static void setTracing(bool on);

  // The archive password: the built-in value unless replaced by LUMENFALL_PAK_PASSWORD or
  // --pak-password-file. Never logged.
  static const char *getArchivePassword();
  // Null or empty goes back to LUMENFALL_PAK_PASSWORD or the built-in value.
  static void setArchivePassword(const char *password);
  // Reads the password from the first line of a file (--pak-password-file); false when the
  // file cannot be read or the line is empty.
  static bool setArchivePasswordFromFile(const char *path);
};
