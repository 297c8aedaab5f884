// The ".anim" file: frame numbers as the format reads them, line ends, the 64-frame limit,
// files as editors save them, and what a malformed file logs.
#include <gtest/gtest.h>

#include <string>

#include "engine/system/system.h"
#include "scene/animation_file.h"

namespace {

std::string frames(const HoFrameSequence &sequence) {
  std::string out;
  for (int i = 0; i < sequence.length; i++) out += (i ? " " : "") + std::to_string(sequence.frames[i]);
  return out;
}

HoFrameSequence read(const std::string &text) {
  HoFrameSequence sequence;
  readAnimationFile(reinterpret_cast<const uint8_t *>(text.data()), text.size(), "hall/door.anim",
                    sequence);
  return sequence;
}

std::string fixture(const char *name) {
  return std::string("animations/") + name;
}

// Lines of the in-memory log holding text.
int logLinesWith(const std::string &text) {
  std::string log = KSystem::getMemoryLog();
  int count = 0;
  for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) count++;
  return count;
}

TEST(AnimationFile, FrameNumbers) {
  struct Case {
    const char *text;
    const char *frames;
    const char *logged;  // or null for no log line
  } cases[] = {
      {"0\n1\n2\n", "0 1 2", nullptr},
      {"5", "5", nullptr},                  // a last line without its line end
      {"4\r\n-3\r7\n", "4 -3 7", nullptr},  // CR LF, CR and LF each end one line
      {"12 13\n8\tx\n", "12 8", nullptr},   // the number ends at the first space or tab
      {"  7\n\t9\n", "7 9", nullptr},       // leading blanks
      {"\n\n4\n \n\n", "4", nullptr},       // empty lines hold no frame
      {"1x\n", "82", "Animation: hall/door.anim, line 1: '1x' is not a frame number, read as 82"},
      {"2\nabc def\n", "2 5451", "line 2: 'abc' is not a frame number, read as 5451, WARNING"},
      {"-\n", "0", "line 1: '-' is not a frame number, read as 0, WARNING"},
      {"1.5\n", "85", "line 1: '1.5' is not a frame number, read as 85, WARNING"},
  };
  for (const Case &c : cases) {
    KSystem::clearMemoryLog();
    EXPECT_EQ(frames(read(c.text)), c.frames) << c.text;
    if (c.logged) {
      EXPECT_EQ(logLinesWith(c.logged), 1) << c.text << "\n" << KSystem::getMemoryLog();
      EXPECT_EQ(logLinesWith(", WARNING"), 1) << c.text;
    } else {
      EXPECT_EQ(KSystem::getMemoryLog(), "") << c.text;
    }
  }
}

// Any earlier sequence is replaced, also by an empty file.
TEST(AnimationFile, ReplacesTheSequence) {
  HoFrameSequence sequence;
  std::string text = "9\n8\n7\n";
  readAnimationFile(reinterpret_cast<const uint8_t *>(text.data()), text.size(), "a", sequence);
  text = "1\n";
  EXPECT_EQ(readAnimationFile(reinterpret_cast<const uint8_t *>(text.data()), text.size(), "a",
                              sequence),
            1);
  EXPECT_EQ(frames(sequence), "1");
  EXPECT_EQ(readAnimationFile(nullptr, 0, "a", sequence), 0);
  EXPECT_EQ(sequence.length, 0);
}

class AnimationFileOnDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = KSystem::getDataPath();
    KSystem::setDataPath(LUMENFALL_FIXTURES);
    KSystem::clearMemoryLog();
  }
  void TearDown() override { KSystem::setDataPath(previous_.c_str()); }
  std::string previous_;
};

// Files saved by editors (made with seq, unix2dos and unix2mac; see
// tests/fixtures/particles/make_fixtures.sh).
TEST_F(AnimationFileOnDisk, EditorFiles) {
  HoFrameSequence sequence;
  EXPECT_EQ(loadAnimationFile(fixture("countdown.anim").c_str(), sequence), 5);  // CR alone
  EXPECT_EQ(frames(sequence), "3 2 1 0 -1");
  EXPECT_EQ(loadAnimationFile(fixture("notepad.anim").c_str(), sequence), 4);  // BOM, CR LF
  EXPECT_EQ(frames(sequence), "0 2 4 6");
  EXPECT_EQ(KSystem::getMemoryLog(), "");
  // Seventy lines: the first 64 are the sequence.
  EXPECT_EQ(loadAnimationFile(fixture("seventy.anim").c_str(), sequence), kMaxFrameSequence);
  EXPECT_EQ(sequence.frames[0], 0);
  EXPECT_EQ(sequence.frames[63], 63);
  EXPECT_EQ(logLinesWith("Animation: animations/seventy.anim, line 65: more than 64 frames, the "
                         "rest are ignored, WARNING"),
            1);
}

TEST_F(AnimationFileOnDisk, MissingFileLeavesNoSequence) {
  HoFrameSequence sequence;
  sequence.length = 3;
  EXPECT_EQ(loadAnimationFile("animations/none.anim", sequence), 0);
  EXPECT_EQ(sequence.length, 0);
  EXPECT_EQ(KSystem::getMemoryLog(), "");
}

// A picture saved under the name of an animation: read as far as it goes, with a bounded
// number of log lines.
TEST_F(AnimationFileOnDisk, BinaryFile) {
  HoFrameSequence sequence;
  int32_t length = loadAnimationFile(fixture("picture.anim").c_str(), sequence);
  EXPECT_GT(length, 0);
  EXPECT_LE(length, kMaxFrameSequence);
  EXPECT_GE(logLinesWith("is not a frame number"), 1);
  std::string many;
  for (int i = 0; i < 60; i++) many += "x\n";
  KSystem::clearMemoryLog();
  EXPECT_EQ(read(many).length, 60);
  EXPECT_EQ(logLinesWith("is not a frame number"), 20);
  EXPECT_EQ(logLinesWith("line 21: further problems not shown, WARNING"), 1);
}

}  // namespace
