// Tiny game folders run by the built engine headless: what print and the script errors write
// to standard output must equal the folder's expected.txt line for line, on every run.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>

#include "engine/codecs/image.h"
#include "engine/render/render_test_support.h"
#include "read_file.h"

namespace {

const std::string kEngine = std::string(LUMENFALL_BINARY_DIR) + "/src/lumenfall";
const std::string kGames = std::string(LUMENFALL_FIXTURES) + "/games/";

struct GameRun {
  const char *folder;
  const char *arguments;  // besides --data, --state and --console
  int status;
  const char *input = nullptr;  // scripted input in the folder, if any
};

const GameRun kRuns[] = {
    // after 0, 2t, 0.5 and 1 s; signal 0.5 s; abort; a wait signalled later in the same walk.
    {"runtime_timing", "--headless --no-splash --steps 120 --seed 1", 0},
    // Completion held by after blocks, not by after_fx; busy and idle steps; complete.
    {"runtime_tasks", "--headless --no-splash --steps 210 --seed 1", 0},
    // Build order, the passes' scene slots, duplicate names, on_startup, set_build, live
    // scripts in order, quit before the step limit.
    {"runtime_world", "--headless --no-splash --steps 10 --seed 1", 0},
    // Each restart builds the world again and enters the scene it names after on_startup;
    // the step limit counts across restarts.
    {"runtime_restart", "--headless --no-splash --steps 5 --seed 1", 0},
    // Commands and their edge rules; set_random repeats with the seed.
    {"runtime_commands", "--headless --no-splash --steps 1 --seed 7", 0},
    {"runtime_commands", "--check --seed 7", 0},
    // --check reports every error of parsing and compiling and fails.
    {"runtime_check", "--check", 1},
    // Every workbook row as two global variables; get_local_text asks the table.
    {"text_localization", "--headless --no-splash --steps 5", 0},
    {"text_localization", "--check", 0},
    // A workbook that does not parse is reported by --check, which fails.
    {"text_damaged_workbook", "--check", 1},
    // Scene files: element fields and defaults, tracks' initial values, groups, parents, a zoom
    // zone's frame template, generated tasks in front of the scripts, sub-scene variables.
    {"scene_files", "--headless --no-splash --steps 3 --seed 1", 0},
    // goto_clean reads the current scene again (a fresh script with "#singleplay" 1, the
    // elements as the file has them), then leaves and enters it; the old block runs on.
    {"scene_reload", "--headless --no-splash --steps 40 --seed 1", 0},
    // --check: configuration, scene list, atlas map and scene-file problems with their lines,
    // and pictures of scenes and items that are missing or that the decoders refuse (made by
    // ImageMagick).
    {"scene_check", "--check", 1},
    // --check: text keys of scene files and of msg, msg_top and set_tooltip that the workbook
    // lacks, once per scene; get_local_text and keys in variables are not checked.
    {"text_keys_check", "--check", 1},
    // --check warns, without failing, about texts too big for their elements: one drawn
    // smaller, one that overflows even so, and one a script gives an element.
    {"text_fit_check", "--check", 0},
    // Hint requests answered for the scene being initialised, in the interface script: the
    // lever, the zoom zone's opener, the portal to the attic, the task that asks for a hint;
    // the glitter; the location check of three locations.
    {"gameplay_hints", "--headless --no-splash --steps 3", 0},
    // msg and msg_top: the key msg_text shows after long, short and timeless messages.
    {"gameplay_messages", "--headless --no-splash --steps 2", 0},
    // Items picked and used by scripts with the inventory's hooks and properties, parts counted
    // from the scene files, and a hidden-object list built with an ignored name.
    {"gameplay_inventory", "--headless --no-splash --steps 2 --seed 1", 0},
    {"gameplay_inventory", "--check", 0},
    // A journal element picked by a click flies into the journal (on_diary_picked at once,
    // its event 150 steps later, a click meanwhile not taken); the objectives it adds are laid
    // out by their measured heights.
    {"gameplay_journal", "--headless --no-splash --steps 260 --seed 1", 0, "input.txt"},
    // Played by clicks: a hidden-object round with a careless-click penalty and a complex object
    // let go and placed, then an item picked into the bar, its slot hovered (its tooltip runs
    // on_hover_inventory_item), missed with (it flies back, input waits), put back, tried where
    // it has no use (on_dummy_use, on_generic_dummy_use) and used.
    {"gameplay_play", "--headless --no-splash --steps 1000 --seed 1", 0, "input.txt"},
};

class GameFolder : public testing::Test {
 protected:
  void SetUp() override {
    char folder[] = "/tmp/lumenfall-game-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    temp_ = folder;
  }
  void TearDown() override { EXPECT_EQ(std::system(("rm -rf " + temp_).c_str()), 0); }

