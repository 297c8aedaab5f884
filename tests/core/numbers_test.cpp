// Integer readings, steps, sine tables and the random generator.
#include <gtest/gtest.h>

#include <cmath>

#include "core/numbers.h"
#include "core/random.h"

namespace {

TEST(Numbers, RoundHalfAwayFromZero) {
  struct Case { double in; int32_t out; } cases[] = {
      {0.5, 1}, {0.49, 0}, {-0.5, -1}, {-0.49, 0}, {2.5, 3}, {-2.5, -3}, {0.0, 0}, {7.0, 7}};
  for (const Case &c : cases) EXPECT_EQ(roundToInteger(c.in), c.out) << c.in;
}

TEST(Numbers, SecondsBecomeSteps) {
  EXPECT_EQ(secondsToSteps(1.0), 100);
  EXPECT_EQ(secondsToSteps(0.5), 50);
  EXPECT_EQ(secondsToSteps(0.015), 2);
  EXPECT_EQ(secondsToSteps(0.0), 0);
}

TEST(Numbers, SineTableIndexRule) {
  EXPECT_EQ(trig::indexOfDegrees(90.0f), 16384);
  EXPECT_EQ(trig::indexOfDegrees(360.0f), 0);    // low 16 bits of 65536
  EXPECT_EQ(trig::indexOfDegrees(-90.0f), 49152);  // -16384 wraps
  EXPECT_FLOAT_EQ(trig::sinDegrees(90.0f), 1.0f);
  EXPECT_FLOAT_EQ(trig::cosDegrees(180.0f), -1.0f);
  EXPECT_NEAR(trig::sineTable()[1], std::sin(2.0 * M_PI / 65536), 1e-9);
  // Angles from data can be anything: beyond the 32-bit range of steps they read as 0.
  EXPECT_EQ(trig::indexOfDegrees(11796480.0f), 0);  // just past 2^31 steps
  EXPECT_EQ(trig::indexOfDegrees(1e30f), 0);
  EXPECT_EQ(trig::indexOfDegrees(-1e30f), 0);
  EXPECT_EQ(trig::indexOfDegrees(INFINITY), 0);
  EXPECT_EQ(trig::indexOfDegrees(NAN), 0);
}

TEST(Random, SeededSequenceIsMt19937) {
  seedRandom(5489);  // the reference seed: the 10000th output is 4123659995
  uint32_t value = 0;
  EXPECT_EQ(nextRandom(), 3499211612u);
  for (int i = 1; i < 10000; i++) value = nextRandom();
  EXPECT_EQ(value, 4123659995u);
}

TEST(Random, UnitAndIndexStayInRange) {
  seedRandom(1);
  for (int i = 0; i < 10000; i++) {
    double unit = randomUnit();
    ASSERT_GE(unit, 0.0);
    ASSERT_LT(unit, 1.0);
    int32_t index = randomIndex(4);
    ASSERT_GE(index, 0);
    ASSERT_LE(index, 3);
  }
  seedRandom(42);
  uint32_t a = nextRandom();
  seedRandom(42);
  EXPECT_EQ(nextRandom(), a);
}

}  // namespace
