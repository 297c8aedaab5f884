// Tests of KSystem::makeDataPath and the data path itself.
#include <gtest/gtest.h>

#include <string>

#include "engine/system/system.h"

namespace {

class DataPathTest : public testing::Test {
 protected:
  void SetUp() override { saved = KSystem::getDataPath(); }
  void TearDown() override { KSystem::setDataPath(saved.c_str()); }
  std::string saved;
};

}  // namespace

TEST_F(DataPathTest, NamesBecomePathsUnderTheGameFolder) {
  KSystem::setDataPath("/games/demo");
  struct Case {
    const char *name;
    const char *expected;
  };
  const Case cases[] = {
      {"data/scenes.cfg", "/games/demo/data/scenes.cfg"},
      {"data\\sounds\\a.wav", "/games/demo/data/sounds/a.wav"},
      {"\\data/x.png", "/games/demo/data/x.png"},   // a leading backslash is dropped
      {":data/x.png", "/games/demo/data/x.png"},    // so is a leading colon
      {"C:\\saves\\p.sav", "C:/saves/p.sav"},       // drive-letter form kept as it is
      {"/tmp/abs.cfg", "/tmp/abs.cfg"},             // absolute paths kept as they are
      {"", "/games/demo/"},
  };
  for (const Case &c : cases) {
    EXPECT_STREQ(KSystem::makeDataPath(c.name), c.expected) << c.name;
  }
  EXPECT_STREQ(KSystem::makeDataPath(nullptr), "/games/demo/");
}

TEST_F(DataPathTest, LongResultIsCutTo259Characters) {
  KSystem::setDataPath("/games/demo");
  std::string name(400, 'n');
  std::string result = KSystem::makeDataPath(name.c_str());
  EXPECT_EQ(result.size(), 259u);
  EXPECT_EQ(result, ("/games/demo/" + name).substr(0, 259));
}

TEST_F(DataPathTest, DataPathLosesTrailingSeparators) {
  KSystem::setDataPath("/games/demo//");
  EXPECT_STREQ(KSystem::getDataPath(), "/games/demo");
  KSystem::setDataPath("/");
  EXPECT_STREQ(KSystem::getDataPath(), "/");
}
