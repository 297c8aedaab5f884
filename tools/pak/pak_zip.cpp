// Writes the entries as a zip archive: deflated files with traditional encryption.
#include <zip.h>
#include <zlib.h>

#include <cstdio>
#include <ctime>
#include <random>

#include "engine/files/zip_cipher.h"
#include "pak.h"

namespace {

constexpr size_t kMaxZipName = 259;  // what the engine keeps of an entry name

// Turns a Unix time into the local-time fields of a zip entry's date. A time before 1980, such as
// 0, becomes 00:00:00 on 1 Jan 1980. tm_mon stays 0 to 11, and the year is stored in full, so
// tm_year 80 becomes 1980.
zip_fileinfo fileInfo(int64_t modificationTime) {
  zip_fileinfo info{};
  time_t seconds = static_cast<time_t>(modificationTime);
  struct tm local {};
  localtime_r(&seconds, &local);
  if (local.tm_year < 80) {  // DOS dates start in 1980
    local = tm{};
    local.tm_year = 80;
    local.tm_mday = 1;
  }
  info.tmz_date.tm_sec = local.tm_sec;
  info.tmz_date.tm_min = local.tm_min;
  info.tmz_date.tm_hour = local.tm_hour;
  info.tmz_date.tm_mday = local.tm_mday;
  info.tmz_date.tm_mon = local.tm_mon;
  info.tmz_date.tm_year = local.tm_year + 1900;
  return info;
}

// Negative window bits give raw deflate with no zlib header or checksum, which is the form a zip
// entry holds. deflateBound sizes the output so that one Z_FINISH call takes the whole input, and
// the string is then cut to total_out.
std::string deflateRaw(const std::string &data) {
  z_stream stream{};
  deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, DEF_MEM_LEVEL,
               Z_DEFAULT_STRATEGY);
  std::string out(deflateBound(&stream, data.size()), '\0');
  stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.data()));
  stream.avail_in = static_cast<uInt>(data.size());
  stream.next_out = reinterpret_cast<Bytef *>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  deflate(&stream, Z_FINISH);  // the bound leaves room for everything
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

// The cipher header (random bytes, then the CRC's two top bytes) and the enciphered data.
std::string encrypt(const std::string &compressed, uint32_t crc, const char *password) {
  // Seeded once per process, so the random header bytes differ between entries and between runs.
  static std::mt19937 random{std::random_device{}()};
  std::string out(kZipCipherHeaderSize, '\0');
  for (size_t i = 0; i < kZipCipherHeaderSize - 2; i++) out[i] = static_cast<char>(random());
  // Ending the header with known CRC bytes lets a reader check a password as soon as it has
  // deciphered the header.
  out[kZipCipherHeaderSize - 2] = static_cast<char>(crc >> 16);
  out[kZipCipherHeaderSize - 1] = static_cast<char>(crc >> 24);
  out += compressed;
  KZipCipher cipher(password);
  cipher.encrypt(reinterpret_cast<uint8_t *>(out.data()), out.size());
  return out;
}

// Entries are written raw: deflated and enciphered here, because Debian's minizip has no
// working encryption. Folders carry no data, so they are stored and left unencrypted.
bool addEntry(zipFile zip, const PakEntry &entry, const char *password, std::string *error) {
  std::string data;
  // A folder keeps data empty, so its CRC is crc32 of nothing, which is 0, and its size is 0.
  if (!entry.isFolder && !readWholeFile(entry.diskPath, &data, error)) return false;
  uint32_t crc =
      crc32(0L, reinterpret_cast<const Bytef *>(data.data()), static_cast<uInt>(data.size()));
  bool encrypted = !entry.isFolder && password && password[0];
  std::string payload = entry.isFolder ? std::string() : deflateRaw(data);
  // The cipher wraps the already deflated bytes, so the stored size includes the cipher header.
  if (encrypted) payload = encrypt(payload, crc, password);
  zip_fileinfo info = fileInfo(entry.modificationTime);
  int method = entry.isFolder ? 0 : Z_DEFLATED;
  int level = entry.isFolder ? 0 : Z_BEST_COMPRESSION;
  // The 1 after the level asks minizip for raw mode, so it stores the payload as given. The flag
  // base of 1 marks an encrypted entry in its headers. No password is passed, so minizip enciphers
  // nothing itself.
  if (zipOpenNewFileInZip4_64(zip, entry.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                              method, level, 1, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY,
                              nullptr, 0, 0, encrypted ? 1 : 0, 0) != ZIP_OK) {
    *error = "cannot add " + entry.name;
    return false;
  }
  // An empty payload, as a folder has, writes no bytes.
  bool written =
      payload.empty() ||
      zipWriteInFileInZip(zip, payload.data(), static_cast<unsigned>(payload.size())) == ZIP_OK;
  // In raw mode minizip never sees the original data, so the uncompressed size and CRC are
  // supplied here. The entry is closed even when the write failed.
  bool closed = zipCloseFileInZipRaw64(zip, data.size(), crc) == ZIP_OK;
  if (!written || !closed) *error = "cannot write " + entry.name;
  return written && closed;
}

}  // namespace

bool writeZipArchive(const std::vector<PakEntry> &entries, const char *outPath,
                     const char *password, std::string *error) {
  // All names are checked before the output file is created, so a name that is too long leaves no
  // partial archive behind.
  for (const PakEntry &entry : entries) {
    if (entry.name.size() > kMaxZipName) {
      *error = "name longer than 259 characters: " + entry.name;
      return false;
    }
  }
  zipFile zip = zipOpen64(outPath, APPEND_STATUS_CREATE);
  if (!zip) {
    *error = std::string("cannot create ") + outPath;
    return false;
  }
  bool ok = true;
  for (const PakEntry &entry : entries) {
    // The first failing entry stops the loop, and its own error message is kept.
    if (!(ok = addEntry(zip, entry, password, error))) break;
  }
  // The archive is closed even after a failure; a close error replaces the message only when every
  // entry was written.
  if (zipClose(zip, nullptr) != ZIP_OK && ok) {
    *error = std::string("cannot finish ") + outPath;
    ok = false;
  }
  return ok;
}
