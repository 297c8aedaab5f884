// The tar reader: header walk, names, malformed headers, entry access and listing.
#include <cstring>

#include "engine/files/archive_tar.h"
#include "engine/files/files_test_support.h"
#include "engine/system/system.h"

namespace files_test {
namespace {

// Fragment of the warning the reader logs for a malformed header; each case checks whether it
// appears.
const char kInvalid[] = "seems to be invalid, WARNING";

// Joins entry names with '|' in archive order, so an expected string fixes both the names and
// their order; gives an empty string when there are no entries.
std::string names(const KResourceArchiveTar &archive) {
  std::string all;
  for (const auto &entry : archive.entries())
    all += std::string(all.empty() ? "" : "|") + entry.name;
  return all;
}

// Type defaults to '0', a regular file; sizeField is the raw text of the header's size field.
TarHeaderFields header(const std::string &name, const std::string &sizeField, char type = '0') {
  TarHeaderFields fields;
  fields.name = name;
  fields.sizeField = sizeField;
  fields.type = type;
  return fields;
}

class TarTest : public ResourceTest {
 protected:
  // Mounts bytes written to a file; the archive stays open for the test.
  KResourceArchiveTar &open(const std::string &bytes) {
    // Every case of HeaderWalk reopens the same archive_ member on a newly written archive.tar.
    path_ = folder_.write("archive.tar", bytes);
    EXPECT_EQ(archive_.open(path_.c_str(), nullptr, nullptr), K_RES_OK);
    return archive_;
  }
  TempFolder folder_;
  std::string path_;
  KResourceArchiveTar archive_;
};

TEST_F(TarTest, HeaderWalk) {
  // 5 + 150 + 4 = 159 characters, too long for the 100-byte name field, so it can only arrive
  // through a long-link record.
  const std::string longName = "data/" + std::string(150, 'L') + ".txt";
  const std::string hundred = "data/" + std::string(95, 'h');  // fills the name field, no NUL
  // GNU magic with a prefix set: the expected name is plain "gnu.txt", so the prefix field is read
  // only under ustar magic.
  TarHeaderFields gnu = header("gnu.txt", "00000000000");
  gnu.magic = std::string("ustar  \0", 8);
  gnu.prefix = "ignored";
  TarHeaderFields split = header("file.txt", "00000000000");
  split.prefix = "data/deep";
  // The "negative size" case expects this size field to be refused with the warning.
  TarHeaderFields negative = header("data/negative.txt", "");
  negative.sizeField = std::string("\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff", 12);
  // Neither field has a terminator: the joined name is 155 + 1 + 99 = 255 characters, so the name
  // is cut at 255.
  TarHeaderFields longFields = header(std::string(100, 'n'), "00000000000");
  longFields.prefix = std::string(155, 'p');

  // bytes is the whole archive, expected the joined entry names, warning whether kInvalid must be
  // logged. In the bad-size cases the walk stops at the faulty header and keeps the entries before
  // it; 77777777777 octal is more than 2^32 and 00000100000 octal claims 32768 bytes where only
  // five follow. A header cut to 200 bytes still gives its entry without a warning, and an empty
  // file opens with no entries.
  struct Case {
    const char *what;
    std::string bytes;
    std::string expected;
    bool warning;
  } cases[] = {
      {"two zero blocks end the walk",
       tarFolder("data/") + tarFile("data/a.txt", "aa") + tarEnd() + tarFile("data/after", ""),
       "data/|data/a.txt", false},
      {"no end blocks", tarFile("data/a.txt", "aa") + tarFile("data/b.txt", std::string(600, 'b')),
       "data/a.txt|data/b.txt", false},
      {"one zero block is not the end",
       tarFile("data/a.txt", "") + std::string(512, '\0') + tarFile("data/b.txt", "") + tarEnd(),
       "data/a.txt|data/b.txt", false},
      {"long link names the next header only",
       tarHeader(header("././@LongLink", octalField(longName.size() + 1), 'L')) + longName +
           std::string(512 - longName.size(), '\0') + tarFile("short", "x") +
           tarFile("data/next.txt", "y") + tarEnd(),
       longName + "|data/next.txt", false},
      {"ustar prefix", tarHeader(split) + tarEnd(), "data/deep/file.txt", false},
      {"GNU magic has no prefix", tarHeader(gnu) + tarEnd(), "gnu.txt", false},
      {"a full name field keeps all 100 characters", tarFile(hundred, "") + tarEnd(), hundred,
       false},
      {"prefix and name fields without terminators are cut to 255",
       tarHeader(longFields) + tarEnd(), std::string(155, 'p') + "/" + std::string(99, 'n'), false},
      {"other types make no entry but their data is skipped",
       tarHeader(header("link", "00000000000", '2')) +
           tarHeader(header("pax", "00000000004", 'x')) + std::string(512, 'P') +
           tarFile("data/c.txt", "c") + tarEnd(),
       "data/c.txt", false},
      {"negative size", tarFile("data/a.txt", "a") + tarHeader(negative) + tarFile("data/b", ""),
       "data/a.txt", true},
      {"minus sign", tarFile("data/a.txt", "a") + tarHeader(header("data/m", "-0000000001")),
       "data/a.txt", true},
      {"size beyond 32 bits",
       tarFile("data/a.txt", "a") + tarHeader(header("data/h", "77777777777")), "data/a.txt", true},
      {"data past the end of the file",
       tarFile("data/a.txt", "a") + tarHeader(header("data/big.bin", "00000100000")) + "short",
       "data/a.txt", true},
      {"a cut header block", tarFile("data/a.txt", "a") + tarFile("data/b.txt", "").substr(0, 200),
       "data/a.txt|data/b.txt", false},
      {"empty file", "", "", false},
  };
  // The log is cleared for each case so the warning check sees only this open.
  for (const Case &c : cases) {
    KSystem::clearMemoryLog();
    open(c.bytes);
    EXPECT_EQ(names(archive_), c.expected) << c.what;
    EXPECT_EQ(KSystem::getMemoryLog().find(kInvalid) != std::string::npos, c.warning) << c.what;
    for (const auto &entry : archive_.entries()) {  // every entry made can be read
      char *buffer = nullptr;
      uint32_t size = 0;
      // loadFile may fail only for folder entries; on success the caller frees the buffer with
      // delete[].
      if (archive_.loadFile(entry.name, &buffer, &size))
        delete[] buffer;
      else
        EXPECT_TRUE(entry.isFolder) << c.what << ": " << entry.name;
    }
  }
}

// One entry is logged as "1 entry", in the singular; reopening with a path that does not exist
// returns K_RES_ERR_OPEN.
TEST_F(TarTest, AddedLineCountsEntries) {
  open(tarFile("data/only.txt", "1") + tarEnd());
  EXPECT_NE(KSystem::getMemoryLog().find("Resource: added archive '" + path_ + "' with 1 entry"),
            std::string::npos);
  EXPECT_EQ(archive_.open((path_ + ".absent").c_str(), nullptr, nullptr), K_RES_ERR_OPEN);
}

TEST_F(TarTest, EntriesAreFoundWithoutRegardToCase) {
  // 1500 bytes span three 512-byte blocks, so the loaded data must cross block boundaries intact.
  const std::string data = makeBytes(1500, 7);
  open(tarFolder("data/Sub/") + tarFile("data/Sub/Big.BIN", data) + tarEnd());
  char *buffer = nullptr;
  uint32_t size = 0;
  ASSERT_TRUE(archive_.loadFile("DATA/sub/big.bin", &buffer, &size));
  EXPECT_EQ(std::string(buffer, size), data);
  // loadFile puts a NUL after the data, one byte beyond size.
  EXPECT_EQ(buffer[size], 0);
  delete[] buffer;

  // A folder is found with its trailing '/' and can be stat'ed, but neither loaded nor opened.
  KResourceStat stat;
  ASSERT_TRUE(archive_.stat("data/sub/", &stat));
  EXPECT_TRUE(stat.isFolder);
  EXPECT_TRUE(stat.inArchive);
  EXPECT_FALSE(archive_.loadFile("data/sub/", &buffer, &size));
  EXPECT_EQ(archive_.openFile("data/sub/"), nullptr);
  ASSERT_TRUE(archive_.stat("data/sub/big.bin", &stat));
  EXPECT_EQ(stat.size, 1500u);
  EXPECT_EQ(stat.modificationTime, 014000000000);
}

// stopAfter counts down on each callback; -1 never reaches zero, so the listing runs to the end.
struct Listing {
  std::string text;
  int stopAfter = -1;
};

// Appends the name, marking folders "(d)"; returning false once the countdown hits zero asks
// enumerate to stop.
bool collect(const char *name, bool isFolder, void *userData) {
  auto *listing = static_cast<Listing *>(userData);
  listing->text += std::string(name) + (isFolder ? "(d) " : " ");
  return --listing->stopAfter != 0;
}

// Only direct children are listed, relative to the folder and with folders keeping their '/'.
// database.txt shares the prefix "data" but is not inside it. Case and a trailing '/' do not
// matter, and "" lists the root. Stopping after one callback makes enumerate return false.
TEST_F(TarTest, EnumerateListsDirectChildren) {
  open(tarFolder("data/") + tarFolder("data/sub/") + tarFile("data/a.txt", "") +
       tarFile("data/sub/deep.txt", "") + tarFile("database.txt", "") + tarEnd());
  struct Case {
    const char *folder;
    int stopAfter;
    std::string expected;
    bool result;
  } cases[] = {
      {"data", -1, "sub/(d) a.txt ", true}, {"DATA/", -1, "sub/(d) a.txt ", true},
      {"data/sub", -1, "deep.txt ", true},  {"", -1, "data/(d) database.txt ", true},
      {"data", 1, "sub/(d) ", false},
  };
  for (const Case &c : cases) {
    Listing listing;
    listing.stopAfter = c.stopAfter;
    EXPECT_EQ(archive_.enumerate(c.folder, collect, &listing), c.result) << c.folder;
    EXPECT_EQ(listing.text, c.expected) << c.folder;
  }
}

}  // namespace
}  // namespace files_test
