// The built engine run headless end to end: exit status, options written, splash pictures,
// a click skipping the splash, bad arguments, and a second instance.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "engine/codecs/image.h"
#include "engine/window/window.h"

namespace {

const std::string kEngine = std::string(LUMENFALL_BINARY_DIR) + "/src/lumenfall";
const std::string kDemo = std::string(LUMENFALL_FIXTURES) + "/../../games/demo";

class HeadlessRun : public testing::Test {
 protected:
  void SetUp() override {
    char folder[] = "/tmp/lumenfall-run-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    temp = folder;
  }
  void TearDown() override { EXPECT_EQ(system(("rm -rf " + temp).c_str()), 0); }

  // Runs the engine with arguments in folder; returns its exit status, stderr in errors.
  int run(const std::string &arguments, const std::string &folder = ".") {
    std::string command = "cd " + folder + " && " + kEngine + " " + arguments + " >" + temp + "/stdout.txt 2>" +
                          temp + "/stderr.txt";
    int status = system(command.c_str());
    errors = read(temp + "/stderr.txt");
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  static std::string read(const std::string &path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  }

  static bool decode(const std::string &path, KImage &image) {
    std::string bytes = read(path);
    return KImageHandler::decodeImage(K_IMAGE_PNG, reinterpret_cast<const uint8_t *>(bytes.data()),
                                      static_cast<uint32_t>(bytes.size()), &image);
  }

  // Sum of red, green and blue over a rectangle.
  static uint64_t brightness(const KImage &image, int x0, int y0, int x1, int y1) {
    uint64_t sum = 0;
    for (int y = y0; y < y1; y++) {
      for (int x = x0; x < x1; x++) {
        uint32_t p = image.pixels[y * image.width + x];
        sum += (p & 0xFF) + (p >> 8 & 0xFF) + (p >> 16 & 0xFF);
      }
    }
    return sum;
  }

  std::string temp;
  std::string errors;
};

TEST_F(HeadlessRun, StepsThenNormalShutdown) {
  ASSERT_EQ(run("--headless --no-splash --steps 5 --state " + temp + "/state --data " + kDemo), 0) << errors;
  std::string options = read(temp + "/state/CE/options.cfg");
  EXPECT_EQ(options, "fullscreen=1\nhardware_cursor=0\nmusic=0.750\nsfx=0.750\nvoice=0.750\nsubtitles=1\n");
}

// Paths on the command line name files in the folder the engine starts in, whatever the data
// path: the options, the screenshot and the input file land or are read there.
TEST_F(HeadlessRun, RelativePathsAreTakenFromTheCurrentFolder) {
  ASSERT_EQ(symlink(kDemo.c_str(), (temp + "/game").c_str()), 0);
  std::ofstream(temp + "/input.txt") << "1 move 10 10\n";
  ASSERT_EQ(run("--headless --no-splash --steps 5 --state state --data game --input input.txt "
                "--screenshot 2:shot.png",
                temp),
            0)
      << errors;
  EXPECT_EQ(read(temp + "/state/CE/options.cfg"),
            "fullscreen=1\nhardware_cursor=0\nmusic=0.750\nsfx=0.750\nvoice=0.750\nsubtitles=1\n");
  KImage shot;
  EXPECT_TRUE(decode(temp + "/shot.png", shot));
}

TEST_F(HeadlessRun, SplashFadesTheLogoIn) {
  std::string shots = " --screenshot 50:" + temp + "/f50.png --screenshot 200:" + temp + "/f200.png";
  ASSERT_EQ(run("--headless --steps 1 --state " + temp + "/state --data " + kDemo + shots), 0) << errors;
  KImage half, full;
  ASSERT_TRUE(decode(temp + "/f50.png", half));
  ASSERT_TRUE(decode(temp + "/f200.png", full));
  ASSERT_EQ(full.width, 1024);
  ASSERT_EQ(full.height, 768);
  // The logo sits in the middle on black; at 500 ms it shows at half strength.
  uint64_t middle = brightness(full, 312, 234, 712, 534);
  EXPECT_GT(middle, 400u * 300u * 3u * 20u);
  EXPECT_EQ(brightness(full, 0, 0, 200, 150), 0u);
  double ratio = static_cast<double>(brightness(half, 312, 234, 712, 534)) / middle;
  EXPECT_NEAR(ratio, 0.5, 0.05);
}

// A click at 1500 ms jumps to the fade-out: the world (its first scene only beginning to fade
// in from black, and its pointer at the click) is there by frame 260, where an untouched
// splash would still show the logo. The left part of the logo's place, clear of the pointer,
// tells them apart.
TEST_F(HeadlessRun, ClickSkipsTheSplash) {
  std::ofstream(temp + "/input.txt") << "150 click 512 384\n";
  std::string common = "--headless --steps 20 --data " + kDemo + " --screenshot 260:" + temp;
  ASSERT_EQ(run(common + "/clicked.png --state " + temp + "/a --input " + temp + "/input.txt"), 0) << errors;
  ASSERT_EQ(run(common + "/plain.png --state " + temp + "/b"), 0) << errors;
  KImage clicked, plain;
  ASSERT_TRUE(decode(temp + "/clicked.png", clicked));
  ASSERT_TRUE(decode(temp + "/plain.png", plain));
  uint64_t logo = brightness(plain, 312, 234, 500, 534);
  EXPECT_GT(logo, 0u);
  EXPECT_LT(brightness(clicked, 312, 234, 500, 534) * 4, logo);
}

TEST_F(HeadlessRun, UnusableArgumentsExitTwoWithOneLine) {
  EXPECT_EQ(run("--steps lots"), 2);
  EXPECT_EQ(errors, "lumenfall: --steps wants a whole number from 0 to 1000000000000, got 'lots'\n");
  std::ofstream(temp + "/bad.txt") << "1 move 0 0\n2 jump\n";
  EXPECT_EQ(run("--headless --input " + temp + "/bad.txt"), 2);
  EXPECT_EQ(errors, "lumenfall: " + temp + "/bad.txt:2: unknown event 'jump'\n");
  EXPECT_EQ(run("--data " + temp + "/missing"), 2);
  EXPECT_EQ(errors, "lumenfall: --data: '" + temp + "/missing' is not a folder\n");
  ASSERT_EQ(system(("mkdir -p " + temp + "/no-game/data.pak " + temp + "/no-game/other").c_str()), 0);
  EXPECT_EQ(run("--headless --steps 1 --state " + temp + "/s --data " + temp + "/no-game"), 2);  // data.pak is a folder here
  EXPECT_EQ(errors, "lumenfall: --data: '" + temp + "/no-game' holds neither data/ nor data.pak\n");
  EXPECT_EQ(run("--pak-password-file " + temp + "/missing.txt"), 2);
}

TEST_F(HeadlessRun, SecondInstanceLeavesAtOnce) {
  std::string state = temp + "/state";
  ASSERT_EQ(system(("mkdir -p " + state).c_str()), 0);
  ASSERT_FALSE(KWindow::isAlreadyRunning("Lumenfall", state.c_str()));  // this process holds it
  EXPECT_EQ(run("--headless --no-splash --steps 5 --state " + state + " --data " + kDemo), 0);
  EXPECT_NE(access((state + "/__vandu_wclass_Lumenfall__").c_str(), F_OK), -1);
  EXPECT_EQ(access((state + "/CE/options.cfg").c_str(), F_OK), -1);  // it never started
  KWindow::isAlreadyRunning("released", temp.c_str());  // lets go of the first lock
}

}  // namespace

// --frame-stats writes one CSV row per frame that ran the world: the steps of every row add
// up to the run's steps, frames count up, and the whole frame is never shorter than its
// update and draw.
TEST_F(HeadlessRun, FrameStatsHaveARowPerWorldFrame) {
  ASSERT_EQ(run("--headless --no-splash --steps 40 --state " + temp + "/state --data " + kDemo +
                " --frame-stats stats.csv", temp), 0)
      << errors;
  std::istringstream rows(read(temp + "/stats.csv"));
  std::string line;
  ASSERT_TRUE(std::getline(rows, line));
  EXPECT_EQ(line, "frame,steps,update_us,draw_us,frame_us,scene");
  int64_t steps = 0, lastFrame = 0, count = 0;
  while (std::getline(rows, line)) {
    std::vector<std::string> fields;
    std::stringstream split(line);
    for (std::string field; std::getline(split, field, ',');) fields.push_back(field);
    if (!line.empty() && line.back() == ',') fields.push_back("");
    ASSERT_EQ(fields.size(), 6u) << line;
    int64_t frame = std::stoll(fields[0]), update = std::stoll(fields[2]), draw = std::stoll(fields[3]);
    EXPECT_GT(frame, lastFrame) << line;
    EXPECT_GE(update, 0) << line;
    EXPECT_GE(draw, 0) << line;
    EXPECT_GE(std::stoll(fields[4]), update + draw) << line;
    lastFrame = frame;
    steps += std::stoll(fields[1]);
    count++;
  }
  EXPECT_GT(count, 0);
  EXPECT_EQ(steps, 40);
}
