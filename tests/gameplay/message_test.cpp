// Message timing in update steps with the default fade of 50 steps: fading in, standing and
// fading out; a short message fading out the one on screen; a new one taking over at the
// present opacity; a message of no time ending; the elements' alpha multipliers.
#include <gtest/gtest.h>

#include <cmath>

#include "gameplay/message.h"
#include "scene/element.h"

namespace {

constexpr int32_t kFade = 50;

struct Message : testing::Test {
  Message() {
    setElementDefaults(&back);
    setElementDefaults(&text);
    state.back = &back;
    state.text = &text;
  }
  // Runs steps update steps; returns the opacity after the last.
  float run(int32_t steps) {
    for (int32_t i = 0; i < steps; i++) stepMessage(state, kFade);
    return messageOpacity(state, kFade);
  }
  const char *key() const { return text.text.textKey.asText(); }

  HoElement back, text;
  HoMessageState state;
};

TEST_F(Message, SixSecondsFadeInStandAndFadeOut) {
  showMessage(state, kFade, false, 600, "msg_hello");
  EXPECT_STREQ(key(), "msg_hello");
  EXPECT_EQ(messageOpacity(state, kFade), 0.0f);
  // Opacity after each step number, counted from the show.
  const struct {
    int32_t step;
    float opacity;
    bool shown;
  } points[] = {{1, 0.02f, true},   {25, 0.5f, true},  {50, 1.0f, true},  {300, 1.0f, true},
                {550, 1.0f, true},  {551, 0.98f, true}, {575, 0.5f, true}, {599, 0.02f, true},
                {600, 0.0f, false}, {601, 0.0f, false}};
  int32_t at = 0;
  for (const auto &point : points) {
    float opacity = run(point.step - at);
    at = point.step;
    EXPECT_NEAR(opacity, point.opacity, 1e-6) << "step " << point.step;
    EXPECT_EQ(state.shown, point.shown) << "step " << point.step;
    EXPECT_NEAR(back.alphaMultiplier, point.opacity, 1e-6) << "step " << point.step;
    EXPECT_NEAR(text.alphaMultiplier, point.opacity, 1e-6) << "step " << point.step;
  }
}

TEST_F(Message, AShortMessageFadesOutTheOneOnScreen) {
  showMessage(state, kFade, false, 600, "msg_long");
  run(100);
  showMessage(state, kFade, true, 20, "msg_short");
  EXPECT_STREQ(key(), "msg_long");
  EXPECT_TRUE(state.onTop);
  EXPECT_EQ(state.duration, 50);
  EXPECT_EQ(state.elapsed, 0);
  EXPECT_NEAR(run(1), 0.98f, 1e-6);
  EXPECT_NEAR(run(24), 0.5f, 1e-6);
  run(25);
  EXPECT_FALSE(state.shown);
  EXPECT_FALSE(state.onTop);
}

TEST_F(Message, ANewMessageStartsFromThePresentOpacity) {
  showMessage(state, kFade, false, 600, "msg_first");
  EXPECT_NEAR(run(25), 0.5f, 1e-6);
  showMessage(state, kFade, false, 300, "msg_second");
  EXPECT_STREQ(key(), "msg_second");
  EXPECT_EQ(state.elapsed, 25);
  EXPECT_EQ(state.duration, 300);
  EXPECT_NEAR(messageOpacity(state, kFade), 0.5f, 1e-6);
  EXPECT_NEAR(run(25), 1.0f, 1e-6);
}

// Shown for no time while nothing is shown: duration and elapsed both become the fade; the
// message must end in its next step, its opacity never below 0.
TEST_F(Message, NoTimeWhileNothingIsShownEnds) {
  showMessage(state, kFade, false, 0, "msg_none");
  EXPECT_EQ(messageOpacity(state, kFade), 0.0f);
  EXPECT_EQ(run(1), 0.0f);
  EXPECT_FALSE(state.shown);
  EXPECT_EQ(back.alphaMultiplier, 0.0f);
  // Without a fade time a message stands at full opacity and ends on time.
  showMessage(state, 0, false, 30, "msg_sharp");
  for (int32_t i = 0; i < 29; i++) stepMessage(state, 0);
  EXPECT_EQ(messageOpacity(state, 0), 1.0f);
  stepMessage(state, 0);
  EXPECT_FALSE(state.shown);
}

TEST_F(Message, MissingElementsKeepTheTiming) {
  HoMessageState bare;
  showMessage(bare, kFade, false, 100, "msg_bare");
  for (int32_t i = 0; i < 100; i++) stepMessage(bare, kFade);
  EXPECT_FALSE(bare.shown);
}

}  // namespace
