// Tests of writeFileAtomically: the old file survives every failure, no temporary is left.
#include "engine/system/atomic_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "scratch.h"

namespace {

// Each test starts from a fresh scratch folder holding options.cfg with "old contents", so every
// failure case can check that exact text survived.
class AtomicFileTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(scratch.path().empty());
    target = scratch / "options.cfg";
    writeText(target, "old contents");
  }
  // Passes the string's bytes and length, so an empty string writes a zero-byte file rather than
  // failing.
  bool write(const std::string &path, const std::string &data) {
    return writeFileAtomically(path.c_str(), data.data(), data.size());
  }
  ScratchFolder scratch;
  std::string target;
};

}  // namespace

TEST_F(AtomicFileTest, ReplacesTheFile) {
  EXPECT_TRUE(write(target, "new contents"));
  EXPECT_EQ(readText(target), "new contents");
  EXPECT_TRUE(write(target, ""));
  EXPECT_EQ(readText(target), "");
  // Only the target is left; any temporary file the writer made would show up here as a second
  // entry.
  EXPECT_EQ(folderEntries(scratch.path()), std::vector<std::string>{"options.cfg"});
}

TEST_F(AtomicFileTest, BadPathsFailWithoutLeftovers) {
  ASSERT_EQ(mkdir((scratch / "folder").c_str(), 0755), 0);
  EXPECT_FALSE(write(scratch / "missing/options.cfg", "x"));
  EXPECT_FALSE(write(scratch / "folder", "x"));  // a folder is never replaced by a file
  EXPECT_FALSE(write(target + "/below-a-file", "x"));
  // An empty path and a null path must both be refused without touching anything.
  EXPECT_FALSE(write("", "x"));
  EXPECT_FALSE(writeFileAtomically(nullptr, "x", 1));
  EXPECT_EQ(readText(target), "old contents");
  EXPECT_EQ(folderEntries(scratch.path()), (std::vector<std::string>{"folder", "options.cfg"}));
}

// A full disk, simulated by a file-size limit below the size of the new contents.
TEST_F(AtomicFileTest, FullDiskKeepsTheOldFile) {
  struct rlimit saved {};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  // Going past RLIMIT_FSIZE normally raises SIGXFSZ, which ends the process; ignoring it makes the
  // oversized write fail with an error instead.
  sighandler_t oldHandler = signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = saved;
  small.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  // 100000 bytes is well past the 4096-byte limit, so the write must fail partway.
  bool written = write(target, std::string(100000, 'n'));
  // The limit and handler are restored before any expectation, so a failed check cannot leave
  // later tests under the 4096-byte cap.
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, oldHandler);

  EXPECT_FALSE(written);
  EXPECT_EQ(readText(target), "old contents");
  EXPECT_EQ(folderEntries(scratch.path()), std::vector<std::string>{"options.cfg"});
}

TEST_F(AtomicFileTest, ReadOnlyFolderKeepsTheOldFile) {
  ASSERT_EQ(chmod(scratch.path().c_str(), 0555), 0);
  // The root user passes this check even on a 0555 folder, and the write would then succeed, so
  // the test is skipped instead.
  bool ignoresPermissions = access(scratch.path().c_str(), W_OK) == 0;  // root
  bool written = ignoresPermissions ? false : write(target, "new");
  // Write permission is given back before skipping or checking, so the scratch folder stays
  // writable for its cleanup.
  chmod(scratch.path().c_str(), 0755);
  if (ignoresPermissions) GTEST_SKIP() << "folder permissions do not apply to this user";
  EXPECT_FALSE(written);
  EXPECT_EQ(readText(target), "old contents");
}
