// The particles file: every parameter letter with its defaults and scales, line endings and
// tokens, and what a malformed file logs.
#include <gtest/gtest.h>

#include <string>

#include "engine/system/system.h"
#include "media/particle_params.h"
#include "particle_test_support.h"

using namespace particle_test;

namespace {

std::string describe(const HoRange4 &r) {
  return std::to_string(r.startMin) + " " + std::to_string(r.startMax) + " : " +
         std::to_string(r.endMin) + " " + std::to_string(r.endMax);
}

TEST(ParticleParams, DefaultsBeforeAnyLine) {
  KSystem::clearMemoryLog();
  HoParticleParams p = paramsFrom("");
  EXPECT_EQ(logLinesWith("Particles: test.particles sets no parameter, WARNING"), 1);
  EXPECT_EQ(p.emissionPeriod, 100);
  EXPECT_EQ(p.burstInterval.first, 10);
  EXPECT_EQ(p.life.second, 100);
  EXPECT_FLOAT_EQ(p.burstSize.second, 1);
  EXPECT_FLOAT_EQ(p.spawnWidth.endMax, 10);
  EXPECT_FLOAT_EQ(p.fadeIn, 0.25f);
  EXPECT_FLOAT_EQ(p.alpha.second, 1);
  EXPECT_EQ(p.particleBudget, 0);
}

TEST(ParticleParams, FourRanges) {
  struct Case {
    const char *line;
    HoRange4 expected;
  } cases[] = {
      {"D 10 20 : 30 40", {10, 20, 30, 40}},
      {"D 10", {10, 10, 10, 10}},
      {"D 10 20", {10, 20, 10, 20}},
      {"D 10 :", {10, 10, 10, 10}},
      {"D 10 20 :", {10, 20, 10, 20}},
      {"D 10 : 30", {10, 10, 30, 30}},
      {"D 10 20 : 30", {10, 20, 30, 30}},
      {"D -5.5 : -7.25 0.5", {-5.5f, -5.5f, -7.25f, 0.5f}},
  };
  for (const Case &c : cases) {
    HoParticleParams p = paramsFrom(c.line);
    EXPECT_EQ(describe(p.direction), describe(c.expected)) << c.line;
  }
  // Each 4-range letter lands in its own field with its scale.
  EXPECT_EQ(describe(paramsFrom("N 1 2 : 3 4").rotation), describe({1, 2, 3, 4}));
  EXPECT_EQ(describe(paramsFrom("S 1 2 : 3 4").spawnWidth), describe({1, 2, 3, 4}));
  EXPECT_EQ(describe(paramsFrom("T 1 2 : 3 4").spawnHeight), describe({1, 2, 3, 4}));
  EXPECT_EQ(describe(paramsFrom("V 100 200 : 300").speed), describe({1, 2, 3, 3}));
  EXPECT_EQ(describe(paramsFrom("X 64").particleWidth), describe({64, 64, 64, 64}));
  EXPECT_EQ(describe(paramsFrom("Y 8 16").particleHeight), describe({8, 16, 8, 16}));
}

TEST(ParticleParams, PairsAndSteps) {
  HoParticleParams p = paramsFrom(
      "A 255 0\nR 51\nG 0 102\nB 255\nC 2 5\nE 20\nF 0.5\nH 1\nL 0.5 2\nW 5 -10\nZ 10\n");
  EXPECT_FLOAT_EQ(p.alpha.first, 1);
  EXPECT_FLOAT_EQ(p.alpha.second, 0);
  EXPECT_FLOAT_EQ(p.red.first, 0.2f);
  EXPECT_FLOAT_EQ(p.red.second, 0.2f);  // b defaults to a
  EXPECT_FLOAT_EQ(p.green.second, 0.4f);
  EXPECT_FLOAT_EQ(p.blue.first, 1);
  EXPECT_FLOAT_EQ(p.burstSize.first, 2);
  EXPECT_FLOAT_EQ(p.burstSize.second, 5);
  EXPECT_EQ(p.burstInterval.first, 5);  // 20 bursts a second: every 5 steps
  EXPECT_EQ(p.burstInterval.second, 5);
  EXPECT_FLOAT_EQ(p.fadeIn, 0.5f);
  EXPECT_FLOAT_EQ(p.fadeOut, 0.2f);  // the F line's own default, not the record's 0.25
  EXPECT_EQ(p.spawnShape, 1);
  EXPECT_EQ(p.life.first, 50);
  EXPECT_EQ(p.life.second, 200);
  EXPECT_FLOAT_EQ(p.gravityX, 0.0005f);
  EXPECT_FLOAT_EQ(p.gravityY, -0.001f);
  EXPECT_EQ(p.particleBudget, 10);

  struct Case {
    const char *line;
    int32_t first, second;
  } intervals[] = {{"E 0", 0, 0}, {"E 3", 33, 33}, {"E 20 -1", 5, 0}, {"E 0.5 200", 200, 1}};
  for (const Case &c : intervals) {
    HoParticleParams q = paramsFrom(c.line);
    EXPECT_EQ(q.burstInterval.first, c.first) << c.line;
    EXPECT_EQ(q.burstInterval.second, c.second) << c.line;
  }
  HoParticleParams bare = paramsFrom("C\nF\nW\n");
  EXPECT_FLOAT_EQ(bare.burstSize.first, 0);
  EXPECT_FLOAT_EQ(bare.burstSize.second, 0);
  EXPECT_FLOAT_EQ(bare.fadeIn, 0.2f);
  EXPECT_FLOAT_EQ(bare.fadeOut, 0.2f);
  EXPECT_FLOAT_EQ(bare.gravityY, 0);
  EXPECT_FLOAT_EQ(paramsFrom("W 5").gravityY, 0.0005f);  // b defaults to a
}

TEST(ParticleParams, TimingLine) {
  struct Case {
    const char *line;
    int32_t delayFirst, delaySecond, period, cycle;
  } cases[] = {
      {"Q 0 0 2 3", 0, 0, 200, 300},  // emits 2 s, pauses 1 s
      {"Q 0.5", 50, 50, 100, 0},
      {"Q -1 0.2", 0, 20, 100, 0},  // a delay not above 0 is 0
      {"Q 0 0 0", 0, 0, 0, 0},
  };
  for (const Case &c : cases) {
    HoParticleParams p = paramsFrom(c.line);
    EXPECT_EQ(p.startDelay.first, c.delayFirst) << c.line;
    EXPECT_EQ(p.startDelay.second, c.delaySecond) << c.line;
    EXPECT_EQ(p.emissionPeriod, c.period) << c.line;
    EXPECT_EQ(p.cycleLength, c.cycle) << c.line;
  }
}

TEST(ParticleParams, OptionsByLetter) {
  HoParticleParams p = paramsFrom("O A 1\nO I 2\nO Z 1\nO B 0\n");
  EXPECT_TRUE(p.option(kParticleOptionSquare));
  EXPECT_EQ(p.options[kParticleOptionElementAlpha], 2);
  EXPECT_EQ(p.options[25], 1);
  EXPECT_FALSE(p.option(kParticleOptionPlaceInWorld));
}

// What the lines set changes; what they do not keeps the value it had (a reload starts from
// the record as it is).
TEST(ParticleParams, LinesApplyOverTheCurrentValues) {
  HoParticleParams p = paramsFrom("L 3\nZ 7");
  std::string again = "Z 9";
  EXPECT_EQ(readParticleParams(reinterpret_cast<const uint8_t *>(again.data()), again.size(),
                               "again", p),
            1);
  EXPECT_EQ(p.life.first, 300);
  EXPECT_EQ(p.particleBudget, 9);
}

TEST(ParticleParams, LinesAndTokens) {
  struct Case {
    const char *text;
    int32_t life, applied;
  } cases[] = {
      {"L 2\r\nZ 1\r\n", 200, 2},           // CR LF
      {"Z 1\rL 2\r", 200, 2},               // CR alone
      {"  L\t2  \n", 200, 1},               // spaces and tabs separate tokens
      {"L2 3\n", 300, 1},                   // the first token's first character selects
      {"l 5\n# L 5\n-L 5\n", 100, 0},       // not a capital letter: ignored
      {"I 5\nJ\nK 1\nM 2\nP 3\nU 4\n", 100, 0},  // letters that set nothing
      {"\xEF\xBB\xBFL 4\n", 400, 1},         // a byte-order mark before the first line
      {"L 6", 600, 1},                      // a last line without its line end
  };
  for (const Case &c : cases) {
    HoParticleParams p;
    std::string text = c.text;
    int32_t applied =
        readParticleParams(reinterpret_cast<const uint8_t *>(text.data()), text.size(), "t", p);
    EXPECT_EQ(p.life.first, c.life) << c.text;
    EXPECT_EQ(applied, c.applied) << c.text;
  }
  // A NUL inside the file separates tokens like any control character.
  std::string withNul("L\0" "7\nZ 2\n", 8);
  HoParticleParams p;
  readParticleParams(reinterpret_cast<const uint8_t *>(withNul.data()), withNul.size(), "t", p);
  EXPECT_EQ(p.life.first, 700);
  EXPECT_EQ(p.particleBudget, 2);
}

// Each malformed line logs what is wrong with it, naming the file and the line, and is read
// as the format reads it.
TEST(ParticleParams, MalformedLinesAreLogged) {
  struct Case {
    const char *text;
    const char *logged;
    int32_t life;
    int32_t budget;
  } cases[] = {
      // Read digit by digit, unchecked: 'a' counts 49, so "abc" is 5451.
      {"Z 1\nL abc",
       "Particles: test.particles, line 2: L value 'abc' is not a number, read as 5451, WARNING",
       545100, 1},
      {"L", "line 1: L without a value, read as 0, WARNING", 0, 0},
      {"L 99999999999999999999999999999999999999999",
       "line 1: L value '9999999999999999999999999999999999999999' is out of range, read as 0",
       0, 0},
      {"O a 1", "line 1: O option 'a' is not a letter A-Z, WARNING", 100, 0},
      {"O AB 1", "line 1: O option 'AB' is not a letter A-Z, WARNING", 100, 0},
      {"O", "line 1: O without an option letter, WARNING", 100, 0},
      {"O B", "line 1: O B without a value, read as 0, WARNING", 100, 0},
      {"D 1 2 : 3 4 5", "line 1: D ignores the extra value '5', WARNING", 100, 0},
      {"L 1 2 3", "line 1: L ignores the extra value '3', WARNING", 100, 0},
      {"Z 1.5.2", "line 1: Z value '1.5.2' is not a number", 100, 1},  // 1.5 - 0.02 + 0.002
      {"Z -", "line 1: Z value '-' is not a number", 100, 0},
  };
  for (const Case &c : cases) {
    KSystem::clearMemoryLog();
    HoParticleParams p = paramsFrom(c.text);
    EXPECT_EQ(logLinesWith(c.logged), 1) << c.text << "\nlog:\n" << KSystem::getMemoryLog();
    EXPECT_EQ(logLinesWith(", WARNING"), 1) << c.text;
    EXPECT_EQ(p.life.first, c.life) << c.text;
    EXPECT_EQ(p.particleBudget, c.budget) << c.text;
  }
}

// A file of garbage logs a bounded number of lines.
TEST(ParticleParams, ManyMistakesLogAFewLines) {
  std::string text;
  for (int i = 0; i < 500; i++) text += "L x\n";
  KSystem::clearMemoryLog();
  paramsFrom(text);
  EXPECT_EQ(logLinesWith("is not a number"), 20);
  EXPECT_EQ(logLinesWith("line 21: further problems not shown, WARNING"), 1);
  EXPECT_EQ(logLinesWith("Particles:"), 21);
}

}  // namespace
