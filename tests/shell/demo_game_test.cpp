// The demo game in games/demo, run by the built engine: --check finds no problem in its data
// (loose, packed by lumenfall-pak, and as the German version made by tools/demo/german.sh),
// and a headless run builds its world and runs its scripts without a script error.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>
#include <string>

#include "engine/codecs/image.h"
#include "read_file.h"

namespace {

const std::string kEngine = std::string(LUMENFALL_BINARY_DIR) + "/src/lumenfall";
const std::string kPak = std::string(LUMENFALL_BINARY_DIR) + "/tools/pak/lumenfall-pak";
const std::string kSource = std::string(LUMENFALL_FIXTURES) + "/../..";
const std::string kDemo = kSource + "/games/demo";
const std::string kWalkthrough = std::string(LUMENFALL_FIXTURES) + "/games/demo_walkthrough";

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

  bool writeText(const std::string &path, const std::string &text) {
    FILE *file = std::fopen(path.c_str(), "w");
    if (!file) return false;
    bool written = std::fputs(text.c_str(), file) >= 0;
    return std::fclose(file) == 0 && written;
  }

  // The state folder starts as the walkthrough's leg left it.
  void startFrom(const std::string &leg) {
    ASSERT_EQ(std::system(("mkdir -p " + temp_ + "/state && cp -r " + kWalkthrough + "/" + leg + ".state/CE " + temp_ +
                           "/state")
                              .c_str()),
              0);
  }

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

// The light pixels (the labels' cream) of a screenshot's box: how far they reach to the left
// and to the right, or -1 and -1 when there are none.
std::pair<int, int> lightSpan(const std::string &path, int left, int top, int right, int bottom) {
  std::string bytes = readFile(path);
  KImage image;
  EXPECT_TRUE(KImageHandler::decodeImage(K_IMAGE_PNG, reinterpret_cast<const uint8_t *>(bytes.data()),
                                         static_cast<uint32_t>(bytes.size()), &image))
      << path;
  std::pair<int, int> span{-1, -1};
  for (int y = top; y < bottom && y < image.height; y++) {
    for (int x = left; x < right && x < image.width; x++) {
      uint32_t p = image.pixels[y * image.width + x];
      if (((p >> 16) & 0xFF) < 150 || ((p >> 8) & 0xFF) < 140 || (p & 0xFF) < 120) continue;
      if (span.first < 0 || x < span.first) span.first = x;
      if (x > span.second) span.second = x;
    }
  }
  return span;
}

// A returning player clicks Continue: while the menu fades out the button still reads
// "Continue" (the saved game being loaded does not bring back the label "Play" the menu had
// when the game was saved).
TEST_F(DemoGame, ContinueKeepsItsLabelWhileTheGameLoads) {
  startFrom("MenuAndHarbour");
  ASSERT_TRUE(writeText(temp_ + "/input.txt", "100 click 200 300\n101 move 600 700\n"));
  std::string arguments = "--headless --no-splash --seed 1 --steps 106 --input " + temp_ + "/input.txt" +
                          " --screenshot 99:" + temp_ + "/before.png --screenshot 105:" + temp_ + "/after.png";
  std::string output;
  ASSERT_EQ(run(kDemo, arguments, output), 0) << stderrText();
  ASSERT_NE(output.find("milestone continue"), std::string::npos) << output;
  std::pair<int, int> before = lightSpan(temp_ + "/before.png", 70, 288, 330, 314);
  std::pair<int, int> after = lightSpan(temp_ + "/after.png", 70, 288, 330, 314);
  EXPECT_GT(before.second - before.first, 70);  // "Continue", not the 40 pixels of "Play"
  EXPECT_NEAR(after.first, before.first, 3);
  EXPECT_NEAR(after.second, before.second, 3);
}

// After the ending the story is over: the menu's first button reads "Play" (a new game), not
// "Continue" into the lamp room before the lamp was lit, and no running game is left.
TEST_F(DemoGame, AfterTheEndingTheMenuOffersANewGame) {
  startFrom("ResumedToTheEnd");
  std::string arguments = "--headless --no-splash --seed 1 --steps 80 --screenshot 80:" + temp_ + "/menu.png";
  std::string output;
  ASSERT_EQ(run(kDemo, arguments, output), 0) << stderrText();
  std::pair<int, int> label = lightSpan(temp_ + "/menu.png", 70, 288, 330, 314);
  EXPECT_GT(label.first, 0);
  EXPECT_LT(label.second - label.first, 60);  // "Play", not the 90 pixels of "Continue"
  EXPECT_TRUE(readFile(temp_ + "/state/CE/profile_Ada.sav").empty());
}

// Runs of picture rows in which some pixel of the band x0..x1 is green (the journal's ticks
// and its completed titles): each run's middle row.
std::vector<int> greenRuns(const KImage &image, int x0, int x1, int top, int bottom) {
  std::vector<int> middles;
  int start = -1;
  for (int y = top; y <= bottom; y++) {
    bool green = false;
    for (int x = x0; y < bottom && x < x1 && !green; x++) {
      uint32_t p = image.pixels[y * image.width + x];
      int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
      green = g > r + 30 && g > b + 30;
    }
    if (green && start < 0) start = y;
    if (!green && start >= 0) {
      middles.push_back((start + y - 1) / 2);
      start = -1;
    }
  }
  return middles;
}

// The journal late in the game, four objectives done: beside each completed (green) title
// stands its tick, level with it, however the lines above wrap.
TEST_F(DemoGame, JournalTicksStandBesideTheirTitles) {
  startFrom("LampRoomPuzzleNamedSaveAndQuit");
  ASSERT_TRUE(writeText(temp_ + "/input.txt", "100 click 200 300\n400 click 120 724\n410 move 900 200\n"));
  std::string arguments = "--headless --no-splash --seed 1 --steps 600 --input " + temp_ + "/input.txt" +
                          " --screenshot 600:" + temp_ + "/journal.png";
  std::string output;
  ASSERT_EQ(run(kDemo, arguments, output), 0) << stderrText();
  ASSERT_NE(output.find("milestone journal"), std::string::npos) << output;
  std::string bytes = readFile(temp_ + "/journal.png");
  KImage image;
  ASSERT_TRUE(KImageHandler::decodeImage(K_IMAGE_PNG, reinterpret_cast<const uint8_t *>(bytes.data()),
                                         static_cast<uint32_t>(bytes.size()), &image));
  // A title that wraps is two runs; its tick stands by its first line.
  std::vector<int> titles = greenRuns(image, 112, 480, 100, 660);
  std::vector<int> ticks = greenRuns(image, 66, 110, 100, 660);
  EXPECT_EQ(ticks.size(), 4u) << "objectives done";
  for (int tick : ticks) {
    bool beside = false;
    for (int title : titles) beside = beside || std::abs(tick - title) <= 10;
    EXPECT_TRUE(beside) << "the tick at row " << tick << " stands by no completed title";
  }
}

}  // namespace
