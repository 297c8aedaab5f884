// The manager: mounting, search order, path rules, tracing and the password setting.
#include <cctype>
#include <cstdlib>

#include "engine/files/files_test_support.h"
#include "engine/files/resource.h"
#include "engine/system/system.h"

namespace files_test {
namespace {

std::string upper(std::string text) {
  // The cast to unsigned char keeps toupper defined for bytes above 127.
  for (char &c : text) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
  return text;
}

std::string backslashes(std::string text) {
  // Every '/' becomes '\\', to test Windows-style spellings.
  for (char &c : text) c = c == '/' ? '\\' : c;
  return text;
}

class ManagerTest : public ResourceTest {
 protected:
  void SetUp() override {
    ResourceTest::SetUp();
    // shared.txt ends up in three places: on disk, in the zip and in the tar. The zip entries are
    // enciphered with the current password, which SetUp reset to the built-in one. The "data/"
    // entry is not enciphered.
    KSystem::setDataPath(game_.path().c_str());
    game_.write("data/loose.txt", "from disk");
    game_.write("data/shared.txt", "disk copy");
    writeZip(game_.path() + "/first.pak",
             {{"data/", ""},
              {"data/shared.txt", "zip copy", KResource::getArchivePassword()},
              {"data/Scripts/Main.script", "main", KResource::getArchivePassword()}});
    // second.pak is a tar despite its extension, which is what makes the mount fall back to tar.
    writeFile(game_.path() + "/second.pak", tarFile("data/shared.txt", "tar copy") +
                                                tarFile("data/only_tar.txt", "tar only") +
                                                tarEnd());
  }
  // The mount order matters: first.pak is searched before second.pak.
  void mountBoth() {
    ASSERT_EQ(KResource::addArchive((game_.path() + "/first.pak").c_str()), K_RES_OK);
    ASSERT_EQ(KResource::addArchive((game_.path() + "/second.pak").c_str()), K_RES_OK);
  }
  TempFolder game_;
};

TEST_F(ManagerTest, MountLogsEachArchiveAndFallsBackToTar) {
  mountBoth();
  EXPECT_EQ(KResource::getArchiveCount(), 2);
  std::string log = KSystem::getMemoryLog();
  // The three zip entries include the "data/" folder entry.
  EXPECT_NE(log.find("Resource: added archive '" + game_.path() + "/first.pak' with 3 entries"),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("Resource: added archive '" + game_.path() + "/second.pak' with 2 entries"),
            std::string::npos)
      << log;
  // The password text must not appear anywhere in the log.
  EXPECT_EQ(log.find(KResource::getArchivePassword()), std::string::npos);  // never logged
}

TEST_F(ManagerTest, MissingArchiveIsReported) {
  // Both a missing file and an existing folder must fail with the same error and log line. Disk
  // reads must keep working afterwards.
  for (std::string path : {game_.path() + "/nothing.pak", game_.path() + "/data"}) {
    KSystem::clearMemoryLog();
    EXPECT_EQ(KResource::addArchive(path.c_str()), K_RES_ERR_ARCHIVE) << path;
    EXPECT_NE(KSystem::getMemoryLog().find("Resource: missing archive '" + path + "'"),
              std::string::npos)
        << KSystem::getMemoryLog();
  }
  EXPECT_EQ(KResource::getArchiveCount(), 0);
  EXPECT_EQ(loadThroughManager(game_.path() + "/data/loose.txt"), "from disk");
}

TEST_F(ManagerTest, PathSpellingsReachTheRightSource) {
  mountBoth();
  const std::string root = game_.path();
  struct Case {
    std::string path;
    std::string expected;
  } cases[] = {
      {root + "/data/shared.txt", "zip copy"},  // first mounted wins
      {backslashes(upper(root)) + "\\DATA\\SHARED.TXT", "zip copy"},
      {root + "/data/scripts/main.script", "main"},
      {root + "/data/only_tar.txt", "tar only"},
      {root + ":data/only_tar.txt", "tar only"},
      {"data/only_tar.txt", "tar only"},  // not under the data path: offered unchanged
      {"data\\Only_Tar.txt", "tar only"},
      {root + "/data/loose.txt", "from disk"},  // no archive has it
      {backslashes(root + "/data/loose.txt"), "from disk"},
      {root + "/data/LOOSE.TXT", "from disk"},
      {root + "/data/absent.txt", "<missing>"},
  };
  // Lookups ignore case and accept backslashes, and a colon after the root also works. Names
  // outside the data path are passed unchanged. The first mounted archive answers before later
  // archives and before the disk.
  for (const Case &c : cases) EXPECT_EQ(loadThroughManager(c.path), c.expected) << c.path;
}

TEST_F(ManagerTest, StatTellsWhereTheAnswerCameFrom) {
  mountBoth();
  KResourceStat stat;
  ASSERT_TRUE(KResource::stat((game_.path() + "/data/shared.txt").c_str(), &stat));
  EXPECT_TRUE(stat.inArchive);
  // "zip copy" is 8 bytes and "from disk" is 9, so the size also shows which copy answered.
  EXPECT_EQ(stat.size, 8u);
  ASSERT_TRUE(KResource::stat((game_.path() + "/data/Loose.txt").c_str(), &stat));
  EXPECT_FALSE(stat.inArchive);
  EXPECT_EQ(stat.size, 9u);
  // The trailing slash finds the zip's "data/" folder entry.
  ASSERT_TRUE(KResource::stat((game_.path() + "/data/").c_str(), &stat));
  EXPECT_TRUE(stat.isFolder);
  EXPECT_TRUE(stat.inArchive);
  EXPECT_FALSE(KResource::stat((game_.path() + "/data/absent.txt").c_str(), &stat));
}

TEST_F(ManagerTest, TracingNamesTheSourceOfEachOpen) {
  mountBoth();
  KResource::setTracing(true);
  KSystem::clearMemoryLog();
  std::string inArchive = game_.path() + "/data/shared.txt";
  std::string onDisk = game_.path() + "/data/loose.txt";
  std::string absent = game_.path() + "/data/absent.txt";
  loadThroughManager(inArchive);
  KResourceFile *file = nullptr;
  // The second openFile releases the stream from the first. On failure it leaves file null, so
  // nothing is left open.
  EXPECT_EQ(KResource::openFile(file, onDisk.c_str()), K_RES_OK);
  EXPECT_EQ(KResource::openFile(file, absent.c_str()), K_RES_ERR_OPEN);
  EXPECT_EQ(file, nullptr);
  KResourceStat stat;
  KResource::stat(absent.c_str(), &stat);
  std::string log = KSystem::getMemoryLog();
  EXPECT_NE(log.find("Resource: opened '" + inArchive + "' (archive)"), std::string::npos) << log;
  EXPECT_NE(log.find("Resource: opened '" + onDisk + "' (filesystem)"), std::string::npos) << log;
  EXPECT_NE(log.find("Resource: failed to open '" + absent + "'"), std::string::npos) << log;
  // The search restarts after the first "failed to open", so a second match could only come from
  // the failing stat call.
  EXPECT_EQ(log.find("failed to open", log.find("failed to open") + 1), std::string::npos)
      << "stat must not log";
}

// A stream that records its own destruction.
class WatchedFile : public KResourceFile {
 public:
  explicit WatchedFile(bool *destroyed) : destroyed_(destroyed) {}
  // The flag pointer must outlive the stream. The stub methods just return success.
  ~WatchedFile() override { *destroyed_ = true; }
  int32_t seek(int32_t, int32_t) override { return K_RES_OK; }
  int32_t tell(int32_t *) override { return K_RES_OK; }
  int32_t read(void *, int32_t) override { return K_RES_OK; }

