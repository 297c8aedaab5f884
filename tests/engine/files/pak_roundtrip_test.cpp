// lumenfall-pak: packs a fixture folder both ways; the engine reads every file back intact.
#include <algorithm>
#include <filesystem>

#include "engine/files/files_test_support.h"
#include "engine/files/resource.h"
#include "engine/system/system.h"

namespace files_test {
namespace {

// Both paths are built from macros defined at build time.
const std::string kTool = LUMENFALL_BINARY_DIR "/tools/pak/lumenfall-pak";
const std::string kSource = LUMENFALL_FIXTURES "/files/pak_source";

class PakTest : public ResourceTest {
 protected:
  void SetUp() override {
    ResourceTest::SetUp();
    // Names are asked relative to an empty game folder, so only the archive can answer.
    KSystem::setDataPath(folder_.path().c_str());
  }
  // Checks that every folder and file of the fixture's data/ tree comes back from the
  // mounted archive exactly.
  void expectWholeTree() {
    int files = 0;
    // Each item's name becomes "data/" plus its path relative to the fixture's data folder,
    // matching the names stored in the archive.
    for (const auto &item : std::filesystem::recursive_directory_iterator(kSource + "/data")) {
      std::string name =
          "data/" + std::filesystem::relative(item.path(), kSource + "/data").string();
      KResourceStat stat;
      if (item.is_directory()) {
        // Folders are asked for with a trailing slash and must be reported as archive folders.
        ASSERT_TRUE(KResource::stat((name + "/").c_str(), &stat)) << name;
        EXPECT_TRUE(stat.isFolder && stat.inArchive) << name;
        continue;
      }
      ASSERT_TRUE(KResource::stat(name.c_str(), &stat)) << name;
      EXPECT_TRUE(stat.inArchive) << name;
      EXPECT_EQ(stat.size, item.file_size()) << name;
      // The content must match the fixture file byte for byte, not just in size.
      EXPECT_TRUE(loadThroughManager(name) == readFile(item.path().string())) << name;
      files++;
    }
    // Only files are counted, so adding or removing a fixture file requires changing this number.
    EXPECT_EQ(files, 6);
  }
  TempFolder folder_;
};

TEST_F(PakTest, ZipAndTarCarryEveryFileIntact) {
  for (bool tar : {false, true}) {
    // Unmounting at the start of each round means the tar round reads only the tar.
    KResource::removeAllArchives();
    std::string out = folder_.path() + (tar ? "/data.tar" : "/data.pak");
    std::vector<std::string> arguments = {kTool, kSource, out};
    if (tar) arguments.push_back("--tar");
    // Without --tar the tool writes a zip.
    ASSERT_EQ(runProgram(arguments), 0) << (tar ? "tar" : "zip");
    ASSERT_EQ(KResource::addArchive(out.c_str()), K_RES_OK);
    SCOPED_TRACE(tar ? "tar" : "zip");
    expectWholeTree();
  }
}

TEST_F(PakTest, ZipUsesThePasswordSetting) {
  std::string passwordFile = folder_.write("password.txt", "PackedWithThisOne\n");
  std::string out = folder_.path() + "/data.pak";
  // The password file ends in a newline, and the archive is still read with the password minus the
  // newline.
  ASSERT_EQ(runProgram({kTool, "--pak-password-file", passwordFile, kSource, out}), 0);
  ASSERT_EQ(KResource::addArchive(out.c_str()), K_RES_OK);
  // With the built-in password the archive still mounts, but its entries cannot be read.
  EXPECT_EQ(loadThroughManager("data/game.cfg"), "<missing>");  // built-in password
  KResource::removeAllArchives();
  KResource::setArchivePassword("PackedWithThisOne");
  ASSERT_EQ(KResource::addArchive(out.c_str()), K_RES_OK);
  expectWholeTree();
}

TEST_F(PakTest, UnusableArgumentsExitWithTwo) {
  const std::string out = folder_.path() + "/out.pak";
  // Each set must exit with 2 and print exactly one error line that starts with the tool's name.
  // No set may leave the output file behind.
  const std::vector<std::vector<std::string>> cases = {
      {kTool},
      {kTool, kSource},
      {kTool, kSource, out, "extra"},
      {kTool, kSource, out, "--zip"},
      {kTool, kSource, out, "--pak-password-file"},
      {kTool, kSource, out, "--pak-password-file", folder_.path() + "/absent"},
      {kTool, folder_.path(), out},  // no data/ folder
  };
  for (const auto &arguments : cases) {
    std::string errors;
    EXPECT_EQ(runProgram(arguments, &errors), 2) << arguments.size();
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
    EXPECT_EQ(errors.rfind("lumenfall-pak: ", 0), 0u) << errors;
  }
  EXPECT_FALSE(std::filesystem::exists(out));
}

}  // namespace
}  // namespace files_test
