// The zip archive: reads the central directory once at mount time through minizip and
// decompresses whole entries on demand, with the archive password.
#include "engine/files/archive_zip.h"

#include <sys/stat.h>
#include <zlib.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "engine/files/archive_names.h"
#include "engine/files/zip_entry_reader.h"
#include "engine/system/system.h"

namespace {

// Traditional encryption puts this many header bytes before the data of an entry whose flag bit 0
// is set.
constexpr uint32_t kEncryptionHeader = 12;
// Deflate turns one compressed byte into at most about 1032 bytes; the constant covers the
// stream's own framing.
constexpr uint64_t kDeflateRatio = 1032;
constexpr uint64_t kDeflateSlack = 1024;

// The largest size the compressed bytes of the entry can really produce. Claimed sizes
// beyond it are never allocated.
bool isPlausible(const unz_file_info64 &info, int64_t fileLength) {
  // Sizes of INT32_MAX and more are refused so the entry fits the 32-bit sizes plus an extra
  // terminator byte.
  if (info.uncompressed_size >= INT32_MAX) return false;
  if (info.compressed_size > static_cast<uint64_t>(fileLength)) return false;
  uint64_t payload = info.compressed_size;
  // An encrypted entry of 1000 compressed bytes has a payload of 988; if deflated, it may claim at
  // most 988 * 1032 + 1024 = 1,020,640 bytes.
  if (info.flag & 1) {
    if (payload < kEncryptionHeader) return false;
    payload -= kEncryptionHeader;
  }
  // Stored data cannot expand, so it may not claim more than its payload.
  if (info.compression_method == 0) return info.uncompressed_size <= payload;
  if (info.compression_method == Z_DEFLATED) {
    return info.uncompressed_size <= payload * kDeflateRatio + kDeflateSlack;
  }
  return false;  // no other method is read
}

// DOS date and time, read as local time.
int64_t dosDateToSeconds(uLong dosDate) {
  // The upper 16 bits hold the date and the lower 16 the time. Seconds are stored halved, the
  // month counts from 1 and the year from 1980, hence the adjustments for struct tm.
  uint32_t date = static_cast<uint32_t>(dosDate >> 16) & 0xffff;
  uint32_t time = static_cast<uint32_t>(dosDate) & 0xffff;
  struct tm broken {};
  broken.tm_sec = 2 * static_cast<int>(time & 0x1f);
  broken.tm_min = static_cast<int>((time >> 5) & 0x3f);
  broken.tm_hour = static_cast<int>((time >> 11) & 0x1f);
  broken.tm_mday = static_cast<int>(date & 0x1f);
  broken.tm_mon = static_cast<int>((date >> 5) & 0x0f) - 1;
  broken.tm_year = static_cast<int>((date >> 9) & 0x7f) + 80;
  broken.tm_isdst = -1;
  return mktime(&broken);
}

}  // namespace

KResourceArchiveZip::~KResourceArchiveZip() { release(); }

void KResourceArchiveZip::release() {
  if (zip_) unzClose(zip_);
  zip_ = nullptr;
  // The copied password is cleared along with the entries, so a reopen starts from nothing.
  password_[0] = 0;
  fileLength_ = 0;
  entries_.clear();
  index_.clear();
}

int32_t KResourceArchiveZip::open(const char *path, const char *, const char *password) {
  release();
  struct stat info {};
  if (::stat(path, &info) != 0 || !S_ISREG(info.st_mode)) return K_RES_ERR_ARCHIVE;
  zip_ = unzOpen64(path);
  if (!zip_) return K_RES_ERR_ARCHIVE;
  fileLength_ = info.st_size;
  snprintf(password_, sizeof password_, "%s", password ? password : "");

  unz_global_info64 global{};
  unzGetGlobalInfo64(zip_, &global);
  // The logged count is the directory's own total, capped at INT32_MAX, and can differ from the
  // entries readDirectory keeps.
  int32_t count =
      global.number_entry > INT32_MAX ? INT32_MAX : static_cast<int32_t>(global.number_entry);
  KSystem::log("Resource: added archive '%s' with %d %s", path, count,
               archive_names::entryWord(count));
  readDirectory();
  return K_RES_OK;
}

