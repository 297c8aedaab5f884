// Every text the player reads in the demo's walkthrough screenshots stands out from what is
// drawn behind it: within the box of each text, the contrast ratio of the text's colour to its
// background is at least 4.5:1. Measured on the golden pictures the walkthrough test holds the
// game to, so a change of colour, picture or place that makes a text hard to read fails here.
//
// In a box drawn tightly round a text most pixels are background: the background is the
// median luminance; the text is the luminance 1 % from the end that lies farther from it (the
// full strokes of the letters, not their smoothed edges).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cmath>
#include <string>
#include <vector>

#include "engine/codecs/image.h"
#include "read_file.h"

namespace {

const std::string kGoldens = std::string(LUMENFALL_FIXTURES) + "/render/";
const std::string kEngine = std::string(LUMENFALL_BINARY_DIR) + "/src/lumenfall";
const std::string kDemo = std::string(LUMENFALL_FIXTURES) + "/../../games/demo";
const std::string kWalkthrough = std::string(LUMENFALL_FIXTURES) + "/games/demo_walkthrough";

struct TextBox {
  const char *golden;
  const char *text;
  int left, top, right, bottom;
};

const TextBox kTexts[] = {
    // The players' dialog over the menu.
    {"demo_players", "Players", 440, 174, 584, 208},
    {"demo_players", "Ada", 490, 240, 535, 262},
    {"demo_players", "Bob", 490, 284, 535, 306},
    {"demo_players", "Select", 385, 540, 455, 562},
    {"demo_players", "Delete", 570, 540, 640, 562},
    // Delete asks in a line of the dialog where the title was.
    {"demo_delete_question", "Click Delete again to remove Bob", 340, 178, 684, 202},
    // The options.
    {"demo_options", "Options", 440, 174, 584, 208},
    {"demo_options", "Full screen", 388, 246, 500, 270},
    {"demo_options", "System pointer", 388, 296, 546, 320},
    {"demo_options", "Music", 248, 366, 310, 390},
    {"demo_options", "Effects", 248, 426, 320, 450},
    {"demo_options", "Voices", 248, 486, 318, 510},
    {"demo_options", "Subtitles", 388, 546, 482, 570},
    // A message in the harbour.
    {"demo_harbour", "Locked. Aunt Edda keeps the key in her cottage.", 268, 100, 756, 124},
    {"demo_harbour", "Locked. Edda's key must be in the cottage. (subtitle)", 290, 620, 734, 646},
    // The journal's objectives.
    {"demo_journal", "Relight the lamp", 108, 122, 412, 158},
    {"demo_journal", "The boats are still at sea. The light must", 108, 168, 420, 184},
    {"demo_journal", "Find Edda's key", 108, 224, 392, 260},
    {"demo_journal", "Edda hides her key among her curios.", 108, 270, 400, 288},
    // The search's list.
    {"demo_hint", "Horseshoe", 206, 681, 314, 699},
    {"demo_hint", "Ship in a bottle", 350, 681, 506, 699},
    {"demo_hint", "Teapot", 562, 681, 631, 699},
    {"demo_hint", "Scissors", 722, 681, 806, 699},
    {"demo_hint", "Bell", 240, 704, 280, 722},
    {"demo_hint", "Anchor", 393, 704, 464, 722},
    {"demo_hint", "Pocket watch", 530, 704, 662, 722},
    {"demo_hint", "Candle", 727, 704, 801, 722},
    {"demo_hint", "Spyglass", 215, 727, 306, 745},
    {"demo_hint", "Shell (3)", 385, 727, 470, 745},
    {"demo_hint", "Starfish", 556, 727, 636, 745},
    {"demo_hint", "Quill feather", 700, 727, 830, 745},
    // The search's reward and the voice's subtitle.
    {"demo_key_reward", "Edda's key was behind the curios!", 338, 100, 686, 124},
    {"demo_key_reward", "The key to the tower! (subtitle)", 400, 620, 626, 646},
    // The pause menu.
    {"demo_named_save", "Paused", 446, 162, 578, 198},
    {"demo_named_save", "Resume", 288, 220, 372, 242},
    {"demo_named_save", "Main menu", 272, 520, 388, 542},
    {"demo_named_save", "lamp room", 636, 381, 722, 399},
    // The lamp lit and the ending, with their voices' subtitles.
    {"demo_lamp_lit", "It burns! Come home, boats. (subtitle)", 364, 620, 662, 646},
    {"demo_ending", "The End", 436, 282, 590, 320},
    {"demo_ending", "One by one the boats came home. (subtitle)", 332, 620, 692, 646},
};

double channel(uint32_t value) {
  double c = static_cast<double>(value & 0xFF) / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// The relative luminance of an 0xAARRGGBB pixel.
double luminance(uint32_t pixel) {
  return 0.2126 * channel(pixel >> 16) + 0.7152 * channel(pixel >> 8) + 0.0722 * channel(pixel);
}

double ratio(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

// The contrast of the text in a box of a picture, as the file comment says.
double textContrast(const KImage &image, const TextBox &box) {
  std::vector<double> values;
  for (int y = box.top; y < box.bottom && y < image.height; y++) {
    for (int x = box.left; x < box.right && x < image.width; x++) values.push_back(luminance(image.pixels[y * image.width + x]));
  }
  if (values.size() < 100) return 0.0;
  std::sort(values.begin(), values.end());
  double background = values[values.size() / 2];
  size_t tail = values.size() / 100;
  double dark = values[tail], light = values[values.size() - 1 - tail];
  return std::max(ratio(dark, background), ratio(light, background));
}

bool decodePng(const std::string &path, KImage &image) {
  std::string bytes = readFile(path);
  image = KImage();
  return KImageHandler::decodeImage(K_IMAGE_PNG, reinterpret_cast<const uint8_t *>(bytes.data()),
                                    static_cast<uint32_t>(bytes.size()), &image);
}

TEST(DemoContrast, EveryTextStandsOutFromWhatIsBehindIt) {
  std::string loaded;
  KImage image;
  for (const TextBox &box : kTexts) {
    if (loaded != box.golden) {
      ASSERT_TRUE(decodePng(kGoldens + box.golden + ".png", image)) << box.golden;
      loaded = box.golden;
    }
    EXPECT_GE(textContrast(image, box), 4.5) << "\"" << box.text << "\" in " << box.golden;
  }
}

// The Extras dialog's message, which the walkthrough does not reach: a returning player opens
// Extras and saves the wallpaper (into a documents folder of the test's own); the line that
// says where it went is as readable as the rest.
TEST(DemoContrast, TheExtrasMessageStandsOut) {
  char folder[] = "/tmp/lumenfall-contrast-XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  std::string temp = folder;
  ASSERT_EQ(std::system(("mkdir -p " + temp + "/state " + temp + "/documents && cp -r " + kWalkthrough +
                         "/MenuAndHarbour.state/CE " + temp + "/state && printf '100 click 200 510\\n200 click 512 300\\n"
                         "210 move 900 700\\n' > " + temp + "/input.txt")
                            .c_str()),
            0);
  std::string command = "XDG_DOCUMENTS_DIR=" + temp + "/documents " + kEngine +
                        " --headless --no-splash --seed 1 --steps 260 --console --state " + temp + "/state --data " +
                        kDemo + " --input " + temp + "/input.txt --screenshot 250:" + temp + "/extras.png >" + temp +
                        "/stdout.txt 2>" + temp + "/stderr.txt";
  int status = std::system(command.c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << readFile(temp + "/stderr.txt");
  KImage image;
  ASSERT_TRUE(decodePng(temp + "/extras.png", image));
  // "Saved to" and the path, font 3, centred at (512, 460) within 560 pixels.
  EXPECT_GE(textContrast(image, {"extras", "Saved to ...", 240, 440, 784, 480}), 4.5);
  EXPECT_EQ(std::system(("rm -rf " + temp).c_str()), 0);
}

}  // namespace
