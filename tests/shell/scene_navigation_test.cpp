// A game folder walked through headless: the office fades in, opens its zoom zone, a scripted
// click on nothing closes it, and the office is left through its portal into the hall. The scripts print every scene event with its
// step; frames of the layer half open and of the change half-way are compared with goldens.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "engine/codecs/image.h"
#include "engine/render/render_test_support.h"
#include "read_file.h"

namespace {

const std::string kEngine = std::string(LUMENFALL_BINARY_DIR) + "/src/lumenfall";
const std::string kGame = std::string(LUMENFALL_FIXTURES) + "/games/scene_navigation";

bool decodePng(const std::string &path, KImage &image) {
  std::string bytes = readFile(path);
  return !bytes.empty() && KImageHandler::decodeImage(K_IMAGE_PNG, reinterpret_cast<const uint8_t *>(bytes.data()),
                                                      static_cast<uint32_t>(bytes.size()), &image);
}

TEST(SceneNavigation, WalksThroughTheScenesWithTheirEventsAndTransitions) {
  char folder[] = "/tmp/lumenfall-nav-XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  std::string temp = folder;
  // Frame 46: the zoom zone half open over the office; 162: the office half left toward the
  // portal; 198: the hall half entered.
  struct Shot {
    int frame;
    const char *golden;
  };
  const Shot shots[] = {{46, "navigation_layer_half"}, {162, "navigation_leave_half"}, {198, "navigation_enter_half"}};
  std::string command = kEngine + " --headless --no-splash --steps 230 --seed 1 --console --state " + temp +
                        "/state --data " + kGame + " --input " + kGame + "/input.txt";
  for (const Shot &shot : shots) command += " --screenshot " + std::to_string(shot.frame) + ":" + temp + "/" + shot.golden + ".png";
  int status = std::system((command + " >" + temp + "/stdout.txt 2>" + temp + "/stderr.txt").c_str());
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << readFile(temp + "/stderr.txt");
  EXPECT_EQ(readFile(temp + "/stdout.txt"), readFile(kGame + "/expected.txt"));
  for (const Shot &shot : shots) {
    KImage frame;
    ASSERT_TRUE(decodePng(temp + "/" + shot.golden + ".png", frame)) << shot.golden;
    EXPECT_TRUE(render_test::matchesGolden(frame, shot.golden));
  }
  EXPECT_EQ(std::system(("rm -rf " + temp).c_str()), 0);
}

}  // namespace
