// The demo game played from the menu to its ending by games/demo/walkthrough.input and, after
// the game has quit, games/demo/walkthrough_resume.input with the same state folder. The whole
// path is too long for one test under the sanitizers, so it is played in legs that run side
// by side: each leg after the first starts from the state folder the leg before it left
// (committed beside the expected output), presses Continue, and plays its frames of the
// walkthrough shifted to after the load. Each leg checks every milestone line the scripts
// print, its screenshots against golden PNGs, and that the state folder it leaves is the one
// the next leg starts from, byte for byte (the seeded run is repeatable).
// LUMENFALL_UPDATE_GOLDEN=1 writes the outputs, screenshots and states as the new expected
// ones; run the legs in one process, in their order here, so each starts from the state the
// one before has just written:
//   LUMENFALL_UPDATE_GOLDEN=1 build-asan/tests/shell/shell_tests --gtest_filter='DemoWalkthrough.*'
// then look at every changed picture before committing it.
#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/codecs/image.h"
#include "engine/render/render_test_support.h"
#include "read_file.h"

namespace {

const std::string kEngine = std::string(LUMENFALL_BINARY_DIR) + "/src/lumenfall";
const std::string kDemo = std::string(LUMENFALL_FIXTURES) + "/../../games/demo";
const std::string kExpected = std::string(LUMENFALL_FIXTURES) + "/games/demo_walkthrough";

// Frame of a resumed leg at which its first walkthrough event is played: the Continue
// click at frame 100 has loaded the game and its scene has faded in by then.
constexpr int kResumedStart = 400;

// The steps of a resumed leg that plays the walkthrough's frames from..to.
constexpr int span(int from, int to) { return to - from + kResumedStart; }

struct Shot {
  int frame;  // of the leg's own run
  const char *golden;
};

struct Leg {
  const char *name;      // the test's name and the expected files' stem
  const char *input;     // in games/demo
  const char *previous;  // the leg whose state this one starts from, or null: a first start
  int from, to;          // frames of the input played: from <= frame < to
  int steps;             // the run's length (a leg that ends by quitting stops sooner)
  std::vector<Shot> shots;
};

// Leg boundaries sit where the game rests in a gameplay scene between two events: the
// shutdown at the end of a leg saves the running game there.
const Leg kMenuAndHarbour = {"MenuAndHarbour", "walkthrough.input", nullptr, 0, 2120, 2120,
                              {{260, "demo_players"},
                               {430, "demo_delete_question"},
                               {960, "demo_options"},
                               {1700, "demo_harbour"}}};
const Leg kCottageAndDesk = {"CottageAndDesk", "walkthrough.input", "MenuAndHarbour", 2120, 4220, span(2120, 4220), {}};
const Leg kJournal = {"Journal", "walkthrough.input", "CottageAndDesk", 4220, 4850, span(4220, 4850),
                       {{560, "demo_journal"}}};
const Leg kCarelessClicksAndGlitter = {"CarelessClicksAndGlitter", "walkthrough.input", "Journal", 4850, 6990,
                                        span(4850, 6990), {{550, "demo_penalty"}, {2510, "demo_glitter"}}};
const Leg kHintAndTheSearch = {"HintAndTheSearch", "walkthrough.input", "CarelessClicksAndGlitter", 6990, 9400,
                                span(6990, 9400), {{470, "demo_hint"}, {2200, "demo_key_reward"}}};
const Leg kHarbourNetAndDoor = {"HarbourNetAndDoor", "walkthrough.input", "HintAndTheSearch", 9400, 10800,
                                 span(9400, 10800), {}};
const Leg kTowerCrankAndWinch = {"TowerCrankAndWinch", "walkthrough.input", "HarbourNetAndDoor", 10800, 12400,
                                  span(10800, 12400), {}};
const Leg kLampRoomPuzzleNamedSaveAndQuit = {"LampRoomPuzzleNamedSaveAndQuit", "walkthrough.input",
                                              "TowerCrankAndWinch", 12400, 1 << 30, 3600,
                                              {{1250, "demo_oil"}, {1600, "demo_lens_puzzle"}, {2650, "demo_named_save"}}};
const Leg kResumedToTheEnd = {"ResumedToTheEnd", "walkthrough_resume.input", "LampRoomPuzzleNamedSaveAndQuit", 0,
                               1 << 30, 2400, {{1200, "demo_lamp_lit"}, {1750, "demo_ending"}}};

bool writeFile(const std::string &path, const std::string &text) {
  std::ofstream file(path, std::ios::binary);
  file << text;
  return static_cast<bool>(file);
}

bool decodePng(const std::string &path, KImage &image) {
  std::string bytes = readFile(path);
  return !bytes.empty() && KImageHandler::decodeImage(K_IMAGE_PNG, reinterpret_cast<const uint8_t *>(bytes.data()),
                                                      static_cast<uint32_t>(bytes.size()), &image);
}

// Pixels of a picture's box that match a test of their red, green and blue.
template <typename Test>
int matching(const KImage &image, int left, int top, int right, int bottom, Test test) {
  int count = 0;
  for (int32_t y = top; y < bottom && y < image.height; y++) {
    for (int32_t x = left; x < right && x < image.width; x++) {
      uint32_t pixel = image.pixels[y * image.width + x];
      count += test(static_cast<int>((pixel >> 16) & 0xFF), static_cast<int>((pixel >> 8) & 0xFF),
                    static_cast<int>(pixel & 0xFF));
    }
  }
  return count;
}

bool updating() {
  const char *update = std::getenv("LUMENFALL_UPDATE_GOLDEN");
  return update && std::strcmp(update, "1") == 0;
}

// The leg's events: a first start plays the file as it is; a resumed leg presses Continue
// and plays its frames shifted so that `from` falls on kResumedStart.
std::string legInput(const Leg &leg) {
  std::istringstream lines(readFile(kDemo + "/" + leg.input));
  std::string out = leg.previous && leg.from > 0 ? "100 click 200 300\n" : "";
  int shift = leg.previous && leg.from > 0 ? kResumedStart - leg.from : 0;
  std::string line;
  while (std::getline(lines, line)) {
    if (line.empty() || line[0] == '#') continue;
    size_t space = line.find(' ');
    int frame = std::atoi(line.substr(0, space).c_str());
    if (frame < leg.from || frame >= leg.to) continue;
    out += std::to_string(frame + shift) + line.substr(space) + "\n";
  }
  return out;
}

// The files of a state folder's save folder, by name, with their bytes.
std::vector<std::pair<std::string, std::string>> stateFiles(const std::string &folder) {
  std::vector<std::pair<std::string, std::string>> files;
  if (DIR *dir = opendir((folder + "/CE").c_str())) {
    while (dirent *entry = readdir(dir)) {
      std::string name = entry->d_name;
      if (name != "." && name != "..") files.emplace_back(name, readFile(folder + "/CE/" + name));
    }
    closedir(dir);
  }
  std::sort(files.begin(), files.end());
  return files;
}

class DemoWalkthrough : public testing::Test {
 protected:
  void SetUp() override {
    char folder[] = "/tmp/lumenfall-walkthrough-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    temp_ = folder;
  }
  void TearDown() override { EXPECT_EQ(std::system(("rm -rf " + temp_).c_str()), 0); }
  void play(const Leg &leg);

