// KResource: mounts archives and looks paths up in them in mount order, then on disk.
#include <cctype>
#include <cstdio>
#include <cstring>

#include "engine/files/archive_direct.h"
#include "engine/files/archive_tar.h"
#include "engine/files/archive_zip.h"
#include "engine/files/resource.h"
#include "engine/system/system.h"

namespace {

// Process-wide state behind KResource: the mounted archives as a list linked both ways from first
// to last in mount order, its length, the file-system archive made on demand, and the tracing
// switch.
struct Manager {
  KResourceArchive *first = nullptr;
  KResourceArchive *last = nullptr;
  int32_t count = 0;
  KResourceArchiveDirect *direct = nullptr;
  bool tracing = false;
  // One scratch path per operation, as the lookups may nest through callers.
  char statPath[KSystem::kPathSize] = "";
  char loadPath[KSystem::kPathSize] = "";
  char openPath[KSystem::kPathSize] = "";

  // Runs at static destruction, so archives still mounted at exit are deleted by the same code as
  // an explicit removeAllArchives.
  ~Manager() { KResource::removeAllArchives(); }
};

// A function-local static is made on first use, so the state does not depend on the order in which
// translation units are initialised.
Manager &manager() {
  static Manager m;
  return m;
}

// Made on first use, and made again after removeAllArchives has deleted it; lookUp always asks it
// last.
KResourceArchiveDirect *fileSystem() {
  Manager &m = manager();
  if (!m.direct) m.direct = new KResourceArchiveDirect();
  return m.direct;
}

// Links the archive at the tail, so lookups try it after every archive mounted earlier. The first
// archive mounted also becomes the head.
void append(KResourceArchive *archive) {
  Manager &m = manager();
  archive->previous = m.last;
  archive->next = nullptr;
  if (m.last) {
    m.last->next = archive;
  } else {
    m.first = archive;
  }
  m.last = archive;
  m.count++;
}

bool isSeparator(char c) { return c == '/' || c == '\\'; }

// Whether path begins with the data path, without regard to case or to which separator
// either one uses.
bool startsWithDataPath(const char *path, const char *dataPath, size_t dataLength) {
  // Compares only the first dataLength bytes. A path shorter than the data path fails at its
  // terminating 0, so path is never read past its end.
  for (size_t i = 0; i < dataLength; i++) {
    char a = path[i];
    char b = dataPath[i];
    if (isSeparator(a) && isSeparator(b)) continue;
    if (a == 0 ||
        tolower(static_cast<unsigned char>(a)) != tolower(static_cast<unsigned char>(b))) {
      return false;
    }
  }
  return true;
}

// The name an archive knows: relative to the game folder, with "/" separators.
void archiveName(const char *path, char *scratch) {
  const char *dataPath = KSystem::getDataPath();
  size_t dataLength = strlen(dataPath);
  const char *rest = path;
  // With data path "c:/game", "C:\Game\x.png" gives rest "x.png". A path outside the data path is
  // passed through whole. One separator or colon after the prefix is skipped so the name stays
  // relative.
  if (dataLength > 0 && startsWithDataPath(path, dataPath, dataLength)) {
    rest = path + dataLength;
    if (*rest == '/' || *rest == '\\' || *rest == ':') rest++;
  }
  // snprintf cuts an overlong path to kPathSize - 1 characters, and that cut name is the one
  // looked up.
  snprintf(scratch, KSystem::kPathSize, "%s", rest);
  for (char *c = scratch; *c; c++) {
    if (*c == '\\') *c = '/';
  }
}

// The name on disk: the whole path, every "\" turned into the Linux separator.
void fileSystemName(const char *path, char *scratch) {
  snprintf(scratch, KSystem::kPathSize, "%s", path);
  for (char *c = scratch; *c; c++) {
    if (*c == '\\') *c = '/';
  }
}

enum class Source { kNone, kArchive, kFileSystem };

// Asks every mounted archive in mount order, then the file-system archive.
template <typename Ask>
Source lookUp(const char *path, char *scratch, Ask ask) {
  Manager &m = manager();
  // With nothing mounted, the archive-name conversion is skipped and only the file system is
  // asked.
  if (m.count > 0) {
    archiveName(path, scratch);
    // The first archive that answers wins, so an earlier mount hides the same name in later mounts
    // and on disk.
    for (KResourceArchive *archive = m.first; archive; archive = archive->next) {
      if (ask(archive, scratch)) return Source::kArchive;
    }
  }
  // The disk name is written into the same scratch buffer, overwriting the archive name.
  fileSystemName(path, scratch);
  return ask(fileSystem(), scratch) ? Source::kFileSystem : Source::kNone;
}

void trace(Source source, const char *path) {
  if (!manager().tracing) return;
  if (source == Source::kArchive) {
    KSystem::log("Resource: opened '%s' (archive)", path);
  } else if (source == Source::kFileSystem) {
    KSystem::log("Resource: opened '%s' (filesystem)", path);
  } else {
    KSystem::log("Resource: failed to open '%s'", path);
  }
}

// Keeps the object only when open returns K_RES_OK; a failed attempt is deleted and null is
// returned.
template <typename Archive>
KResourceArchive *tryOpen(const char *path, const char *password) {
  Archive *archive = new Archive();
  if (archive->open(path, nullptr, password) == K_RES_OK) return archive;
  delete archive;
  return nullptr;
}

}  // namespace

