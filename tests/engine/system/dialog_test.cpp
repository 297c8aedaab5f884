// Tests of the message dialogs when they are switched off and when they cannot be shown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/system/system.h"
#include "scratch.h"

namespace {

std::vector<bool> hookCalls;
void recordHook(bool opening) { hookCalls.push_back(opening); }

class DialogTest : public testing::Test {
 protected:
  void SetUp() override {
    KSystem::clearMemoryLog();
    hookCalls.clear();
  }
  void TearDown() override {
    KSystem::setDialogsEnabled(true);
    KSystem::setDialogHook(nullptr);
  }
};

}  // namespace

TEST_F(DialogTest, DisabledDialogsLogTheirTextAndAnswerZero) {
  KSystem::setDialogsEnabled(false);
  KSystem::setDialogHook(recordHook);
  EXPECT_EQ(KSystem::showMessageDialog("Error opening file: x.cfg", "Quit", "Demo", "Retry"), 0);
  KSystem::showSoundCardError();
  std::string log = KSystem::getMemoryLog();
  EXPECT_NE(log.find("\"Demo\": Error opening file: x.cfg"), std::string::npos) << log;
  EXPECT_NE(log.find("\"Error\": Sound card is disabled or not available"), std::string::npos) << log;
  EXPECT_TRUE(hookCalls.empty());  // nothing was shown, so the window is left alone
}

// Without any display the dialog cannot be made: -1, logged, and the window hook is still
// undone.
TEST_F(DialogTest, NoDisplayAnswersMinusOne) {
  EnvironmentOverride env;
  env.set("DISPLAY", nullptr);
  env.set("WAYLAND_DISPLAY", nullptr);
  env.set("PATH", "/nonexistent");  // no helper program may show it either
  KSystem::setDialogHook(recordHook);
  EXPECT_EQ(KSystem::showMessageDialog("text", "OK", "Caption", nullptr), -1);
  EXPECT_NE(KSystem::getMemoryLog().find("System: cannot show message dialog"), std::string::npos);
  EXPECT_EQ(hookCalls, (std::vector<bool>{true, false}));
}