  // Runs the engine on a fixture with a state folder of its own; returns the exit status and
  // standard output.
  int run(const GameRun &game, std::string &output) {
    state_ = temp_ + "/state" + std::to_string(runs_++);
    std::string command = kEngine + " " + game.arguments + " --console --state " + state_ + " --data " +
                          kGames + game.folder;
    if (game.input) command += std::string(" --input ") + kGames + game.folder + "/" + game.input;
    command += " >" + temp_ + "/stdout.txt 2>" + temp_ + "/stderr.txt";
    int status = std::system(command.c_str());
    output = readFile(temp_ + "/stdout.txt");
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // A seeded headless run of the given steps with a screenshot at each frame, saved at frame().
  std::string shotArguments(int steps, std::initializer_list<int> frames) const {
    std::string arguments = "--headless --no-splash --steps " + std::to_string(steps) + " --seed 1";
    for (int number : frames) arguments += " --screenshot " + std::to_string(number) + ":" + frame(number);
    return arguments;
  }
  std::string frame(int number) const { return temp_ + "/f" + std::to_string(number) + ".png"; }

  std::string temp_;
  std::string state_;
  int runs_ = 0;
};

TEST_F(GameFolder, PrintsTheExpectedLinesTwice) {
  for (const GameRun &game : kRuns) {
    std::string expected = readFile(kGames + game.folder + "/expected.txt");
    ASSERT_FALSE(expected.empty()) << game.folder;
    for (int round = 0; round < 2; round++) {
      std::string output;
      EXPECT_EQ(run(game, output), game.status) << game.folder << " " << game.arguments << "\n"
                                                << readFile(temp_ + "/stderr.txt");
      EXPECT_EQ(output, expected) << game.folder << " " << game.arguments;
    }
  }
}

// The options written at shutdown carry what the script set through "##music_volume".
TEST_F(GameFolder, QuitEndsWithTheNormalShutdown) {
  std::string output;
  ASSERT_EQ(run(kRuns[2], output), 0);
  EXPECT_NE(readFile(state_ + "/CE/options.cfg").find("music=0.250"), std::string::npos);
}

// Pixels of a screenshot of a run that are not black, inside and outside a box.
struct Lit {
  int inside = 0, outside = 0;
  int firstX = -1, firstY = -1;  // the first lit pixel outside, for the failure message
};

Lit litPixels(const std::string &path, int left, int top, int right, int bottom) {
  Lit count;
  std::string bytes = readFile(path);
  KImage image;
  EXPECT_TRUE(KImageHandler::decodeImage(K_IMAGE_PNG, reinterpret_cast<const uint8_t *>(bytes.data()),
                                         static_cast<uint32_t>(bytes.size()), &image))
      << path;
  for (int32_t y = 0; y < image.height; y++) {
    for (int32_t x = 0; x < image.width; x++) {
      if ((image.pixels[y * image.width + x] & 0xFFFFFFu) == 0) continue;
      bool near = x >= left && x < right && y >= top && y < bottom;
      (near ? count.inside : count.outside)++;
      if (!near && count.firstX < 0) count.firstX = x, count.firstY = y;
    }
  }
  return count;
}

// Frames of the played folder (whose scenes have no background: only the feather and what
// the interface draws show): only the feather before the careless clicks (15); while the
// penalty of frames 30 to 80 runs, sparks only about the pointer, which a click at frame 35
// left at (400, 200) (45); the feather taken at frame 120 and centred on the pointer moved to
// (600, 520), in its picture's 64 pixels (128), where nothing was before (118); the key in its
// slot (590); the key in hand at the pointer moved to (500, 400) (605); the key flying back
// from the miss at (900, 100), half-way along its arc and at its slot's size, its slot empty
// (685); the key back in its slot (765).
TEST_F(GameFolder, PlayedFolderDrawsTheInterfaceAtThePointer) {
  const GameRun &game = kRuns[sizeof kRuns / sizeof kRuns[0] - 1];
  ASSERT_STREQ(game.folder, "gameplay_play");
  GameRun shots = game;
  std::string arguments = shotArguments(770, {15, 45, 118, 128, 590, 605, 685, 765});
  shots.arguments = arguments.c_str();
  std::string output;
  ASSERT_EQ(run(shots, output), 0) << readFile(temp_ + "/stderr.txt");
  // The feather, 50 by 30 at (300, 400), is the only picture of the scene.
  Lit before = litPixels(frame(15), 275, 385, 325, 415);
  EXPECT_GT(before.inside, 1000);
  EXPECT_EQ(before.outside, 0) << before.firstX << "," << before.firstY;
  Lit sparks = litPixels(frame(45), 340, 100, 460, 260);
  EXPECT_GT(sparks.inside, 20);
  EXPECT_EQ(sparks.outside, before.inside);
  EXPECT_EQ(litPixels(frame(118), 568, 488, 632, 552).inside, 0);
  EXPECT_GT(litPixels(frame(128), 568, 488, 632, 552).inside, 3000);
  // The slot of the first item: (10, 678) and 55 pixels square.
  Lit inSlot = litPixels(frame(590), 10, 678, 65, 733);
  EXPECT_GT(inSlot.inside, 1000);
  EXPECT_EQ(inSlot.outside, 0) << inSlot.firstX << "," << inSlot.firstY;
  // In hand: the slot's size centred at the pointer + (5, 5).
  Lit inHand = litPixels(frame(605), 477, 377, 533, 433);
  EXPECT_GT(inHand.inside, 1000);
  EXPECT_EQ(inHand.outside, 0) << inHand.firstX << "," << inHand.firstY;
  // Step 76 of 150 from (900, 100) to the slot's centre (37.5, 705.5): (463, 307), 100 pixels
  // above the straight line.
  Lit flying = litPixels(frame(685), 430, 274, 497, 341);
  EXPECT_GT(flying.inside, 2000);
  EXPECT_EQ(flying.outside, 0) << flying.firstX << "," << flying.firstY;
  Lit back = litPixels(frame(765), 10, 678, 65, 733);
  EXPECT_GT(back.inside, 1000);
  EXPECT_EQ(back.outside, 0) << back.firstX << "," << back.firstY;
}

// Pixels of a screenshot inside a box that are close to a colour (0xRRGGBB).
int pixelsNear(const std::string &path, uint32_t colour, int left, int top, int right, int bottom) {
  std::string bytes = readFile(path);
  KImage image;
  EXPECT_TRUE(KImageHandler::decodeImage(K_IMAGE_PNG, reinterpret_cast<const uint8_t *>(bytes.data()),
                                         static_cast<uint32_t>(bytes.size()), &image))
      << path;
  int count = 0;
  for (int32_t y = std::max(top, 0); y < std::min(bottom, image.height); y++) {
    for (int32_t x = std::max(left, 0); x < std::min(right, image.width); x++) {
      uint32_t pixel = image.pixels[y * image.width + x];
      bool near = true;
      for (int shift : {0, 8, 16}) near = near && std::abs(int((pixel >> shift) & 0xFF) - int((colour >> shift) & 0xFF)) < 40;
      count += near;
    }
  }
  return count;
}

// The message line and the bar are part of the interface scene: the over-HUD scene's blue
// cover (x 190 to 310, y 60 to 140) hides the left of msg_back (red, x 200 to 400, y 80 to
// 120) and all of msg_text (yellow "OK" from x 210) while a plain message shows (frame 30). A
// message on top is drawn again over the cover (frame 90); after it nothing is left (frame
// 135).
TEST_F(GameFolder, MessageOnTopIsDrawnAgainOverTheOverHudScene) {
  std::string arguments = shotArguments(140, {30, 90, 135});
  GameRun game{"gameplay_message_layers", arguments.c_str(), 0};
  std::string output;
  ASSERT_EQ(run(game, output), 0) << readFile(temp_ + "/stderr.txt");
  EXPECT_EQ(output, readFile(kGames + game.folder + "/expected.txt"));
  constexpr uint32_t kRed = 0xFF0000, kBlue = 0x0000FF, kYellow = 0xFFFF00;
  EXPECT_GT(pixelsNear(frame(30), kRed, 310, 80, 400, 120), 3000);
  EXPECT_EQ(pixelsNear(frame(30), kBlue, 190, 60, 310, 140), 120 * 80);
  EXPECT_GT(pixelsNear(frame(90), kRed, 200, 80, 310, 120), 2000);
  EXPECT_GT(pixelsNear(frame(90), kYellow, 190, 60, 310, 140), 20);
  EXPECT_EQ(pixelsNear(frame(135), kRed, 0, 0, 1024, 768), 0);
  EXPECT_EQ(pixelsNear(frame(135), kBlue, 190, 60, 310, 140), 120 * 80);
  // The bar is drawn with the interface scene too: the gem (green) fills its slot (x 10 to
  // 65, y 678 to 733) around the over-HUD scene's small cover (x 22 to 52, y 690 to 720).
  constexpr uint32_t kGreen = 0x00FF00;
  EXPECT_GT(pixelsNear(frame(90), kGreen, 10, 678, 65, 733), 55 * 55 - 30 * 30 - 200);
  EXPECT_EQ(pixelsNear(frame(90), kBlue, 22, 690, 52, 720), 30 * 30);
}

// A found object at the default settings, 120 by 80 pixels in front of a wall: clicked at
// step 10, it swells for 70 steps drawn larger (frame 20), then dissolves from the left about a
// pixel a step, the wall showing where it was (frames 100 and 160), and is gone a little after
// 2 s, when the round ends (frame 210).
TEST_F(GameFolder, FoundObjectDissolvesFromTheLeft) {
  std::string arguments = "--headless --no-splash --steps 215 --seed 1";
  const char *const shots[] = {"dissolve_20", "dissolve_100", "dissolve_160", "dissolve_210"};
  for (const char *shot : shots) {
    arguments += std::string(" --screenshot ") + (std::strchr(shot, '_') + 1) + ":" + temp_ + "/" + shot + ".png";
  }
  GameRun game{"gameplay_dissolve", arguments.c_str(), 0, "input.txt"};
  std::string output;
  ASSERT_EQ(run(game, output), 0) << readFile(temp_ + "/stderr.txt");
  EXPECT_EQ(output, readFile(kGames + game.folder + "/expected.txt"));
  for (const char *shot : shots) {
    std::string bytes = readFile(temp_ + "/" + shot + ".png");
    KImage frame;
    ASSERT_TRUE(KImageHandler::decodeImage(K_IMAGE_PNG, reinterpret_cast<const uint8_t *>(bytes.data()),
                                           static_cast<uint32_t>(bytes.size()), &frame))
        << shot;
    EXPECT_TRUE(render_test::matchesGolden(frame, std::string("gameplay_") + shot));
  }
}

// The journal folder's letter, 40 pixels square at (300, 300), alone on the screen (10);
// half-way to the journal's corner (60, 673) at step 76 of 150, swollen to twice its size
// and 100 pixels above the straight line (95); gone once it has arrived (190).
TEST_F(GameFolder, JournalLetterFliesAlongItsArc) {
  GameRun shots = {"gameplay_journal", nullptr, 0, "input.txt"};
  std::string arguments = shotArguments(195, {10, 95, 190});
  shots.arguments = arguments.c_str();
  std::string output;
  ASSERT_EQ(run(shots, output), 0) << readFile(temp_ + "/stderr.txt");
  Lit still = litPixels(frame(10), 278, 278, 322, 322);
  EXPECT_GT(still.inside, 1000);
  EXPECT_EQ(still.outside, 0) << still.firstX << "," << still.firstY;
  Lit flying = litPixels(frame(95), 124, 335, 233, 444);
  EXPECT_GT(flying.inside, 6000);
  EXPECT_EQ(flying.outside, 0) << flying.firstX << "," << flying.firstY;
  Lit arrived = litPixels(frame(190), 0, 0, 1024, 768);
  EXPECT_EQ(arrived.inside, 0);
}

// A text too wide and too high for its element is laid out smaller, within the element: the
// banner's "Welcome to the old lighthouse" (300 by 40 at (512, 200), centred) would wrap onto two
// lines of 28 pixels at full size; every lit pixel near it lies inside its box.
TEST_F(GameFolder, ATextTooBigForItsBoxIsDrawnSmallerWithinIt) {
  std::string arguments = shotArguments(5, {5});
  GameRun game{"text_fit_check", arguments.c_str(), 0};
  std::string output;
  ASSERT_EQ(run(game, output), 0) << readFile(temp_ + "/stderr.txt");
  int inBox = litPixels(frame(5), 362, 180, 662, 220).inside;
  int nearBox = litPixels(frame(5), 300, 140, 724, 260).inside;
  EXPECT_GT(inBox, 300);
  EXPECT_EQ(nearBox, inBox);
}

// A voiced line with a text in the workbook shows it as a subtitle near the bottom of the
// screen while it plays and a moment more (frame 40), then no longer (frame 200); a line
// without a text shows nothing (frame 260, while "quiet" plays); with the option turned off
// in options.cfg no subtitle shows at all.
TEST_F(GameFolder, VoicedLinesShowSubtitlesUnlessTurnedOff) {
  std::string arguments = shotArguments(262, {40, 200, 260});
  GameRun game{"gameplay_subtitles", arguments.c_str(), 0};
  std::string output;
  ASSERT_EQ(run(game, output), 0) << readFile(temp_ + "/stderr.txt");
  Lit shown = litPixels(frame(40), 0, 560, 1024, 660);
  EXPECT_GT(shown.inside, 300);
  EXPECT_EQ(shown.outside, 0) << shown.firstX << "," << shown.firstY;
  EXPECT_EQ(litPixels(frame(200), 0, 0, 1024, 768).inside, 0);
  EXPECT_EQ(litPixels(frame(260), 0, 0, 1024, 768).inside, 0);

  std::string off = temp_ + "/state" + std::to_string(runs_) + "/CE";
  ASSERT_EQ(std::system(("mkdir -p " + off + " && printf 'subtitles=0\\n' > " + off + "/options.cfg").c_str()), 0);
  ASSERT_EQ(run(game, output), 0) << readFile(temp_ + "/stderr.txt");
  EXPECT_EQ(litPixels(frame(40), 0, 0, 1024, 768).inside, 0);
}

}  // namespace
