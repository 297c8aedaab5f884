// Helpers for the file-layer tests: temporary folders, archive builders, manager reset.
#include "engine/files/files_test_support.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <zip.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/files/resource.h"
#include "engine/files/zip_cipher.h"
#include "engine/system/system.h"

namespace files_test {

TempFolder::TempFolder() {
  // mkdtemp replaces the trailing XXXXXX in place and creates a folder with a unique name.
  // std::string::data() is writable for that.
  std::string pattern =
      (std::filesystem::temp_directory_path() / "lumenfall-files-XXXXXX").string();
  // ADD_FAILURE does not stop the test. On failure path_ keeps the unfilled template.
  if (!mkdtemp(pattern.data())) ADD_FAILURE() << "cannot make a temporary folder";
  path_ = pattern;
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  // The error_code overload of remove_all reports problems instead of throwing, so the destructor
  // cannot throw.
  std::filesystem::remove_all(path_, ignored);
}

std::string TempFolder::write(const std::string &relative, const std::string &bytes) const {
  std::string full = path_ + "/" + relative;
  // Missing parent folders are created, so a relative name such as "a/b/c.txt" works in an empty
  // folder.
  std::filesystem::create_directories(std::filesystem::path(full).parent_path());
  writeFile(full, bytes);
  return full;
}

std::string readFile(const std::string &path) {
  // A path that cannot be opened gives an empty string, not an error.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void writeFile(const std::string &path, const std::string &bytes) {
  // trunc replaces any earlier content of the file completely.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) ADD_FAILURE() << "cannot write " << path;
}

std::string tarHeader(const TarHeaderFields &fields) {
  // The ustar offsets are: name 0 (100 bytes), mode 100, size 124 (12), mtime 136, checksum 148
  // (8), type 156, magic 257 and prefix 345 (155). Name, size and prefix are cut to their field
  // widths. Bytes left untouched stay NUL.
  std::string block(512, '\0');
  block.replace(0, std::min<size_t>(fields.name.size(), 100), fields.name.substr(0, 100));
  block.replace(100, 7, "0000644");
  block.replace(124, std::min<size_t>(fields.sizeField.size(), 12), fields.sizeField.substr(0, 12));
  block.replace(136, 11, fields.timeField);
  block[156] = fields.type;
  block.replace(257, fields.magic.size(), fields.magic);
  block.replace(345, std::min<size_t>(fields.prefix.size(), 155), fields.prefix.substr(0, 155));
  // As ustar requires, the checksum field counts as eight spaces while the bytes are summed.
  block.replace(148, 8, "        ");
  unsigned sum = 0;
  for (unsigned char c : block) sum += c;
  char checksum[8];
  // A 512-byte block sums to at most 512*255 = 130560, which fits in six octal digits. snprintf
  // writes those six digits plus a NUL, and seven bytes are copied, leaving byte 155 a space.
  snprintf(checksum, sizeof checksum, "%06o", sum);
  block.replace(148, 7, checksum, 7);
  return block;
}

std::string octalField(size_t value) {
  char text[16];
  // The value is zero-padded to 11 octal digits. For example, 10 bytes gives "00000000012". The
  // header's twelfth size byte stays NUL.
  snprintf(text, sizeof text, "%011zo", value);
  return text;
}

std::string tarFile(const std::string &name, const std::string &data) {
  TarHeaderFields fields;
  fields.name = name;
  fields.sizeField = octalField(data.size());
  std::string padded = data;
  // Data is rounded up to whole 512-byte blocks: 10 bytes becomes 512, 512 stays 512, and 0 adds
  // no block at all.
  padded.resize((data.size() + 511) / 512 * 512, '\0');
  return tarHeader(fields) + padded;
}

std::string tarFolder(const std::string &name) {
  TarHeaderFields fields;
  fields.name = name;
  // Type '5' marks a folder, which carries a zero size and no data blocks.
  fields.type = '5';
  fields.sizeField = octalField(0);
  return tarHeader(fields);
}

std::string tarEnd() { return std::string(1024, '\0'); }

static std::string deflateRaw(const std::string &data) {
  z_stream stream{};
  // Negative window bits produce raw deflate data with no zlib header or trailer, which is the
  // form a zip entry stores.
  deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
  // The output is sized with deflateBound, so a single Z_FINISH call can finish the whole stream.
  std::string out(deflateBound(&stream, data.size()), '\0');
  stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.data()));
  stream.avail_in = static_cast<uInt>(data.size());
  stream.next_out = reinterpret_cast<Bytef *>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

void writeZip(const std::string &path, const std::vector<ZipEntryFields> &entries) {
  zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
  ASSERT_NE(zip, nullptr) << path;
  for (const ZipEntryFields &entry : entries) {
    // The CRC is taken over the uncompressed data, which is what the zip records and what a reader
    // checks after inflating.
    uint32_t crc = crc32(0L, reinterpret_cast<const Bytef *>(entry.data.data()),
                         static_cast<uInt>(entry.data.size()));
    std::string payload = entry.deflate ? deflateRaw(entry.data) : entry.data;
    if (entry.password) {
      // The twelve-byte traditional encryption header is ten fixed bytes followed by the CRC's two
      // high bytes. Readers compare the last one after deciphering to detect a wrong password.
      std::string header = "0123456789";
      header += static_cast<char>(crc >> 16);
      header += static_cast<char>(crc >> 24);
      payload = header + payload;
      KZipCipher cipher(entry.password);
      // The header and the payload are enciphered together in one pass, in place.
      cipher.encrypt(reinterpret_cast<uint8_t *>(payload.data()), payload.size());
    }
    zip_fileinfo info{};
    info.tmz_date = {30, 45, 13, 17, 4, 2020};  // 2020-05-17 13:45:30
    // Passing raw = 1 makes minizip store the payload as given, without compressing or encrypting
    // it. The flag base of 1 only sets the entry's encrypted bit.
    ASSERT_EQ(zipOpenNewFileInZip4_64(zip, entry.name.c_str(), &info, nullptr, 0, nullptr, 0,
                                      nullptr, entry.deflate ? Z_DEFLATED : 0, 9, 1, -MAX_WBITS, 8,
                                      Z_DEFAULT_STRATEGY, nullptr, 0, 0, entry.password ? 1 : 0, 0),
              ZIP_OK);
    if (!payload.empty()) {
      zipWriteInFileInZip(zip, payload.data(), static_cast<unsigned>(payload.size()));
    }
    // In raw mode minizip cannot know the uncompressed size or CRC, so both are passed here when
    // the entry is closed.
    zipCloseFileInZipRaw64(zip, entry.data.size(), crc);
  }
  zipClose(zip, nullptr);
}

