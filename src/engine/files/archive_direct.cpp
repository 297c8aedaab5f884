// The file-system archive: stat, load and open files on disk, forgiving letter case.
#include "engine/files/archive_direct.h"

#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <string>

#include "engine/files/case_path.h"

namespace {

// Opens path read-only; when it is missing, tries the spelling on disk that differs only in
// letter case (the exact name stays the fast path).
FILE *openForReading(const char *path) {
  // The case-insensitive search runs only when the name or one of its folders is missing; any
  // other failure, such as a refused permission, returns null at once.
  FILE *file = fopen(path, "rb");
  if (file || (errno != ENOENT && errno != ENOTDIR)) return file;
  std::string found;
  if (!case_path::resolve(path, &found)) return nullptr;
  return fopen(found.c_str(), "rb");
}

bool isFolderStream(FILE *file) {
  struct stat info {};
  return fstat(fileno(file), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

int32_t KResourceArchiveDirect::open(const char *, const char *, const char *) {
  // Files on disk need no mounting, so this open reports the archive as unavailable.
  return K_RES_ERR_NOT_AVAILABLE;
}

// Folder listing on disk is KSystem::listFolder's job.
bool KResourceArchiveDirect::enumerate(const char *, KResourceEnumerateCallback, void *) {
  return true;
}

bool KResourceArchiveDirect::stat(const char *name, KResourceStat *out) {
  struct stat info {};
  // The exact name is tried first; the case-matched spelling is looked up and stat'ed only when
  // that fails.
  if (::stat(name, &info) != 0) {
    std::string found;
    if (!case_path::resolve(name, &found) || ::stat(found.c_str(), &info) != 0) return false;
  }
  out->isFolder = S_ISDIR(info.st_mode);
  out->inArchive = false;
  out->modificationTime = info.st_mtime;
  out->size = static_cast<uint32_t>(info.st_size);
  return true;
}

KResourceFile *KResourceArchiveDirect::openFile(const char *name) {
  FILE *file = openForReading(name);
  if (!file) return nullptr;
  if (isFolderStream(file)) {  // a folder opens on Linux but is no file
    fclose(file);
    return nullptr;
  }
  return new KResourceFileDirect(file);
}

bool KResourceArchiveDirect::loadFile(const char *name, char **buffer, uint32_t *size) {
  FILE *file = openForReading(name);
  if (!file) return false;
  long length = -1;
  // A folder, or a stream whose end cannot be found, leaves length at -1 and is rejected below.
  if (!isFolderStream(file) && fseek(file, 0, SEEK_END) == 0) length = ftell(file);
  // Lengths of INT32_MAX and more are refused so that length + 1 fits the allocation and the size
  // fits the 32-bit output.
  if (length < 0 || length >= INT32_MAX || fseek(file, 0, SEEK_SET) != 0) {
    fclose(file);
    return false;
  }
  char *data = new char[length + 1];
  size_t got = fread(data, 1, length, file);
  fclose(file);
  if (got != static_cast<size_t>(length)) {
    delete[] data;
    return false;
  }
  // The extra zero lets callers treat text as a C string; the caller owns the buffer and frees it
  // with delete[].
  data[length] = 0;
  *buffer = data;
  *size = static_cast<uint32_t>(length);
  return true;
}

KResourceFileDirect::~KResourceFileDirect() {
  if (file_) fclose(file_);
}

int32_t KResourceFileDirect::seek(int32_t whence, int32_t offset) {
  // Maps the whence codes 0, 1 and 2 to SEEK_SET, SEEK_CUR and SEEK_END; any other code is refused
  // before the table is indexed.
  static const int kWhence[] = {SEEK_SET, SEEK_CUR, SEEK_END};
  if (!file_ || whence < 0 || whence > 2) return K_RES_ERR_IO;
  return fseek(file_, offset, kWhence[whence]) == 0 ? K_RES_OK : K_RES_ERR_IO;
}

int32_t KResourceFileDirect::tell(int32_t *position) {
  if (!file_) return K_RES_ERR_IO;
  long where = ftell(file_);
  // Positions beyond INT32_MAX cannot be reported through the 32-bit output, so they count as
  // errors.
  if (where < 0 || where > INT32_MAX) return K_RES_ERR_IO;
  *position = static_cast<int32_t>(where);
  return K_RES_OK;
}

int32_t KResourceFileDirect::read(void *buffer, int32_t length) {
  if (length == 0) return K_RES_OK;
  if (!file_ || length < 0) return K_RES_ERR_IO;
  size_t got = fread(buffer, 1, static_cast<size_t>(length), file_);
  // A short read is an error, though the bytes that were read stay in the buffer.
  return got == static_cast<size_t>(length) ? K_RES_OK : K_RES_ERR_IO;
}
