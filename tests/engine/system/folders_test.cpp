// Tests of the user folders, folder listing and the file operations of KSystem.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <map>
#include <string>
#include <vector>

#include "engine/system/system.h"
#include "scratch.h"

namespace {

// True only when the path exists and is a directory.
bool isFolder(const std::string &path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Every folder variable points into the scratch folder; the data path too.
class FoldersTest : public testing::Test {
 protected:
  // The data path and HOME point into the scratch folder and the XDG variables are cleared, so
  // every default and fallback result lands somewhere the test can predict.
  void SetUp() override {
    ASSERT_FALSE(scratch.path().empty());
    savedDataPath = KSystem::getDataPath();
    KSystem::setDataPath((scratch / "game").c_str());
    env.set("HOME", (scratch / "home").c_str());
    env.set("XDG_DATA_HOME", nullptr);
    env.set("XDG_CONFIG_HOME", nullptr);
    env.set("XDG_DOCUMENTS_DIR", nullptr);
  }
  // Puts the process-wide data path back for later tests.
  void TearDown() override { KSystem::setDataPath(savedDataPath.c_str()); }

  ScratchFolder scratch;
  EnvironmentOverride env;
  std::string savedDataPath;
};

}  // namespace

TEST_F(FoldersTest, AppDataFolderIsCreatedWhereXdgSays) {
  struct Case {
    const char *xdgDataHome;  // relative to the scratch folder; null leaves it unset
    const char *expected;
  };
  const Case cases[] = {
      {"xdg/data", "xdg/data"},
      {"trailing/", "trailing"},
      {nullptr, "home/.local/share"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.expected);
    if (c.xdgDataHome) env.set("XDG_DATA_HOME", (scratch / c.xdgDataHome).c_str());
    else env.set("XDG_DATA_HOME", nullptr);
    EXPECT_EQ(std::string(KSystem::getAppDataFolder()), scratch / c.expected);
    // The folder must be created on disk, not only named.
    EXPECT_TRUE(isFolder(scratch / c.expected));
  }
  // A relative XDG_DATA_HOME is ignored in favour of the HOME default.
  env.set("XDG_DATA_HOME", "relative/ignored");
  EXPECT_EQ(std::string(KSystem::getAppDataFolder()), scratch / "home/.local/share");
}

TEST_F(FoldersTest, UnusableFolderFallsBackToDataPath) {
  writeText(scratch / "plain-file", "x");
  // A 260-character folder name makes the path too long to use.
  const std::string tooLong = scratch / std::string(260, 'l');
  // plain-file/data cannot be created because its parent is a regular file.
  const std::string unusable[] = {scratch / "plain-file/data", tooLong};
  for (const std::string &folder : unusable) {
    env.set("XDG_DATA_HOME", folder.c_str());
    // The fallback is the data path with a trailing slash.
    EXPECT_EQ(std::string(KSystem::getAppDataFolder()), scratch / "game/");
  }
  env.set("XDG_DOCUMENTS_DIR", (scratch / "plain-file/docs").c_str());
  EXPECT_EQ(std::string(KSystem::getDocumentsFolder()), scratch / "game/");
}

TEST_F(FoldersTest, DocumentsFolderFromEnvironmentUserDirsOrDefault) {
  // With nothing configured, HOME/Documents is answered and created.
  EXPECT_EQ(std::string(KSystem::getDocumentsFolder()), scratch / "home/Documents");
  EXPECT_TRUE(isFolder(scratch / "home/Documents"));

  // user-dirs.dirs in the default configuration folder, with $HOME expanded.
  ASSERT_TRUE(KSystem::createFolder((scratch / "home/.config").c_str()));
  // The comment line and other keys must be skipped, $HOME expanded and the escaped quotes
  // unescaped in the answer.
  writeText(scratch / "home/.config/user-dirs.dirs",
            "# written by xdg-user-dirs-update\n"
            "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
            "XDG_DOCUMENTS_DIR=\"$HOME/My \\\"Papers\\\"\"\n");
  EXPECT_EQ(std::string(KSystem::getDocumentsFolder()), scratch / "home/My \"Papers\"");

  // An XDG_CONFIG_HOME elsewhere, holding an absolute path.
  ASSERT_TRUE(KSystem::createFolder((scratch / "config").c_str()));
  writeText(scratch / "config/user-dirs.dirs",
            "XDG_DOCUMENTS_DIR=\"" + (scratch / "absolute-docs") + "\"\n");
  // Setting XDG_CONFIG_HOME moves where user-dirs.dirs is read, so the file under home/.config no
  // longer applies.
  env.set("XDG_CONFIG_HOME", (scratch / "config").c_str());
  EXPECT_EQ(std::string(KSystem::getDocumentsFolder()), scratch / "absolute-docs");

  // The environment variable wins over the file.
  env.set("XDG_DOCUMENTS_DIR", (scratch / "from-env").c_str());
  EXPECT_EQ(std::string(KSystem::getDocumentsFolder()), scratch / "from-env");
  EXPECT_TRUE(isFolder(scratch / "from-env"));
}

namespace {

// order keeps names in callback order, isFolder the flag reported for each, and stopAfter the
// count at which record asks the listing to stop.
struct Listing {
  std::vector<std::string> order;
  std::map<std::string, bool> isFolder;
  size_t stopAfter = 1000;
};

bool record(const char *name, bool folder, void *userData) {
  Listing *listing = static_cast<Listing *>(userData);
  listing->order.push_back(name);
  listing->isFolder[name] = folder;
  // Returns false once stopAfter names are recorded, which must end the listing; stopAfter 3 gives
  // exactly 3 names.
  return listing->order.size() < listing->stopAfter;
}

}  // namespace

TEST_F(FoldersTest, ListFolderReportsEveryEntryWithDotsAsFolders) {
  ASSERT_TRUE(KSystem::createFolder((scratch / "list").c_str()));
  ASSERT_TRUE(KSystem::createFolder((scratch / "list/sub").c_str()));
  writeText(scratch / "list/a.txt", "a");
  // The link to "sub" must be reported as a folder, so listing judges links by their target.
  ASSERT_EQ(symlink("sub", (scratch / "list/link").c_str()), 0);

  Listing listing;
  KSystem::listFolder(&listing, record, (scratch / "list").c_str());
  ASSERT_EQ(listing.order.size(), 5u);
  // Only "." and ".." have a fixed place; the rest are compared through the map, so their order is
  // free.
  EXPECT_EQ(listing.order[0], ".");
  EXPECT_EQ(listing.order[1], "..");
  std::map<std::string, bool> expected = {
      {".", true}, {"..", true}, {"sub", true}, {"a.txt", false}, {"link", true}};
  EXPECT_EQ(listing.isFolder, expected);
}

TEST_F(FoldersTest, ListFolderStopsOrDoesNothing) {
  ASSERT_TRUE(KSystem::createFolder((scratch / "list").c_str()));
  writeText(scratch / "list/a.txt", "a");
  writeText(scratch / "list/b.txt", "b");
  Listing stopping;
  stopping.stopAfter = 3;
  KSystem::listFolder(&stopping, record, (scratch / "list").c_str());
  EXPECT_EQ(stopping.order.size(), 3u);

  Listing none;
  KSystem::listFolder(&none, record, (scratch / "missing").c_str());
  // A null path or a null callback reports nothing and must not crash.
  KSystem::listFolder(&none, record, nullptr);
  KSystem::listFolder(&none, nullptr, (scratch / "list").c_str());
  EXPECT_TRUE(none.order.empty());
}

TEST_F(FoldersTest, CreateFolderExistsAndDelete) {
  std::string folder = scratch / "made";
  EXPECT_FALSE(KSystem::fileExists(folder.c_str()));
  EXPECT_TRUE(KSystem::createFolder(folder.c_str()));
  // Creating an existing folder fails, and a missing parent is not created along the way.
  EXPECT_FALSE(KSystem::createFolder(folder.c_str()));  // already there
  EXPECT_FALSE(KSystem::createFolder((scratch / "no/parent").c_str()));
  EXPECT_TRUE(KSystem::fileExists(folder.c_str()));

  std::string file = folder + "/f.txt";
  writeText(file, "x");
  EXPECT_TRUE(KSystem::fileExists(file.c_str()));
  EXPECT_TRUE(KSystem::deleteFile(file.c_str()));
  EXPECT_FALSE(KSystem::fileExists(file.c_str()));
  // A second delete of the same file fails.
  EXPECT_FALSE(KSystem::deleteFile(file.c_str()));
}

TEST_F(FoldersTest, CopyFileReplacesWholeOrNotAtAll) {
  std::string big(200000, '\0');
  // The bytes vary with position and include zeros, so a copy stopping at a zero byte or at a
  // buffer boundary would differ.
  for (size_t i = 0; i < big.size(); i++) big[i] = static_cast<char>(i * 7 + i / 251);
  writeText(scratch / "source.bin", big);
  writeText(scratch / "target.bin", "old");

  EXPECT_TRUE(KSystem::copyFile((scratch / "source.bin").c_str(), (scratch / "target.bin").c_str()));
  EXPECT_EQ(readText(scratch / "target.bin"), big);

  writeText(scratch / "target.bin", "old");
  ASSERT_TRUE(KSystem::createFolder((scratch / "folder").c_str()));
  const std::string badSources[] = {scratch / "missing.bin", scratch / "folder"};
  for (const std::string &source : badSources) {
    EXPECT_FALSE(KSystem::copyFile(source.c_str(), (scratch / "target.bin").c_str()));
    // A failed copy leaves the old destination contents in place.
    EXPECT_EQ(readText(scratch / "target.bin"), "old");
  }
  // A destination whose folder is missing fails.
  EXPECT_FALSE(KSystem::copyFile((scratch / "source.bin").c_str(), (scratch / "none/t.bin").c_str()));
  // A destination that is a folder is not replaced, and no temporary file is left behind.
  EXPECT_FALSE(KSystem::copyFile((scratch / "source.bin").c_str(), (scratch / "folder").c_str()));
  EXPECT_TRUE(isFolder(scratch / "folder"));
  // Exactly these three entries remain, so no temporary file survived any failed copy.
  std::vector<std::string> left = {"folder", "source.bin", "target.bin"};
  EXPECT_EQ(folderEntries(scratch.path()), left);
}
