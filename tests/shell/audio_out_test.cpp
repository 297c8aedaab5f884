// Game folders run headless with --audio-out: the WAV holds the run's sound on the virtual
// clock — a beep at half a second at the effects option's volume, then a music fading in from
// one second on — and two runs write the same file; a hover sound rises once the pointer is
// over its element.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/sound/volume_table.h"

namespace {

const std::string kEngine = std::string(LUMENFALL_BINARY_DIR) + "/src/lumenfall";
const std::string kGame = std::string(LUMENFALL_FIXTURES) + "/games/sound_run";
const std::string kHoverGame = std::string(LUMENFALL_FIXTURES) + "/games/hover_sound";
constexpr int kSteps = 300;
constexpr size_t kFramesPerStep = 441;

std::vector<uint8_t> readFile(const std::string &path) {
  std::ifstream file(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

class AudioOut : public testing::Test {
 protected:
  void SetUp() override {
    char folder[] = "/tmp/lumenfall-audio-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    temp_ = folder;
  }
  void TearDown() override { EXPECT_EQ(std::system(("rm -rf " + temp_).c_str()), 0); }

  // Runs the game; the WAV file's bytes.
  std::vector<uint8_t> run(const std::string &name, const std::string &game = kGame, const std::string &extra = "") {
    std::string wav = temp_ + "/" + name;
    std::string command = kEngine + " --headless --no-splash --steps " + std::to_string(kSteps) + " --state " + temp_ +
                          "/state_" + name + " --data " + game + " --audio-out " + wav + extra + " >/dev/null 2>" +
                          temp_ + "/stderr.txt";
    int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << readText(temp_ + "/stderr.txt");
    return readFile(wav);
  }
  static std::string readText(const std::string &path) {
    std::vector<uint8_t> bytes = readFile(path);
    return std::string(bytes.begin(), bytes.end());
  }

  std::string temp_;
};

// The left channel of a 16-bit stereo WAV at 44.1 kHz.
std::vector<double> leftChannel(const std::vector<uint8_t> &wav) {
  std::vector<double> left;
  if (wav.size() < 44 || memcmp(wav.data(), "RIFF", 4) != 0) return left;
  uint32_t rate, length;
  uint16_t channels, bits;
  memcpy(&channels, &wav[22], 2);
  memcpy(&rate, &wav[24], 4);
  memcpy(&bits, &wav[34], 2);
  memcpy(&length, &wav[40], 4);
  if (channels != 2 || rate != 44100 || bits != 16 || length != wav.size() - 44) return left;
  for (size_t i = 44; i + 3 < wav.size(); i += 4) left.push_back(static_cast<int16_t>(wav[i] | wav[i + 1] << 8));
  return left;
}

double tone(const std::vector<double> &signal, double frequency, size_t from, size_t to) {
  double w = 2 * M_PI * frequency / 44100, c = 2 * std::cos(w), s1 = 0, s2 = 0;
  for (size_t i = from; i < to; i++) {
    double s0 = signal[i] + c * s1 - s2;
    s2 = s1;
    s1 = s0;
  }
  return 2 * std::sqrt(std::max(0.0, s1 * s1 + s2 * s2 - c * s1 * s2)) / static_cast<double>(to - from);
}

TEST_F(AudioOut, TheRunsSoundAtItsTimes) {
  std::vector<uint8_t> first = run("first.wav");
  std::vector<double> left = leftChannel(first);
  ASSERT_EQ(left.size(), kSteps * kFramesPerStep);

  // Silence, then the beep from the frame whose step ran the half-second timer.
  size_t onset = 0;
  while (onset < left.size() && left[onset] == 0) onset++;
  EXPECT_NEAR(static_cast<double>(onset), 0.5 * 44100, kFramesPerStep);
  EXPECT_EQ(onset % kFramesPerStep, 0u);
  // At the effects option (0.75) through the volume table, for 0.2 s.
  double gain = gainOfHundredths(volumeHundredths(75));
  EXPECT_NEAR(tone(left, 1000, onset + 100, onset + 8700), 0.5 * 32767 * gain, 300);
  EXPECT_LT(tone(left, 1000, onset + 9000, onset + 17000), 30);

  // The music: nothing of it before one second, then rising step by step toward 0.75, which
  // it reaches 1.5 s later and keeps.
  std::vector<double> level;
  for (double at : {0.95, 1.2, 1.6, 2.0, 2.55, 2.9}) {
    size_t from = static_cast<size_t>(at * 44100);
    level.push_back(tone(left, 330, from, from + 2205));
  }
  EXPECT_LT(level[0], 5);
  EXPECT_LT(level[1], level[2]);
  EXPECT_LT(level[2], level[3]);
  EXPECT_LT(level[3], level[4]);
  EXPECT_NEAR(level[5], level[4], level[4] * 0.05);
  EXPECT_NEAR(level[5], 0.5 * 32767 * gainOfHundredths(volumeHundredths(75)), 1200);

  // The virtual clock makes the run repeat exactly.
  EXPECT_EQ(run("second.wav"), first);
}

// The crate's hover sound is silent until the pointer comes onto the crate at one second,
// then its gain rises by 0.01 a step to the full effects volume a second later.
TEST_F(AudioOut, HoverSoundRisesWhileThePointerIsOverItsElement) {
  std::vector<double> left = leftChannel(run("hover.wav", kHoverGame, " --input " + kHoverGame + "/input.txt"));
  ASSERT_EQ(left.size(), kSteps * kFramesPerStep);
  auto level = [&](double at) {
    size_t from = static_cast<size_t>(at * 44100);
    return tone(left, 1000, from, from + 2205);
  };
  double full = 0.5 * 32767 * gainOfHundredths(volumeHundredths(75));
  EXPECT_LT(level(0.9), 5);
  EXPECT_GT(level(1.2), 5);
  EXPECT_LT(level(1.2), level(1.6));
  EXPECT_LT(level(1.6), full * 0.8);
  EXPECT_NEAR(level(2.5), full, full * 0.1);
}

}  // namespace