int32_t KResource::addArchive(const char *path) {
  // Zip is tried first, with the password. A file the zip reader rejects is then tried as tar,
  // which is given no password.
  KResourceArchive *archive = tryOpen<KResourceArchiveZip>(path, getArchivePassword());
  if (!archive) archive = tryOpen<KResourceArchiveTar>(path, nullptr);
  if (!archive) {
    KSystem::log("Resource: missing archive '%s'", path);
    return K_RES_ERR_ARCHIVE;
  }
  append(archive);
  return K_RES_OK;
}

bool KResource::stat(const char *path, KResourceStat *out) {
  // The answer goes into a local first, so out is left untouched when no source has the name.
  KResourceStat found;
  Source source = lookUp(
      path, manager().statPath,
      [&](KResourceArchive *archive, const char *name) { return archive->stat(name, &found); });
  if (source == Source::kNone) return false;
  *out = found;
  return true;
}

bool KResource::loadFile(const char *path, char **buffer, uint32_t *size) {
  char *data = nullptr;
  uint32_t length = 0;
  // data and length reach the caller only on success, so buffer and size keep their values when
  // nothing is found.
  Source source =
      lookUp(path, manager().loadPath, [&](KResourceArchive *archive, const char *name) {
        return archive->loadFile(name, &data, &length);
      });
  trace(source, path);
  if (source == Source::kNone) return false;
  *buffer = data;
  *size = length;
  return true;
}

int32_t KResource::openFile(KResourceFile *&file, const char *path) {
  // Any stream the caller still holds in file is deleted first, so on failure file is null rather
  // than the old stream.
  closeFile(file);
  KResourceFile *opened = nullptr;
  Source source =
      lookUp(path, manager().openPath, [&](KResourceArchive *archive, const char *name) {
        opened = archive->openFile(name);
        return opened != nullptr;
      });
  trace(source, path);
  if (source == Source::kNone) return K_RES_ERR_OPEN;
  file = opened;
  return K_RES_OK;
}

void KResource::closeFile(KResourceFile *&file) {
  delete file;
  file = nullptr;
}

// Walks from the head and saves next before each delete, because the archive's links are freed
// with it.
void KResource::removeAllArchives() {
  Manager &m = manager();
  KResourceArchive *archive = m.first;
  while (archive) {
    KResourceArchive *next = archive->next;
    delete archive;
    archive = next;
  }
  m.first = m.last = nullptr;
  m.count = 0;
  // The file-system archive is deleted too; fileSystem() makes a new one on the next lookup.
  delete m.direct;
  m.direct = nullptr;
}

int32_t KResource::getArchiveCount() { return manager().count; }

void KResource::setTracing(bool on) { manager().tracing = on; }
