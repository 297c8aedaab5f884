// Helpers for the file-layer tests: temporary folders, archive builders, manager reset.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace files_test {

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder &) = delete;
  TempFolder &operator=(const TempFolder &) = delete;
  const std::string &path() const { return path_; }
  // Writes a file under the folder (making its folders); returns its full path.
  std::string write(const std::string &relative, const std::string &bytes) const;

 private:
  std::string path_;
};

std::string readFile(const std::string &path);
void writeFile(const std::string &path, const std::string &bytes);

// One 512-byte tar header. sizeField and the other fields are written as given, so tests
// can make them malformed; the checksum is filled in.
struct TarHeaderFields {
  std::string name;
  char type = '0';
  std::string sizeField;  // e.g. "00000000012"; raw bytes
  std::string prefix;
  std::string magic = std::string("ustar\0", 6);
  std::string timeField = "14000000000";
};
std::string tarHeader(const TarHeaderFields &fields);
// A file header with its data padded to whole blocks.
std::string tarFile(const std::string &name, const std::string &data);
std::string tarFolder(const std::string &name);
std::string tarEnd();                  // two zero blocks
std::string octalField(size_t value);  // 11 octal digits, as a size field holds

struct ZipEntryFields {
  std::string name;
  std::string data;
  const char *password = nullptr;  // traditional encryption when set
  bool deflate = true;
};
// Writes a zip with minizip, entries enciphered by our cipher as the packer does.
void writeZip(const std::string &path, const std::vector<ZipEntryFields> &entries);
// Overwrites one 32-bit field of the named entry in both its local header and its
// central-directory record, so minizip's own consistency check still passes.
enum class ZipField { kCrc, kCompressedSize, kUncompressedSize };
void patchZipEntry(std::string *zip, const std::string &name, ZipField field, uint32_t value);

std::string makeBytes(size_t count, uint32_t seed);  // deterministic binary data

// Runs a program with these arguments (no shell); its exit status, and its standard error
// in *errors when given.
int runProgram(const std::vector<std::string> &arguments, std::string *errors = nullptr);

// Loads through the manager; the content, or "<missing>".
std::string loadThroughManager(const std::string &path);

// Resets the process-wide manager and log around each test.
class ResourceTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  std::string savedDataPath_;
};

}  // namespace files_test
