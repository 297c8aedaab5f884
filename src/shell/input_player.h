// Plays a parsed input script into the window, frame by frame.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/window/synthetic_input.h"
#include "shell/input_script.h"

class KWindow;

// A click or key event presses in its own frame and releases before the next frame's input
// sampling, so that the game's once-a-frame sampling sees the press.
class HoInputPlayer {
 public:
  void load(std::vector<HoInputEvent> events);
  // The window input for frame (from 1), in delivery order: releases held over from the
  // previous frame first, then this frame's events.
  std::vector<KSyntheticInput> inputsForFrame(int64_t frame);
  // Hands frame's input to the window (delivered by its next processMessages).
  void deliver(int64_t frame, KWindow &window);
  bool empty() const { return next_ >= events_.size() && pendingReleases_.empty(); }

 private:
  std::vector<HoInputEvent> events_;
  size_t next_ = 0;
  std::vector<KSyntheticInput> pendingReleases_;
};
