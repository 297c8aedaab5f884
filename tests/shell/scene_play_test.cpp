// A scene in play, run by the built engine headless from scripted input: what its script
// prints (fades, animation runs, after_animate, a frame event, a click and a drag, each with
// its step), and screenshots of the scene and its particle effect against golden PNGs.
// LUMENFALL_UPDATE_GOLDEN=1 writes the screenshots as the new goldens.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "engine/codecs/image.h"
#include "read_file.h"

namespace {

const std::string kEngine = std::string(LUMENFALL_BINARY_DIR) + "/src/lumenfall";
const std::string kGame = std::string(LUMENFALL_FIXTURES) + "/games/scene_play";

bool decode(const std::string &path, KImage &image) {
  std::string bytes = readFile(path);
  return !bytes.empty() && KImageHandler::decodeImage(K_IMAGE_PNG, reinterpret_cast<const uint8_t *>(bytes.data()),
                                                      static_cast<uint32_t>(bytes.size()), &image);
}

// Pixels whose channels differ from the golden by more than tolerance.
int differingPixels(const KImage &shot, const KImage &golden, int tolerance) {
  if (shot.width != golden.width || shot.height != golden.height) return shot.width * shot.height + 1;
  int count = 0;
  for (int i = 0; i < shot.width * shot.height; i++) {
    uint32_t a = shot.pixels[i], b = golden.pixels[i];
    for (int shift = 0; shift < 24; shift += 8) {
      int d = static_cast<int>(a >> shift & 0xff) - static_cast<int>(b >> shift & 0xff);
      if (d > tolerance || d < -tolerance) {
        count++;
        break;
      }
    }
  }
  return count;
}

// One run serves both tests: its printed lines and two screenshots.
class ScenePlay : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    char folder[] = "/tmp/lumenfall-scene-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    temp_ = folder;
    std::string command = kEngine + " --headless --no-splash --console --seed 3 --steps 160 --state " + temp_ +
                          "/state --data " + kGame + " --input " + kGame + "/input.txt --screenshot 40:" + temp_ +
                          "/f40.png --screenshot 90:" + temp_ + "/f90.png >" + temp_ + "/stdout.txt 2>" + temp_ +
                          "/stderr.txt";
    int status = std::system(command.c_str());
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  static void TearDownTestSuite() { EXPECT_EQ(std::system(("rm -rf " + temp_).c_str()), 0); }

  static std::string temp_;
  static int status_;
};

std::string ScenePlay::temp_;
int ScenePlay::status_ = -1;

TEST_F(ScenePlay, ScriptsSeeEveryEventInItsStep) {
  ASSERT_EQ(status_, 0) << readFile(temp_ + "/stderr.txt");
  EXPECT_EQ(readFile(temp_ + "/stdout.txt"), readFile(kGame + "/expected.txt"));
}

// Frame 40: the additive glow half faded in after the click, the lamp's reordered frames,
// the child plank, the crop pair, the waving strips, the text and the sparks, the sparks the
// click fired over the crate, the bird still outside its crop rectangle; frame 90: the glow in full, the box dragged and hovered (its
// hover picture over it), the slider further on, the bird half inside the rectangle.
TEST_F(ScenePlay, ScreenshotsMatchTheGoldens) {
  ASSERT_EQ(status_, 0) << readFile(temp_ + "/stderr.txt");
  bool update = std::getenv("LUMENFALL_UPDATE_GOLDEN") != nullptr;
  for (const char *frame : {"f40", "f90"}) {
    std::string shot = temp_ + "/" + frame + ".png";
    std::string golden = kGame + "/golden/" + frame + ".png";
    if (update) {
      ASSERT_EQ(std::system(("mkdir -p " + kGame + "/golden && cp " + shot + " " + golden).c_str()), 0);
      continue;
    }
    KImage shotImage, goldenImage;
    ASSERT_TRUE(decode(shot, shotImage)) << shot;
    ASSERT_TRUE(decode(golden, goldenImage)) << golden;
    EXPECT_LE(differingPixels(shotImage, goldenImage, 4), 200) << frame;
  }
}

}  // namespace
