// The single-instance lock: a second process sees the first one's lock.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "engine/window/window.h"

namespace {

TEST(SingleInstance, SecondProcessSeesTheFirst) {
  char folder[] = "/tmp/lumenfall-instance-XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  // The first call in this process takes the lock and reports no other instance; it also sets the
  // class name and leaves a file with that name in the folder, which the next two lines check.
  EXPECT_FALSE(KWindow::isAlreadyRunning("Lumenfall", folder));
  EXPECT_STREQ(KWindow::getClassName(), "__vandu_wclass_Lumenfall__");
  EXPECT_EQ(access((std::string(folder) + "/__vandu_wclass_Lumenfall__").c_str(), F_OK), 0);

  // The child is a separate process. It must see the parent's lock for the same game name but not
  // for another name, and its exit code reports both checks: 0 only when both hold.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    bool other = KWindow::isAlreadyRunning("Lumenfall", folder);
    bool otherGame = KWindow::isAlreadyRunning("Another", folder);
    _exit(other && !otherGame ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  // A name with separators stays one file inside the folder.
  EXPECT_FALSE(KWindow::isAlreadyRunning("../x", folder));
  EXPECT_EQ(access((std::string(folder) + "/__vandu_wclass_.._x__").c_str(), F_OK), 0);
  // Removing the whole folder also deletes the lock file made for the "../x" name.
  std::string cleanup = std::string("rm -rf ") + folder;
  EXPECT_EQ(system(cleanup.c_str()), 0);
}

}  // namespace
