// A game folder run twice by the built engine with one state folder: the first run makes a
// profile and saves, the second loads what the first saved and prints it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "read_file.h"

namespace {

const std::string kEngine = std::string(LUMENFALL_BINARY_DIR) + "/src/lumenfall";
const std::string kGame = std::string(LUMENFALL_FIXTURES) + "/games/persistence_saves";

class SavedGameFolder : public testing::Test {
 protected:
  void SetUp() override {
    char folder[] = "/tmp/lumenfall-saves-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    temp_ = folder;
  }
  void TearDown() override { EXPECT_EQ(std::system(("rm -rf " + temp_).c_str()), 0); }

  // Runs the engine with the shared state folder; returns what it printed.
  std::string run() {
    std::string command = kEngine + " --headless --no-splash --steps 8 --seed 1 --console --state " + temp_ +
                          "/state --data " + kGame + " >" + temp_ + "/stdout.txt 2>" + temp_ + "/stderr.txt";
    int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << readFile(temp_ + "/stderr.txt");
    return readFile(temp_ + "/stdout.txt");
  }

  std::string temp_;
};

// What comes back: numbers, texts, scene references, lists, variables of other scenes, a
// gameplay-common scene that asks to be saved (and not one that does not), a completed
// task, a delayed signal still counting down, and the named game beside the running one.
// The option "##music_volume" is kept out of saved games: the second run sees the value
// options.cfg holds, not the one saved with the game.
TEST_F(SavedGameFolder, SecondRunLoadsWhatTheFirstSaved) {
  EXPECT_EQ(run(), readFile(kGame + "/expected_first.txt"));
  std::string folder = temp_ + "/state/CE/";
  for (const char *name : {"profiles.sav", "profile_Anna.sav", "profile_Anna_chapter.sav"}) {
    EXPECT_FALSE(readFile(folder + name).empty()) << name;
  }
  EXPECT_EQ(run(), readFile(kGame + "/expected_second.txt"));
}

// A game whose configuration says "game.is_survey=1" opens the first line of Survey.txt at
// shutdown; a relative path names a file of the game folder.
TEST_F(SavedGameFolder, SurveyOpensAtShutdown) {
  const std::string game = std::string(LUMENFALL_FIXTURES) + "/games/persistence_survey";
  std::string bin = temp_ + "/bin", opened = temp_ + "/opened.txt";
  ASSERT_EQ(std::system(("mkdir -p " + bin).c_str()), 0);
  std::ofstream(bin + "/xdg-open") << "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$OPENED\"\n";
  ASSERT_EQ(std::system(("chmod +x " + bin + "/xdg-open").c_str()), 0);
  std::string command = "PATH=" + bin + ":/usr/bin:/bin OPENED=" + opened + " " + kEngine +
                        " --headless --no-splash --steps 2 --console --state " + temp_ + "/state --data " + game +
                        " >/dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::string text;
  for (int i = 0; i < 500 && (text = readFile(opened)).empty(); i++) usleep(10000);
  EXPECT_EQ(text, game + "/survey.html\n");
}

}  // namespace
