// The demo game in games/demo, run by the built engine: --check finds no problem in its data
// (loose, packed by lumenfall-pak, and as the German version made by tools/demo/german.sh),
// and a headless run builds its world and runs its scripts without a script error.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "read_file.h"

namespace {

const std::string kEngine = std::string(LUMENFALL_BINARY_DIR) + "/src/lumenfall";
const std::string kPak = std::string(LUMENFALL_BINARY_DIR) + "/tools/pak/lumenfall-pak";
const std::string kSource = std::string(LUMENFALL_FIXTURES) + "/../..";
const std::string kDemo = kSource + "/games/demo";

// The start-up milestone names the language through the workbook's title.
const std::string kEnglishStart = "milestone startup profile ? title The Keeper's Light\n";
const std::string kGermanStart = "milestone startup profile ? title Das Licht des W\xC3\xA4rters\n";

class DemoGame : public testing::Test {
 protected:
  void SetUp() override {
    char folder[] = "/tmp/lumenfall-demo-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    temp_ = folder;
  }
  void TearDown() override { EXPECT_EQ(std::system(("rm -rf " + temp_).c_str()), 0); }

  // Runs the engine on a game folder with a state folder of its own; returns the exit status
  // and what --console wrote to standard output.
  int run(const std::string &game, const std::string &arguments, std::string &output) {
    std::string command = kEngine + " " + arguments + " --console --state " + temp_ + "/state --data " + game +
                          " >" + temp_ + "/stdout.txt 2>" + temp_ + "/stderr.txt";
    int status = std::system(command.c_str());
    output = readFile(temp_ + "/stdout.txt");
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  std::string stderrText() { return readFile(temp_ + "/stderr.txt"); }

  std::string temp_;
};

// Every line --check writes is either a problem ("Error ...") or a script's print; the demo's
// start-up prints its first milestone and nothing else may appear.
TEST_F(DemoGame, CheckReportsNoProblem) {
  std::string output;
  EXPECT_EQ(run(kDemo, "--check", output), 0) << output << stderrText();
  EXPECT_EQ(output, kEnglishStart);
}

TEST_F(DemoGame, PackedGameChecksLikeTheLooseOne) {
  std::string game = temp_ + "/packed";
  ASSERT_EQ(std::system(("mkdir -p " + game + " && cp -r " + kDemo + "/cursors " + game + " && " + kPak + " " +
                         kDemo + " " + game + "/data.pak >/dev/null")
                            .c_str()),
            0);
  std::string output;
  EXPECT_EQ(run(game, "--check", output), 0) << output << stderrText();
  EXPECT_EQ(output, kEnglishStart);
}

TEST_F(DemoGame, GermanVersionChecksWithItsOwnWorkbook) {
  std::string game = temp_ + "/german";
  ASSERT_EQ(std::system(("cd " + kSource + " && bash tools/demo/german.sh " + game + " >/dev/null").c_str()), 0);
  std::string output;
  EXPECT_EQ(run(game, "--check", output), 0) << output << stderrText();
  EXPECT_EQ(output, kGermanStart);
}

// The journal's objectives, the lens puzzle's test, the players' rows and the option knobs,
// run on the real scenes by a probe appended to a copy of the global script
// (tests/fixtures/games/demo_probe).
TEST_F(DemoGame, ScriptsOfTheJournalPuzzleAndMenuWork) {
  std::string probe = std::string(LUMENFALL_FIXTURES) + "/games/demo_probe";
  std::string game = temp_ + "/probe";
  ASSERT_EQ(std::system(("cp -r " + kDemo + " " + game + " && cat " + probe + "/probe.script >> " + game +
                         "/data/game.script")
                            .c_str()),
            0);
  std::string output;
  EXPECT_EQ(run(game, "--headless --no-splash --seed 1 --steps 5", output), 0) << stderrText();
  EXPECT_EQ(output, readFile(probe + "/expected.txt"));
}

TEST_F(DemoGame, HeadlessRunHasNoScriptError) {
  std::string output;
  ASSERT_EQ(run(kDemo, "--headless --no-splash --seed 1 --steps 300", output), 0) << stderrText();
  EXPECT_EQ(output.find("Error"), std::string::npos) << output;
  EXPECT_EQ(output.rfind(kEnglishStart, 0), 0u) << output;
}

}  // namespace
