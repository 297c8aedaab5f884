// Stream semantics of the three kinds of open file: seek, tell and reads across the ends.
#include <cstring>

#include "engine/files/files_test_support.h"
#include "engine/files/resource.h"
#include "engine/system/system.h"

namespace files_test {
namespace {

// Ten bytes written as a loose file, a zip entry and a tar entry, so the three kinds of stream can
// be held to the same positions.
const char kContent[] = "0123456789";

// One seek, then one read, then a tell; the traces below show whence 0, 1 and 2 counting from the
// start, the current position and the end, as in the C library.
struct Step {
  int32_t whence;
  int32_t offset;
  int32_t length;
  int32_t status;
  std::string bytes;  // what the buffer (prefilled with 'x') holds afterwards
  // Position that tell must report after the read, even when the read went past either end.
  int32_t position;
};

class StreamTest : public ResourceTest {
 protected:
  // Only loose.txt exists on disk, so zip.txt and tar.txt can only be found through the two
  // mounted archives; the tar puts another entry first so tar.txt does not start the archive.
  void SetUp() override {
    ResourceTest::SetUp();
    KSystem::setDataPath(folder_.path().c_str());
    folder_.write("data/loose.txt", kContent);
    writeZip(folder_.path() + "/zip.pak",
             {{"data/zip.txt", kContent, KResource::getArchivePassword()}});
    writeFile(folder_.path() + "/tar.pak",
              tarFile("data/skip.txt", "skip") + tarFile("data/tar.txt", kContent) + tarEnd());
    ASSERT_EQ(KResource::addArchive((folder_.path() + "/zip.pak").c_str()), K_RES_OK);
    ASSERT_EQ(KResource::addArchive((folder_.path() + "/tar.pak").c_str()), K_RES_OK);
  }
  // Every seek must succeed; the read's status, the buffer and tell are then checked, and failures
  // name the file and the step index.
  void run(const char *name, const std::vector<Step> &steps) {
    KResourceFile *file = nullptr;
    ASSERT_EQ(KResource::openFile(file, (folder_.path() + "/data/" + name).c_str()), K_RES_OK);
    for (size_t i = 0; i < steps.size(); i++) {
      const Step &step = steps[i];
      EXPECT_EQ(file->seek(step.whence, step.offset), K_RES_OK) << name << " step " << i;
      std::string buffer(step.length, 'x');
      EXPECT_EQ(file->read(buffer.data(), step.length), step.status) << name << " step " << i;
      EXPECT_EQ(buffer, step.bytes) << name << " step " << i;
      // Starts at -1 so a tell that writes nothing fails the comparison.
      int32_t position = -1;
      EXPECT_EQ(file->tell(&position), K_RES_OK);
      EXPECT_EQ(position, step.position) << name << " step " << i;
    }
    KResource::closeFile(file);
  }
  TempFolder folder_;
};

const std::string z2(2, '\0');

// Zip fills positions outside the entry with zeros: seeking to -2 and reading 4 gives two zeros
// then "01". A read that touches the entry is K_RES_OK; one lying wholly past the end is
// K_RES_ERR_IO. Tell moves by the full length either way (7 + 5 = 12).
TEST_F(StreamTest, ZipReadsOutsideTheEntryAsZeros) {
  run("zip.txt", {
                     {0, 0, 4, K_RES_OK, "0123", 4},
                     {1, 2, 2, K_RES_OK, "67", 8},
                     {0, -2, 4, K_RES_OK, z2 + "01", 2},
                     {2, -3, 5, K_RES_OK, "789" + z2, 12},
                     {2, 0, 1, K_RES_ERR_IO, std::string(1, '\0'), 11},
                     {2, 5, 2, K_RES_ERR_IO, z2, 17},
                     {2, 0, 0, K_RES_OK, "", 10},
                 });
}

// Tar also gives zeros before the start, even wholly before it (-20 + 4 = -16), but past the end
// it writes nothing, leaving 'x', and fails once any byte is missing. A one-byte read starting
// exactly at the end succeeds.
TEST_F(StreamTest, TarDeliversOnlyTheEntrysBytes) {
  run("tar.txt", {
                     {0, 0, 4, K_RES_OK, "0123", 4},
                     {1, 2, 2, K_RES_OK, "67", 8},
                     {0, -2, 4, K_RES_OK, z2 + "01", 2},
                     {2, -3, 5, K_RES_ERR_IO, "789xx", 12},
                     {2, 0, 1, K_RES_OK, "x", 11},  // exactly at the end: no error
                     {2, 5, 2, K_RES_ERR_IO, "xx", 17},
                     {0, -20, 4, K_RES_OK, std::string(4, '\0'), -16},
                 });
}

// A disk read stops at the end: 8 + 4 returns "89", fails, and tell stays at 10 rather than 12.
TEST_F(StreamTest, DiskFilesFollowTheCLibrary) {
  run("loose.txt", {
                       {0, 0, 4, K_RES_OK, "0123", 4},
                       {1, 2, 2, K_RES_OK, "67", 8},
                       {2, -3, 3, K_RES_OK, "789", 10},
                       {0, 8, 4, K_RES_ERR_IO, "89xx", 10},
                       {0, 3, 0, K_RES_OK, "", 3},
                   });
  // Opened outside run, which requires every seek to succeed, to check that seeking before the
  // start fails.
  KResourceFile *file = nullptr;
  ASSERT_EQ(KResource::openFile(file, (folder_.path() + "/data/loose.txt").c_str()), K_RES_OK);
  EXPECT_EQ(file->seek(0, -1), K_RES_ERR_IO);
  KResource::closeFile(file);
}

// Reading after removeAllArchives still returns all ten bytes, so an open tar stream does not rely
// on the list of mounted archives.
TEST_F(StreamTest, TarStreamsKeepTheirArchiveFileOpen) {
  KResourceFile *file = nullptr;
  ASSERT_EQ(KResource::openFile(file, (folder_.path() + "/data/tar.txt").c_str()), K_RES_OK);
  KResource::removeAllArchives();
  char buffer[10];
  EXPECT_EQ(file->read(buffer, 10), K_RES_OK);
  EXPECT_EQ(std::string(buffer, 10), kContent);
  KResource::closeFile(file);
}

}  // namespace
}  // namespace files_test
