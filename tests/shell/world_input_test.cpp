// The world's sampled keys and buttons: a press is seen by exactly one update step.
#include <gtest/gtest.h>

#include "shell/world_input.h"

namespace {

// Frames of held (1) or released (0) states, each followed by its number of steps; pressed
// as the first step of each frame sees it.
TEST(WorldInput, APressIsSeenByOneStep) {
  struct Frame {
    bool down;
    int steps;
    bool pressedInFirstStep;
  };
  const Frame frames[] = {
      {false, 1, false},
      {true, 3, true},   // seen by the first of three steps only
      {true, 1, false},  // held over frames: no new press
      {false, 1, false},
      {true, 0, false},  // a frame without steps: the press waits
      {true, 1, true},
      {false, 1, false},
      {true, 2, true},
  };
  HoInputState input;
  for (const Frame &frame : frames) {
    HoInputState::sample(input.primary, frame.down);
    for (int step = 0; step < frame.steps; step++) {
      EXPECT_EQ(input.primary.pressed != 0, step == 0 && frame.pressedInFirstStep)
          << "frame " << (&frame - frames) << " step " << step;
      input.latch();
    }
  }
  // Keys behave alike, each on its own.
  HoInputState::sample(input.keys[24], true);
  EXPECT_TRUE(input.keys[24].pressed && !input.keys[25].pressed);
  input.latch();
  EXPECT_FALSE(input.keys[24].pressed);
  EXPECT_TRUE(input.keys[24].latched);
}

}  // namespace