static void putLittle32(std::string *bytes, size_t at, uint32_t value) {
  // The value is written little-endian, as zip headers store it.
  for (int i = 0; i < 4; i++) (*bytes)[at + i] = static_cast<char>(value >> (8 * i));
}

// Patches the field in every record with this signature whose name matches.
static int patchRecords(std::string *zip, const char *signature, size_t nameLengthAt, size_t nameAt,
                        size_t fieldAt, const std::string &name, uint32_t value) {
  int patched = 0;
  // Every occurrence of the signature is tried, including any inside entry data. Only a record
  // whose name length and name both match gets patched.
  for (size_t at = zip->find(signature, 0, 4); at != std::string::npos;
       at = zip->find(signature, at + 4, 4)) {
    // The 16-bit name length is little-endian.
    size_t length = static_cast<uint8_t>((*zip)[at + nameLengthAt]) |
                    static_cast<uint8_t>((*zip)[at + nameLengthAt + 1]) << 8;
    if (length != name.size() || zip->compare(at + nameAt, length, name) != 0) continue;
    putLittle32(zip, at + fieldAt, value);
    patched++;
  }
  return patched;
}

void patchZipEntry(std::string *zip, const std::string &name, ZipField field, uint32_t value) {
  size_t index = static_cast<size_t>(field);
  // Local headers hold CRC, compressed size and uncompressed size at 14, 18 and 22, with the name
  // at 30. Central records hold them at 16, 20 and 24, with the name at 46. For example,
  // kUncompressedSize (index 2) patches offsets 22 and 24.
  int local = patchRecords(zip, "PK\x03\x04", 26, 30, 14 + 4 * index, name, value);
  int central = patchRecords(zip, "PK\x01\x02", 28, 46, 16 + 4 * index, name, value);
  // Exactly one record of each kind must match. Zero matches or duplicates count as a failure,
  // although every match found has already been patched.
  if (local != 1 || central != 1) ADD_FAILURE() << "no zip records for " << name;
}

std::string makeBytes(size_t count, uint32_t seed) {
  std::string bytes(count, '\0');
  for (size_t i = 0; i < count; i++) {
    // A linear congruential step over 32-bit unsigned arithmetic, whose wrap-around is defined.
    // Each byte is the state's top byte, so the same seed always yields the same bytes.
    seed = seed * 1664525u + 1013904223u;
    bytes[i] = static_cast<char>(seed >> 24);
  }
  return bytes;
}

int runProgram(const std::vector<std::string> &arguments, std::string *errors) {
  TempFolder scratch;
  std::string errorPath = scratch.path() + "/stderr";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Standard output is discarded. Standard error goes to a file in a scratch folder that is
  // removed when this function returns.
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, errorPath.c_str(), O_WRONLY | O_CREAT, 0600);
  std::vector<char *> argv;
  for (const std::string &argument : arguments)
    argv.push_back(const_cast<char *>(argument.c_str()));
  argv.push_back(nullptr);
  pid_t child = 0;
  // posix_spawn does not search PATH, so arguments[0] must be a path to the program. It returns an
  // error number rather than setting errno.
  int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  // Standard error is read only after the child has been waited for, so its output is complete.
  waitpid(child, &status, 0);
  if (errors) *errors = readFile(errorPath);
  // -1 stands both for a spawn failure and for a child that ended without exiting normally, for
  // example by a signal.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string loadThroughManager(const std::string &path) {
  char *buffer = nullptr;
  uint32_t size = 0;
  // A failed load returns a marker that cannot be told apart from a file holding exactly that
  // text.
  if (!KResource::loadFile(path.c_str(), &buffer, &size)) return "<missing>";
  std::string content(buffer, size);
  // The manager's buffer must have a zero byte after its size bytes.
  EXPECT_EQ(buffer[size], 0) << path;
  delete[] buffer;
  return content;
}

void ResourceTest::SetUp() {
  // The data path is saved here and restored in TearDown.
  savedDataPath_ = KSystem::getDataPath();
  // The manager is process-wide, so archives, tracing, the password setting and the environment
  // variable would otherwise carry over from one test to the next.
  KResource::removeAllArchives();
  KResource::setTracing(false);
  KResource::setArchivePassword(nullptr);
  unsetenv("LUMENFALL_PAK_PASSWORD");
  // The memory log is cleared, so log searches see only this test's lines.
  KSystem::clearMemoryLog();
}

void ResourceTest::TearDown() {
  KResource::removeAllArchives();
  KResource::setTracing(false);
  KResource::setArchivePassword(nullptr);
  KSystem::setDataPath(savedDataPath_.c_str());
}

}  // namespace files_test