 private:
  bool *destroyed_;
};

TEST_F(ManagerTest, OpenFileReleasesTheOldStreamFirst) {
  for (const char *name : {"/data/loose.txt", "/data/absent.txt"}) {
    bool destroyed = false;
    KResourceFile *file = new WatchedFile(&destroyed);
    // For both a present and an absent file, the stream held before must be destroyed. Success
    // must coincide with a non-null file.
    int32_t status = KResource::openFile(file, (game_.path() + name).c_str());
    EXPECT_TRUE(destroyed) << name;
    EXPECT_EQ(status == K_RES_OK, file != nullptr) << name;
    // closeFile must also accept the null left by a failed open, and it sets the pointer to null.
    KResource::closeFile(file);
    EXPECT_EQ(file, nullptr);
  }
}

TEST_F(ManagerTest, EmptyFilesLoadAsOneZeroByte) {
  game_.write("data/empty.txt", "");
  writeZip(game_.path() + "/empty.pak",
           {{"data/empty_zip.txt", "", KResource::getArchivePassword()}});
  writeFile(game_.path() + "/empty.tar", tarFile("data/empty_tar.txt", "") + tarEnd());
  ASSERT_EQ(KResource::addArchive((game_.path() + "/empty.pak").c_str()), K_RES_OK);
  ASSERT_EQ(KResource::addArchive((game_.path() + "/empty.tar").c_str()), K_RES_OK);
  for (const char *name : {"data/empty.txt", "data/empty_zip.txt", "data/empty_tar.txt"}) {
    char *buffer = nullptr;
    // size starts at 99, which shows that the load overwrites it.
    uint32_t size = 99;
    // Disk, zip and tar each give success, size 0 and a buffer holding a single zero byte.
    ASSERT_TRUE(KResource::loadFile((game_.path() + "/" + name).c_str(), &buffer, &size)) << name;
    EXPECT_EQ(size, 0u) << name;
    EXPECT_EQ(buffer[0], 0) << name;
    delete[] buffer;
  }
}

TEST_F(ManagerTest, RemovingArchivesGoesBackToTheDisk) {
  mountBoth();
  KResource::removeAllArchives();
  EXPECT_EQ(KResource::getArchiveCount(), 0);
  // With no archives mounted, the disk's copy answers.
  EXPECT_EQ(loadThroughManager(game_.path() + "/data/shared.txt"), "disk copy");
}

TEST_F(ManagerTest, DiskLookupPrefersTheExactSpelling) {
  // Both spellings can exist only on a case-sensitive filesystem. The exact spelling is then
  // chosen over a case-insensitive match.
  game_.write("data/Pictures/Tile.PNG", "upper");
  game_.write("data/pictures/tile.png", "lower");
  game_.write("data/Mixed/Only.txt", "only");
  EXPECT_EQ(loadThroughManager(game_.path() + "/data/Pictures/Tile.PNG"), "upper");
  EXPECT_EQ(loadThroughManager(game_.path() + "/data/pictures/tile.png"), "lower");
  // With no exact match, a case-insensitive lookup through each folder still finds Mixed/Only.txt.
  EXPECT_EQ(loadThroughManager(game_.path() + "/DATA/mixed/ONLY.TXT"), "only");
  KResourceFile *file = nullptr;
  EXPECT_EQ(KResource::openFile(file, (game_.path() + "/data/mixed").c_str()), K_RES_ERR_OPEN)
      << "a folder is no file";
}

TEST_F(ResourceTest, PasswordSettingOrder) {
  std::string builtIn = KResource::getArchivePassword();
  // The built-in password is 60 alphanumeric characters.
  EXPECT_EQ(builtIn.size(), 60u);
  for (char c : builtIn) EXPECT_TRUE(isalnum(static_cast<unsigned char>(c))) << builtIn;

  // The environment variable overrides the built-in password, and an explicit setting overrides
  // the environment.
  setenv("LUMENFALL_PAK_PASSWORD", "fromEnvironment", 1);
  EXPECT_STREQ(KResource::getArchivePassword(), "fromEnvironment");
  KResource::setArchivePassword("explicit");
  EXPECT_STREQ(KResource::getArchivePassword(), "explicit");

  TempFolder folder;
  std::string file = folder.write("password.txt", "fromFile\r\nsecond line\n");
  // Only the file's first line is used, with its "\r\n" stripped.
  EXPECT_TRUE(KResource::setArchivePasswordFromFile(file.c_str()));
  EXPECT_STREQ(KResource::getArchivePassword(), "fromFile");
  // A file with an empty first line, or one that is missing, returns false and keeps the previous
  // password.
  EXPECT_FALSE(KResource::setArchivePasswordFromFile(folder.write("empty.txt", "\n").c_str()));
  EXPECT_FALSE(KResource::setArchivePasswordFromFile((folder.path() + "/absent").c_str()));
  EXPECT_STREQ(KResource::getArchivePassword(), "fromFile");
  EXPECT_EQ(KSystem::getMemoryLog().find("fromFile"), std::string::npos);

  // Clearing the setting and the variable brings back the built-in password.
  KResource::setArchivePassword(nullptr);
  unsetenv("LUMENFALL_PAK_PASSWORD");
  EXPECT_EQ(KResource::getArchivePassword(), builtIn);
}

}  // namespace
}  // namespace files_test
