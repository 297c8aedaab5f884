// Save file names: ordinary names as they are, unsafe ones escaped, long ones shortened,
// and no two names sharing a file.
#include "persistence/save_names.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(SaveNames, OrdinaryNamesAreKeptAndUnsafeOnesEscaped) {
  struct Case {
    const char *profile, *save, *file;
  } cases[] = {
      {"Anna", nullptr, "/s/profile_Anna.sav"},
      {"Anna Lee-Smith", "Chapter 2 (final)!", "/s/profile_Anna Lee-Smith_Chapter 2 (final)!.sav"},
      {"Zoë", "50% done, ok?", "/s/profile_Zoë_50% done, ok?.sav"},
      {"J. R.", nullptr, "/s/profile_J. R..sav"},
      {"../x", nullptr, "/s/profile_%2E%2E%2Fx.sav"},
      {"a\\b", "c/d", "/s/profile_a%5Cb_c%2Fd.sav"},
      {"tab\there", nullptr, "/s/profile_tab%09here.sav"},
      {"wait...", nullptr, "/s/profile_wait%2E%2E%2E.sav"},
      {"100%2F", nullptr, "/s/profile_100%252F.sav"},
      {nullptr, nullptr, "/s/profile_.sav"},
  };
  for (const Case &c : cases) {
    std::string path = c.save ? namedGamePath("/s", c.profile, c.save) : runningGamePath("/s", c.profile);
    EXPECT_EQ(path, c.file);
  }
  EXPECT_EQ(olderBonusGamePath("/s", "Anna"), "/s/profile_Anna_ce.sav");
}

// Too long for the file system (with the suffixes this game adds): shortened with a hash of
// the whole name, so that two long names that share their start still differ.
TEST(SaveNames, LongNamesFitAndStayApart) {
  std::string a(300, 'a'), b = a + "b";
  std::set<std::string> files;
  for (const std::string &name : {a, b, std::string(240, 'a'), std::string(231, 'a')}) {
    std::string file = runningGamePath("", name.c_str()).substr(1);
    EXPECT_LE(file.size(), kFileNameBudget);
    files.insert(file);
  }
  std::string fits(231 - 0, 'a');
  EXPECT_EQ(runningGamePath("", fits.c_str()), "/profile_" + fits + ".sav");
  EXPECT_EQ(files.size(), 4u);
  std::string named = namedGamePath("", a.c_str(), b.c_str()).substr(1);
  EXPECT_LE(named.size(), kFileNameBudget);
  // A shortened name never ends inside a multi-byte character.
  std::string accents;
  for (int i = 0; i < 200; i++) accents += "é";
  std::string shortened = fileNamePart(accents.c_str(), 51);
  EXPECT_EQ(shortened.substr(0, 32), accents.substr(0, 32));
  EXPECT_EQ(shortened.size(), 32u + 18u);
}

}  // namespace