// Visits the central directory in stored order up to its end or its first unreadable entry.
void KResourceArchiveZip::readDirectory() {
  // An archive with no entries, or one whose first entry is unreadable, leaves the list empty.
  if (unzGoToFirstFile(zip_) != UNZ_OK) return;
  do {
    Entry entry;
    // One byte short of the buffer so a longer name is cut and still terminated.
    if (unzGetCurrentFileInfo64(zip_, &entry.info, entry.name, sizeof entry.name - 1, nullptr, 0,
                                nullptr, 0) != UNZ_OK) {
      return;
    }
    // The saved position lets extract return to this entry without walking the directory again.
    if (unzGetFilePos64(zip_, &entry.position) != UNZ_OK) return;
    entry.nameLength = static_cast<uint32_t>(strlen(entry.name));
    // Only a trailing slash marks a folder; an empty name counts as a file.
    entry.isFolder = entry.nameLength > 0 && entry.name[entry.nameLength - 1] == '/';
    // Index positions follow the stored order; for repeated names the first one is found.
    index_.add(entry.name, entries_.size());
    entries_.push_back(entry);
  } while (unzGoToNextFile(zip_) == UNZ_OK);
}

const KResourceArchiveZip::Entry *KResourceArchiveZip::find(const char *name) const {
  size_t position = index_.find(name);
  return position == archive_names::NameIndex::kNone ? nullptr : &entries_[position];
}

bool KResourceArchiveZip::enumerate(const char *folder, KResourceEnumerateCallback callback,
                                    void *userData) {
  // Every direct child is offered in stored order, and the walk returns false as soon as the
  // callback declines.
  for (const Entry &entry : entries_) {
    const char *child = archive_names::directChild(entry.name, folder);
    if (child && !callback(child, entry.isFolder, userData)) return false;
  }
  return true;
}

bool KResourceArchiveZip::stat(const char *name, KResourceStat *out) {
  const Entry *entry = find(name);
  if (!entry) return false;
  out->isFolder = entry->isFolder;
  out->inArchive = true;
  out->modificationTime = dosDateToSeconds(entry->info.dosDate);
  out->size = static_cast<uint32_t>(entry->info.uncompressed_size);
  return true;
}

char *KResourceArchiveZip::extract(const Entry &entry, uint32_t extra) {
  // The check comes before the allocation, so a size the compressed bytes cannot produce never
  // reaches new.
  if (!isPlausible(entry.info, fileLength_)) {
    KSystem::log("Resource: entry '%s' claims an impossible size, WARNING", entry.name);
    return nullptr;
  }
  if (unzGoToFilePos64(zip_, &entry.position) != UNZ_OK) return nullptr;
  uint32_t size = static_cast<uint32_t>(entry.info.uncompressed_size);
  // The parentheses zero-fill the array, so with extra set to 1 the last byte ends the data as a C
  // string.
  char *data = new char[static_cast<size_t>(size) + extra]();
  if (!readZipEntry(zip_, entry.info, password_, data)) {
    KSystem::log("Resource: entry '%s' could not be read, WARNING", entry.name);
    delete[] data;
    return nullptr;
  }
  return data;
}

KResourceFile *KResourceArchiveZip::openFile(const char *name) {
  const Entry *entry = find(name);
  if (!entry || entry->isFolder) return nullptr;
  // The stream takes the array and frees it when destroyed; each open decompresses the whole entry
  // again.
  char *data = extract(*entry, 0);
  if (!data) return nullptr;
  return new KResourceFileZip(data, static_cast<uint32_t>(entry->info.uncompressed_size));
}

bool KResourceArchiveZip::loadFile(const char *name, char **buffer, uint32_t *size) {
  const Entry *entry = find(name);
  if (!entry || entry->isFolder) return false;
  // One extra byte gives the caller a zero-terminated buffer, which the caller owns and frees with
  // delete[].
  char *data = extract(*entry, 1);
  if (!data) return false;
  *buffer = data;
  *size = static_cast<uint32_t>(entry->info.uncompressed_size);
  return true;
}
