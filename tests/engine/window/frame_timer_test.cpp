// Frame timing: the mean of the last eight frames, clamping, reset and pacing.
#include <gtest/gtest.h>

#include "engine/window/frame_timer.h"

namespace {

TEST(FrameTimer, DefaultUntilTwoFlips) {
  KFrameTimer timer;
  EXPECT_EQ(timer.getFrameTime(), 16.666666666666668);
  timer.recordFlip(1000);
  EXPECT_EQ(timer.getFrameTime(), 16.666666666666668);
  timer.recordFlip(1020);
  EXPECT_DOUBLE_EQ(timer.getFrameTime(), 20);
}

TEST(FrameTimer, MeanOfTheLastEightClamped) {
  KFrameTimer timer;
  double t = 0;
  timer.recordFlip(t);
  timer.recordFlip(t += 5000);  // clamped to 2000, then pushed out by the next eight
  EXPECT_DOUBLE_EQ(timer.getFrameTime(), 2000);
  for (int i = 0; i < 8; i++) timer.recordFlip(t += 10);
  EXPECT_DOUBLE_EQ(timer.getFrameTime(), 10);
  timer.recordFlip(t += 90);  // one 90 among seven 10s
  EXPECT_DOUBLE_EQ(timer.getFrameTime(), 20);
  timer.recordFlip(t - 50);  // a clock going back counts 0
  EXPECT_DOUBLE_EQ(timer.getFrameTime(), (6 * 10 + 90 + 0) / 8.0);
}

TEST(FrameTimer, ResetForgetsHistoryAndLastFlip) {
  KFrameTimer timer;
  timer.recordFlip(0);
  timer.recordFlip(40);
  timer.reset();
  EXPECT_FALSE(timer.hasPreviousFlip());
  EXPECT_EQ(timer.getFrameTime(), 16.666666666666668);
  timer.recordFlip(5000);  // no duration from before the reset
  EXPECT_EQ(timer.getFrameTime(), 16.666666666666668);
}

// At 60 frames a second the budget is 16.67 ms: whole milliseconds with the fraction carried,
// so three frames take exactly 50 ms.
TEST(FrameTimer, PacingCarriesTheFraction) {
  KFrameTimer timer;
  EXPECT_LT(timer.beginPacing(60), 0);  // no previous flip
  double t = 100;
  timer.recordFlip(t);
  for (int frame = 0; frame < 3; frame++) {
    double target = timer.beginPacing(60);
    EXPECT_GE(target - t, 16);
    EXPECT_LE(target - t, 17);
    t = target;
    timer.recordFlip(t);
  }
  EXPECT_DOUBLE_EQ(t, 150);
  EXPECT_LT(timer.beginPacing(0), 0);
  EXPECT_LT(timer.beginPacing(-1), 0);
}

}  // namespace
