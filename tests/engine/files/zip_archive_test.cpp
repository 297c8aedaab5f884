// The zip reader: central directory, encrypted and plain entries, damaged archives.
#include <ctime>

#include "engine/files/archive_zip.h"
#include "engine/files/files_test_support.h"
#include "engine/files/resource.h"
#include "engine/system/system.h"

namespace files_test {
namespace {

// Enciphers two of the entries in good.zip and is the default password of open.
const char kPassword[] = "TestPassword0123456789";
// Logged when an entry is refused for its sizes alone, as in the first four damaged cases.
const char kImpossible[] = "claims an impossible size, WARNING";
// Logged when an entry fails while being read: wrong sizes against the real data, a wrong checksum
// or a wrong password.
const char kUnreadable[] = "could not be read, WARNING";

class ZipTest : public ResourceTest {
 protected:
  // deflated_ is 5000 patterned bytes plus 20000 'z', 25000 in all. The archive holds a folder, a
  // plain entry and two enciphered ones, one deflated and one stored. good_ keeps its bytes so
  // tests can patch copies.
  void SetUp() override {
    ResourceTest::SetUp();
    deflated_ = makeBytes(5000, 3) + std::string(20000, 'z');
    writeZip(folder_.path() + "/good.zip",
             {{"data/", "", nullptr, false},
              {"data/plain.txt", "plain text", nullptr, false},
              {"data/Deflated.bin", deflated_, kPassword, true},
              {"data/stored.bin", "stored and enciphered", kPassword, false}});
    good_ = readFile(folder_.path() + "/good.zip");
  }
  KResourceArchiveZip &open(const std::string &bytes, const char *password = kPassword) {
    path_ = folder_.write("archive.zip", bytes);
    EXPECT_EQ(archive_.open(path_.c_str(), nullptr, password), K_RES_OK);
    return archive_;
  }
  // Returns the content, or "<missing>" when loadFile fails; also checks the NUL written after the
  // data.
  std::string load(const char *name) {
    char *buffer = nullptr;
    uint32_t size = 0;
    if (!archive_.loadFile(name, &buffer, &size)) return "<missing>";
    std::string content(buffer, size);
    EXPECT_EQ(buffer[size], 0);
    delete[] buffer;
    return content;
  }
  TempFolder folder_;
  std::string deflated_;
  std::string good_;
  std::string path_;
  KResourceArchiveZip archive_;
};

// The count of 4 includes the folder entry "data/". The deflated entry is found with different
// case.
TEST_F(ZipTest, ReadsEveryKindOfEntry) {
  open(good_);
  EXPECT_NE(KSystem::getMemoryLog().find("Resource: added archive '" + path_ + "' with 4 entries"),
            std::string::npos);
  EXPECT_EQ(load("data/plain.txt"), "plain text");
  EXPECT_TRUE(load("DATA/deflated.BIN") == deflated_);
  EXPECT_EQ(load("data/stored.bin"), "stored and enciphered");
  EXPECT_EQ(load("data/absent.bin"), "<missing>");
  EXPECT_EQ(load("data"), "<missing>");  // a folder entry matches only with its "/"
  EXPECT_EQ(load("data/"), "<missing>");
  EXPECT_EQ(archive_.openFile("data/"), nullptr);
}

// stat gives the uncompressed size. The expected time goes through mktime with tm_isdst -1, so the
// C library decides daylight saving and the zip's time is read as local time; tm_year counts from
// 1900 and tm_mon from 0.
TEST_F(ZipTest, StatReportsSizeFolderAndLocalTime) {
  open(good_);
  KResourceStat stat;
  ASSERT_TRUE(archive_.stat("data/", &stat));
  EXPECT_TRUE(stat.isFolder);
  ASSERT_TRUE(archive_.stat("data/deflated.bin", &stat));
  EXPECT_FALSE(stat.isFolder);
  EXPECT_TRUE(stat.inArchive);
  EXPECT_EQ(stat.size, deflated_.size());
  struct tm written {};
  written.tm_year = 120;
  written.tm_mon = 4;
  written.tm_mday = 17;
  written.tm_hour = 13;
  written.tm_min = 45;
  written.tm_sec = 30;
  written.tm_isdst = -1;
  EXPECT_EQ(stat.modificationTime, mktime(&written));
}

// Without the right password only the two enciphered entries go missing. With a wrong one the log
// reports them unreadable but never contains the password text.
TEST_F(ZipTest, WrongOrMissingPasswordLeavesEncryptedEntriesMissing) {
  for (const char *password : {"wrong password", static_cast<const char *>(nullptr)}) {
    KSystem::clearMemoryLog();
    open(good_, password);
    EXPECT_EQ(load("data/plain.txt"), "plain text");
    EXPECT_EQ(load("data/deflated.bin"), "<missing>");
    EXPECT_EQ(load("data/stored.bin"), "<missing>");
    EXPECT_EQ(archive_.openFile("data/deflated.bin"), nullptr);
    if (password) {
      EXPECT_NE(KSystem::getMemoryLog().find(kUnreadable), std::string::npos);
      EXPECT_EQ(KSystem::getMemoryLog().find(password), std::string::npos);
    }
  }
}

// patchZipEntry alters one field of one entry in a copy of good_. That entry must then be missing
// from both load and openFile, with the given log fragment, while stored.bin still loads. The
// stored case sets 11 against 10 bytes of "plain text".
TEST_F(ZipTest, DamagedEntriesAreRefused) {
  const uint32_t deflatedSize = static_cast<uint32_t>(deflated_.size());
  struct Case {
    const char *what;
    const char *entry;
    ZipField field;
    uint32_t value;
    const char *log;
  } cases[] = {
      {"huge uncompressed size", "data/Deflated.bin", ZipField::kUncompressedSize, 0x7fffff00u,
       kImpossible},
      {"beyond the deflate ratio", "data/Deflated.bin", ZipField::kUncompressedSize, 0x3000000u,
       kImpossible},
      {"stored entry larger than its data", "data/plain.txt", ZipField::kUncompressedSize, 11,
       kImpossible},
      {"compressed size beyond the file", "data/Deflated.bin", ZipField::kCompressedSize,
       0x1000000u, kImpossible},
      {"size smaller than the data", "data/Deflated.bin", ZipField::kUncompressedSize,
       deflatedSize - 1, kUnreadable},
      {"size larger than the data", "data/Deflated.bin", ZipField::kUncompressedSize,
       deflatedSize + 100, kUnreadable},
      {"wrong checksum", "data/Deflated.bin", ZipField::kCrc, 0x12345678u, kUnreadable},
      {"wrong checksum, plain entry", "data/plain.txt", ZipField::kCrc, 0x12345678u, kUnreadable},
  };
  for (const Case &c : cases) {
    std::string bytes = good_;
    patchZipEntry(&bytes, c.entry, c.field, c.value);
    KSystem::clearMemoryLog();
    open(bytes);
    EXPECT_TRUE(load(c.entry) == "<missing>") << c.what;
    EXPECT_EQ(archive_.openFile(c.entry), nullptr) << c.what;
    EXPECT_NE(KSystem::getMemoryLog().find(c.log), std::string::npos) << c.what;
    EXPECT_EQ(load("data/stored.bin"), "stored and enciphered") << c.what;
  }
}

// The archive is cut to several lengths and mounted through the manager, with the result of
// addArchive ignored. Each entry must then load exactly or be missing. Removing all archives first
// keeps an earlier mount from serving the loads.
TEST_F(ZipTest, CutArchivesNeverCrash) {
  KSystem::setDataPath(folder_.path().c_str());
  for (size_t keep :
       {good_.size() - 1, good_.size() - 30, good_.size() / 2, size_t{100}, size_t{3}}) {
    KResource::removeAllArchives();
    writeFile(folder_.path() + "/cut.pak", good_.substr(0, keep));
    KResource::addArchive((folder_.path() + "/cut.pak").c_str());  // may fall back to tar
    const std::pair<const char *, std::string> expected[] = {
        {"data/plain.txt", "plain text"},
        {"data/deflated.bin", deflated_},
        {"data/stored.bin", "stored and enciphered"}};
    for (const auto &[name, content] : expected) {
      std::string loaded = loadThroughManager(name);
      EXPECT_TRUE(loaded == "<missing>" || loaded == content) << keep << " " << name;
    }
  }
}

// The stored name is 5 + 300 = 305 characters. The entry keeps its first 259 characters and is
// found under that cut name.
TEST_F(ZipTest, OverlongNamesAreCut) {
  const std::string name = "data/" + std::string(300, 'n');
  writeZip(folder_.path() + "/long.zip", {{name, "long", nullptr, false}});
  open(readFile(folder_.path() + "/long.zip"));
  ASSERT_EQ(archive_.entries().size(), 1u);
  EXPECT_EQ(archive_.entries()[0].nameLength, 259u);
  EXPECT_EQ(std::string(archive_.entries()[0].name), name.substr(0, 259));
  EXPECT_EQ(load(name.substr(0, 259).c_str()), "long");
}

}  // namespace
}  // namespace files_test
