// The fixed-step clock and the splash clock.
#include <gtest/gtest.h>

#include "shell/frame_clock.h"
#include "shell/splash_timing.h"

namespace {

TEST(FrameClock, StepsAndBalance) {
  struct Case {
    double balance, frame;
    int32_t steps;
    double after;
  } cases[] = {
      {0, 35, 3, -5},      // the remainder carries over
      {0, 1000, 20, 0},    // clamped at -200 ms: at most 20 steps, the rest dropped
      {0, 5, 0, -5},       // too short for a step
      {-5, 5, 1, 0},       // ... which the next 5 ms frame completes
      {0, 0, 0, 0},
      {3, 10, 0, -7},      // a positive balance is owed first
      {-9.5, 0.6, 1, -0.1},
  };
  for (const Case &c : cases) {
    double balance = c.balance;
    EXPECT_EQ(advanceFrameClock(balance, c.frame), c.steps) << c.balance << " " << c.frame;
    EXPECT_NEAR(balance, c.after, 1e-9) << c.balance << " " << c.frame;
  }
}

TEST(FrameClock, StepsTrackTimeOverManyFrames) {
  double balance = 0;
  int64_t steps = 0;
  for (int frame = 0; frame < 600; frame++) steps += advanceFrameClock(balance, 16.666666666666668);
  EXPECT_EQ(steps, 1000);  // ten seconds
}

TEST(SplashClock, ClickSkipsOnlyBetweenOneAndThreeSeconds) {
  EXPECT_EQ(advanceSplash(400, 100, true), 500);     // too early
  EXPECT_EQ(advanceSplash(1400, 100, true), 3000);   // skips to the fade-out
  EXPECT_EQ(advanceSplash(900, 100, true), 1000);    // 1000 is not past the first second
  EXPECT_EQ(advanceSplash(2900, 100, true), 3000);
  EXPECT_EQ(advanceSplash(3100, 100, true), 3200);   // already fading out
  EXPECT_EQ(advanceSplash(1400, 100, false), 1500);
  EXPECT_DOUBLE_EQ(advanceSplash(100, 0, false), 100.01);
  EXPECT_DOUBLE_EQ(advanceSplash(100, -3, false), 100.01);
}

TEST(SplashClock, Opacity) {
  const double table[][2] = {{0, 0},      {500, 0.5}, {999, 0.999}, {1000, 1}, {2000, 1},
                             {3000, 1},   {3500, 0.5}, {4000, 0},    {4500, 0}};
  for (const auto &row : table) EXPECT_NEAR(splashOpacity(row[0]), row[1], 1e-12) << row[0];
}

}  // namespace
