// The tar archive: reads the headers once at mount time and serves entries from the file.
#include "engine/files/archive_tar.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>

#include "engine/files/archive_names.h"
#include "engine/files/tar_header.h"
#include "engine/system/system.h"

namespace {

constexpr int64_t kBlock = tar_header::kBlockSize;
// A long-name record holds the name of the next header; only this many of its bytes are read.
constexpr size_t kLongNameLimit = 259;  // bytes of a long-name record that are kept

// With 512-byte blocks, a size of 1000 rounds up to 1024 and 512 stays 512.
int64_t roundUpToBlock(int64_t size) { return (size + kBlock - 1) / kBlock * kBlock; }

}  // namespace

// The handle is shared, so the descriptor closes only when the archive and every stream over it
// have let go.
KTarFileHandle::~KTarFileHandle() {
  if (descriptor >= 0) close(descriptor);
}

// pread may return fewer bytes than asked. The loop keeps going, retries an interrupted call, and
// stops at the end of the file or on another error, returning the partial count.
int64_t KTarFileHandle::readAt(int64_t offset, void *buffer, int64_t length) const {
  char *out = static_cast<char *>(buffer);
  int64_t done = 0;
  while (done < length) {
    ssize_t got = pread(descriptor, out + done, static_cast<size_t>(length - done), offset + done);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    done += got;
  }
  return done;
}

int32_t KResourceArchiveTar::open(const char *path, const char *, const char *) {
  // Reopening drops the old entries; streams opened before keep the previous file alive through
  // their own shared handle.
  file_.reset();
  entries_.clear();
  index_.clear();
  fileLength_ = 0;
  int fd = ::open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return K_RES_ERR_OPEN;
  file_ = std::make_shared<KTarFileHandle>(fd);
  struct stat info {};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    file_.reset();
    return K_RES_ERR_OPEN;
  }
  fileLength_ = info.st_size;
  // Scanning never fails: a damaged archive still mounts with the entries found before the damage.
  scan(path);
  int32_t count = static_cast<int32_t>(entries_.size());
  KSystem::log("Resource: added archive '%s' with %d %s", path, count,
               archive_names::entryWord(count));
  return K_RES_OK;
}

// Walks the headers block by block. Two zero blocks in a row, a short block, the end of
// the file or an impossible size end the walk; the entries found before stay usable.
void KResourceArchiveTar::scan(const char *path) {
  int64_t offset = 0;
  int zeroBlocks = 0;
  std::string longName;
  bool hasLongName = false;
  while (offset < fileLength_) {
    // Zeroed so that a short final read leaves zeros after the bytes that were read.
    unsigned char block[tar_header::kBlockSize] = {};
    int64_t got = file_->readAt(offset, block, kBlock);
    if (got <= 0) break;
    bool lastBlock = got < kBlock;
    if (tar_header::isZeroBlock(block)) {
      if (++zeroBlocks == 2) break;
      offset += kBlock;
      if (lastBlock) break;
      continue;
    }
    zeroBlocks = 0;

    tar_header::Header header = tar_header::decode(block);
    int64_t dataOffset = offset + kBlock;
    // Folders are exempt from the past-the-end test. The INT32_MAX cap lets the size fit the
    // 32-bit entry size and stream positions.
    if (header.size < 0 || header.size > INT32_MAX ||
        (header.type != '5' && header.size > 0 && dataOffset + header.size > fileLength_)) {
      // A negative size, or data claimed past the end of the file: nothing after it can
      // be trusted, and the entry itself is not made.
      KSystem::log("Resource: archive '%s' seems to be invalid, WARNING", path);
      break;
    }
    if (header.isLongName) {
      // The buffer is one byte longer than the read and zero-filled, so the name stays terminated;
      // it also ends at its first zero byte.
      char name[kLongNameLimit + 1] = "";
      file_->readAt(dataOffset, name, std::min<int64_t>(header.size, kLongNameLimit));
      longName = name;
      hasLongName = true;
    } else {
      // Only regular files (type '0' or a zero type) and folders become entries; other types are
      // skipped but still use up a pending long name.
      if (header.type == '0' || header.type == 0 || header.type == '5') {
        if (hasLongName) header.name = longName.substr(0, tar_header::kMaxNameLength);
        Entry entry;
        snprintf(entry.name, sizeof entry.name, "%s", header.name.c_str());
        entry.nameLength = static_cast<uint32_t>(strlen(entry.name));
        entry.isFolder = header.type == '5';
        entry.dataOffset = entry.isFolder ? 0 : dataOffset;
        entry.size = entry.isFolder ? 0 : static_cast<uint32_t>(header.size);
        entry.modificationTime = header.modificationTime;
        // The position is taken before the push so it matches the new entry; for repeated names
        // the index keeps the first.
        index_.add(entry.name, entries_.size());
        entries_.push_back(entry);
      }
      hasLongName = false;
    }
    if (lastBlock) break;
    // The next header follows the data rounded up to whole blocks, and a long-name record's data
    // is skipped the same way.
    offset = dataOffset + roundUpToBlock(header.size);
  }
}

const KResourceArchiveTar::Entry *KResourceArchiveTar::find(const char *name) const {
  size_t position = index_.find(name);
  return position == archive_names::NameIndex::kNone ? nullptr : &entries_[position];
}

// Entries are visited in stored order, and the walk returns false as soon as the callback
// declines.
bool KResourceArchiveTar::enumerate(const char *folder, KResourceEnumerateCallback callback,
                                    void *userData) {
  for (const Entry &entry : entries_) {
    const char *child = archive_names::directChild(entry.name, folder);
    if (child && !callback(child, entry.isFolder, userData)) return false;
  }
  return true;
}

bool KResourceArchiveTar::stat(const char *name, KResourceStat *out) {
  const Entry *entry = find(name);
  if (!entry) return false;
  out->isFolder = entry->isFolder;
  out->inArchive = true;
  out->modificationTime = entry->modificationTime;
  out->size = entry->size;
  return true;
}

KResourceFile *KResourceArchiveTar::openFile(const char *name) {
  const Entry *entry = find(name);
  if (!entry || entry->isFolder || !file_) return nullptr;
  return new KResourceFileTar(file_, entry->dataOffset, entry->size);
}

bool KResourceArchiveTar::loadFile(const char *name, char **buffer, uint32_t *size) {
  const Entry *entry = find(name);
  if (!entry || entry->isFolder || !file_) return false;
  // The size was checked against the file length at mount time.
  char *data = new char[static_cast<size_t>(entry->size) + 1];
  // A short read, as when the file is shorter than at mount time, frees the array and fails; on
  // success the extra byte becomes a zero terminator.
  if (file_->readAt(entry->dataOffset, data, entry->size) != entry->size) {
    delete[] data;
    return false;
  }
  data[entry->size] = 0;
  *buffer = data;
  *size = entry->size;
  return true;
}
