// Tests of KSystem::openDocument with a stand-in xdg-open found through PATH.
#include <gtest/gtest.h>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "engine/system/system.h"
#include "scratch.h"

namespace {

// Child processes of this process, zombies included.
int countChildren() {
  // Counts every numeric entry under /proc whose stat names this process as parent, so zombies
  // count until they are reaped; if /proc cannot be opened it returns -1, which never equals the 0
  // the tests wait for.
  int count = 0;
  DIR *proc = opendir("/proc");
  if (!proc) return -1;
  while (const struct dirent *entry = readdir(proc)) {
    if (entry->d_name[0] < '0' || entry->d_name[0] > '9') continue;
    std::string stat = readText(std::string("/proc/") + entry->d_name + "/stat");
    size_t close = stat.rfind(')');  // the command name may hold spaces
    if (close == std::string::npos) continue;
    char state = 0;
    int parent = 0;
    // After the closing parenthesis come the one-letter state and then the parent's id, the two
    // fields this reads; a line where either fails to parse is skipped.
    if (sscanf(stat.c_str() + close + 1, " %c %d", &state, &parent) == 2 && parent == getpid()) {
      count++;
    }
  }
  closedir(proc);
  return count;
}

// Polls up to 500 times with 10 ms sleeps, about five seconds, then checks once more so that a
// condition turning true during the last sleep still counts.
template <typename Condition>
bool waitFor(Condition condition) {
  for (int i = 0; i < 500; i++) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return condition();
}

class OpenDocumentTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(scratch.path().empty());
    ASSERT_EQ(mkdir((scratch / "bin").c_str(), 0755), 0);
    // Writes its argument count and arguments, one a line, where OPENED says.
    std::string script = scratch / "bin/xdg-open";
    // The script writes to a ".part" file and renames it, so the file the test polls for only
    // appears once complete; its first line is the argument count, so a split argument shows as a
    // number above 1.
    writeText(script, "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"$OPENED.part\"\nmv \"$OPENED.part\" \"$OPENED\"\n");
    ASSERT_EQ(chmod(script.c_str(), 0755), 0);
    // Yields "<scratch>/bin:/usr/bin:/bin": the scratch script is found first, and the system
    // folders keep the shell's printf and mv reachable.
    env.set("PATH", (scratch / "bin:/usr/bin:/bin").c_str());
    env.set("OPENED", (scratch / "opened.txt").c_str());
  }
  ScratchFolder scratch;
  EnvironmentOverride env;
};

}  // namespace

TEST_F(OpenDocumentTest, ArgumentReachesTheHandlerUntouchedAndTheChildIsReaped) {
  // Spaces, a semicolon, $, backticks and quotes: the expected "1" and the unchanged text prove it
  // arrived as one argument with no shell interpretation.
  const char *document = "/tmp/My Bonus; rm -rf $HOME `id` \"x\".pdf";
  KSystem::openDocument(document);
  ASSERT_TRUE(waitFor([&] { return KSystem::fileExists((scratch / "opened.txt").c_str()); }));
  EXPECT_EQ(readText(scratch / "opened.txt"), std::string("1\n") + document + "\n");
  EXPECT_TRUE(waitFor([] { return countChildren() == 0; })) << "xdg-open was not reaped";
}

TEST_F(OpenDocumentTest, LeadingDashIsNotAnOption) {
  KSystem::openDocument("-manual");
  ASSERT_TRUE(waitFor([&] { return KSystem::fileExists((scratch / "opened.txt").c_str()); }));
  // The handler gets "./-manual", one argument, so the name cannot be taken as an option.
  EXPECT_EQ(readText(scratch / "opened.txt"), "1\n./-manual\n");
}

TEST_F(OpenDocumentTest, MissingHandlerIsLogged) {
  // A folder that does not exist, so xdg-open cannot be found and openDocument must log instead.
  env.set("PATH", (scratch / "nowhere").c_str());
  KSystem::clearMemoryLog();
  KSystem::openDocument("https://example.org/survey");
  EXPECT_NE(KSystem::getMemoryLog().find("System: cannot start xdg-open for https://example.org/survey"),
            std::string::npos);
  KSystem::openDocument("");
  KSystem::openDocument(nullptr);
  // The empty and null documents, like the failed start, must leave no child behind.
  EXPECT_TRUE(waitFor([] { return countChildren() == 0; }));
}