  std::string temp_;
};

void DemoWalkthrough::play(const Leg &leg) {
  std::string state = temp_ + "/state";
  if (leg.previous) {
    std::string start = kExpected + "/" + leg.previous + ".state";
    ASSERT_FALSE(stateFiles(start).empty()) << start;
    ASSERT_EQ(std::system(("mkdir -p " + state + " && cp -r " + start + "/CE " + state).c_str()), 0);
  }
  ASSERT_TRUE(writeFile(temp_ + "/input.txt", legInput(leg)));
  std::string command = kEngine + " --headless --no-splash --seed 1 --console --steps " + std::to_string(leg.steps) +
                        " --state " + state + " --data " + kDemo + " --input " + temp_ + "/input.txt";
  for (const Shot &shot : leg.shots) {
    command += " --screenshot " + std::to_string(shot.frame) + ":" + temp_ + "/" + shot.golden + ".png";
  }
  int status = std::system((command + " >" + temp_ + "/stdout.txt 2>" + temp_ + "/stderr.txt").c_str());
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << readFile(temp_ + "/stderr.txt");

  std::string output = readFile(temp_ + "/stdout.txt");
  std::string expected = kExpected + "/" + leg.name + ".txt";
  std::string finalState = kExpected + "/" + leg.name + ".state";
  if (updating()) {
    ASSERT_TRUE(writeFile(expected, output));
    ASSERT_EQ(std::system(("rm -rf " + finalState + " && mkdir -p " + finalState + " && cp -r " + state + "/CE " +
                           finalState).c_str()),
              0);
  }
  EXPECT_EQ(output, readFile(expected));
  EXPECT_EQ(output.find("Error"), std::string::npos) << output;
  for (const Shot &shot : leg.shots) {
    KImage frame;
    ASSERT_TRUE(decodePng(temp_ + "/" + shot.golden + ".png", frame)) << shot.golden;
    EXPECT_TRUE(render_test::matchesGolden(frame, shot.golden)) << shot.golden;
  }
  // The next leg starts from the committed state: it must be what this leg leaves.
  auto left = stateFiles(state), committed = stateFiles(finalState);
  ASSERT_EQ(left.size(), committed.size());
  for (size_t i = 0; i < left.size(); i++) {
    EXPECT_EQ(left[i].first, committed[i].first);
    EXPECT_TRUE(left[i].second == committed[i].second) << left[i].first << " differs from " << finalState;
  }
}

// The harbour's evening sky is blue at the top-left corner, where nothing of the interface
// belongs (the HUD's strike-out picture lay there once): checked apart from the golden, which
// a careless update could take over.
TEST_F(DemoWalkthrough, MenuAndHarbour) {
  play(kMenuAndHarbour);
  KImage harbour;
  ASSERT_TRUE(decodePng(temp_ + "/demo_harbour.png", harbour));
  EXPECT_EQ(matching(harbour, 0, 0, 160, 12, [](int r, int, int b) { return r - b > 40; }), 0);
}
TEST_F(DemoWalkthrough, CottageAndDesk) { play(kCottageAndDesk); }
TEST_F(DemoWalkthrough, Journal) { play(kJournal); }
// Twenty seconds after the pointer came to rest the glitter hint sparkles over the inkwell,
// where the quill is to go: checked apart from the golden, against the same box during the
// penalty, before anything glittered.
TEST_F(DemoWalkthrough, CarelessClicksAndGlitter) {
  play(kCarelessClicksAndGlitter);
  KImage still, glitter;
  ASSERT_TRUE(decodePng(temp_ + "/demo_penalty.png", still));
  ASSERT_TRUE(decodePng(temp_ + "/demo_glitter.png", glitter));
  auto spark = [](int r, int g, int b) { return r > 200 && g > 190 && b > 150; };  // a warm white
  EXPECT_GT(matching(glitter, 600, 330, 780, 500, spark), matching(still, 600, 330, 780, 500, spark) + 40);
}
// The search ends with its reward in view before the cottage comes back: the key, large, in
// the middle of the shelves, and the message saying what it is on the parchment band at the top.
TEST_F(DemoWalkthrough, HintAndTheSearch) {
  play(kHintAndTheSearch);
  KImage reward;
  ASSERT_TRUE(decodePng(temp_ + "/demo_key_reward.png", reward));
  auto parchment = [](int r, int g, int b) { return r > 200 && g > 180 && b > 140; };
  auto brass = [](int r, int g, int b) { return r > 150 && g > 110 && b < 90 && r - b > 80; };
  EXPECT_GT(matching(reward, 150, 85, 870, 140, parchment), 20000);
  EXPECT_GT(matching(reward, 420, 240, 620, 420, brass), 1500);
}
TEST_F(DemoWalkthrough, HarbourNetAndDoor) { play(kHarbourNetAndDoor); }
TEST_F(DemoWalkthrough, TowerCrankAndWinch) { play(kTowerCrankAndWinch); }
// Pouring the oil shows: the burner's bowl, dark while it is dry, shines amber once filled.
TEST_F(DemoWalkthrough, LampRoomPuzzleNamedSaveAndQuit) {
  play(kLampRoomPuzzleNamedSaveAndQuit);
  KImage oiled;
  ASSERT_TRUE(decodePng(temp_ + "/demo_oil.png", oiled));
  EXPECT_GT(matching(oiled, 482, 464, 542, 476, [](int r, int g, int) { return r > 150 && g > 90; }), 300);
}
TEST_F(DemoWalkthrough, ResumedToTheEnd) { play(kResumedToTheEnd); }

}  // namespace
