// The demo played off the walkthrough's path, as a player met it: each run starts from a state
// folder a walkthrough leg left (tests/fixtures/games/demo_walkthrough), presses Continue and
// clicks where the walkthrough does not — on the bar's arrows over the bottom of the scene,
// on the HUD behind the pause menu's options, beside an open close-up, on the pause menu's
// Main menu after a load — or starts afresh and types a name. The milestones the scripts
// print say what happened.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <string>

#include "engine/codecs/image.h"
#include "read_file.h"

namespace {

const std::string kEngine = std::string(LUMENFALL_BINARY_DIR) + "/src/lumenfall";
const std::string kDemo = std::string(LUMENFALL_FIXTURES) + "/../../games/demo";
const std::string kStates = std::string(LUMENFALL_FIXTURES) + "/games/demo_walkthrough";
const std::string kStart = "milestone startup profile 1 title The Keeper's Light\nmilestone menu\nmilestone continue\n";

class DemoFreePlay : public testing::Test {
 protected:
  void SetUp() override {
    char folder[] = "/tmp/lumenfall-free-play-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    temp_ = folder;
  }
  void TearDown() override { EXPECT_EQ(std::system(("rm -rf " + temp_).c_str()), 0); }

  // Plays input for steps from the state a walkthrough leg left (none: a first start) and
  // returns what the scripts printed; screenshots go to temp_/fFRAME.png.
  std::string play(const char *leg, const std::string &input, int steps, std::initializer_list<int> shots = {}) {
    std::string state = temp_ + "/state";
    if (leg) {
      EXPECT_EQ(std::system(("mkdir -p " + state + " && cp -r " + kStates + "/" + leg + ".state/CE " + state).c_str()), 0);
    }
    std::ofstream(temp_ + "/input.txt") << input;
    std::string command = kEngine + " --headless --no-splash --seed 1 --console --steps " + std::to_string(steps) +
                          " --state " + state + " --data " + kDemo + " --input " + temp_ + "/input.txt";
    for (int frame : shots) command += " --screenshot " + std::to_string(frame) + ":" + shot(frame);
    int status = std::system((command + " >" + temp_ + "/stdout.txt 2>" + temp_ + "/stderr.txt").c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << readFile(temp_ + "/stderr.txt");
    return readFile(temp_ + "/stdout.txt");
  }
  std::string shot(int frame) const { return temp_ + "/f" + std::to_string(frame) + ".png"; }

  std::string temp_;
};

bool decodePng(const std::string &path, KImage &image) {
  std::string bytes = readFile(path);
  return !bytes.empty() && KImageHandler::decodeImage(K_IMAGE_PNG, reinterpret_cast<const uint8_t *>(bytes.data()),
                                                      static_cast<uint32_t>(bytes.size()), &image);
}

// In the cottage with five items: the bar's right arrow scrolls it and, disabled at the end,
// still covers what lies under it, so the next click there leaves nothing. The strip back to
// the harbour lies above the bar and answers while the bar is up.
TEST_F(DemoFreePlay, TheBarsArrowsCoverTheSceneAndTheExitLiesAboveThem) {
  std::string output = play("HintAndTheSearch",
                            "100 click 200 300\n"
                            "400 move 512 750\n"
                            "500 move 706 720\n510 click 706 720\n"
                            "600 move 706 721\n700 click 706 720\n"
                            "800 move 512 750\n850 click 512 640\n",
                            1000);
  EXPECT_EQ(output, kStart + "milestone enter cottage\nmilestone enter harbour\n");
}

// In the cottage, before the desk is searched: its close-up stays open on clicks on nothing
// inside it and closes on a click beside it, so it is opened twice in all.
TEST_F(DemoFreePlay, AClickBesideTheCloseUpClosesIt) {
  std::string output = play("MenuAndHarbour",
                            "100 click 200 300\n"
                            "400 click 826 631\n"
                            "550 click 512 200\n600 click 826 631\n"
                            "700 click 40 300\n850 click 826 631\n",
                            950);
  EXPECT_EQ(output, kStart + "milestone enter cottage\nmilestone open zz_desk\nmilestone open zz_desk\n");
}

// In the tower: the pause menu's options cover the HUD (its journal and hint lantern do not
// answer behind them), closing them comes back to the pause menu, and Enter saves under the
// name typed into its field.
TEST_F(DemoFreePlay, NothingAnswersBehindTheOptionsAndEnterSavesUnderTheName) {
  std::string output = play("HarbourNetAndDoor",
                            "100 click 200 300\n"
                            "400 click 44 724\n520 click 330 455\n"
                            "620 click 120 724\n680 click 972 704\n"
                            "760 click 800 168\n880 click 330 305\n"
                            "950 click 680 260\n960 text tower\n980 key enter\n",
                            1050);
  EXPECT_EQ(output, kStart + "milestone enter tower\nmilestone saved\nmilestone saved_as tower\n");
}

// The running game was saved by the pause menu's own Main menu button (the walkthrough leaves
// the lamp room that way); once loaded, that button still answers. (After the ending the menu
// no longer offers Continue: the finished game's running game is gone.)
TEST_F(DemoFreePlay, MainMenuAnswersAfterContinue) {
  std::string output =
      play("LampRoomPuzzleNamedSaveAndQuit", "100 click 200 300\n400 click 44 724\n560 click 330 530\n", 700);
  EXPECT_EQ(output, kStart + "milestone enter lamp_room\nmilestone menu\n");
}

// A first start: over the players' name field the pointer is the quill the game provides for
// text fields (drawn about its middle, unlike the arrow, whose tip is the hot spot), and Enter
// makes the typed name a player.
TEST_F(DemoFreePlay, TheNameFieldShowsTheQuillAndEnterConfirms) {
  std::string output = play(nullptr,
                            "100 move 452 480\n160 move 300 330\n"
                            "210 click 452 480\n220 text Ada\n240 key enter\n",
                            300, {150, 200});
  EXPECT_EQ(output, "milestone startup profile ? title The Keeper's Light\nmilestone menu\nmilestone new_player Ada\n");
  // Above and right of the pointer the arrow leaves the field as it is; the quill's feather
  // lies there.
  KImage over, away;
  ASSERT_TRUE(decodePng(shot(150), over));
  ASSERT_TRUE(decodePng(shot(200), away));
  int changed = 0;
  for (int y = 462; y < 475; y++) {
    for (int x = 454; x < 473; x++) changed += over.pixels[y * over.width + x] != away.pixels[y * away.width + x];
  }
  EXPECT_GT(changed, 40);
}

}  // namespace
