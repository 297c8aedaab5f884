// HoInputPlayer: scripted input events become the window's synthetic input.
#include "shell/input_player.h"

#include "engine/window/window.h"

namespace {

// Builds a pointer event at the script's logical position; moves carry button 1 too.
KSyntheticInput pointerInput(KSyntheticKind kind, const HoInputEvent &event, int32_t button) {
  KSyntheticInput input;
  input.kind = kind;
  input.x = event.x;
  input.y = event.y;
  input.button = button;
  return input;
}

}  // namespace

void HoInputPlayer::load(std::vector<HoInputEvent> events) {
  events_ = std::move(events);
  next_ = 0;
  pendingReleases_.clear();
}

std::vector<KSyntheticInput> HoInputPlayer::inputsForFrame(int64_t frame) {
  // Releases held from the previous frame go first, so a click's button-up lands before anything
  // this frame presses.
  std::vector<KSyntheticInput> inputs = std::move(pendingReleases_);
  pendingReleases_.clear();
  while (next_ < events_.size() && events_[next_].frame < frame) next_++;  // frames gone by
  for (; next_ < events_.size() && events_[next_].frame == frame; next_++) {
    const HoInputEvent &event = events_[next_];
    KSyntheticInput key;
    key.virtualKey = event.virtualKey;
    switch (event.action) {
      case HoInputAction::Move:
        inputs.push_back(pointerInput(KSyntheticKind::Move, event, 1));
        break;
      case HoInputAction::Click:
      case HoInputAction::RightClick: {
        // click uses button 1 and rclick button 2; the move comes first so the press happens at
        // the event's position, and the release waits for the next frame.
        int32_t button = event.action == HoInputAction::Click ? 1 : 2;
        inputs.push_back(pointerInput(KSyntheticKind::Move, event, button));
        inputs.push_back(pointerInput(KSyntheticKind::ButtonDown, event, button));
        pendingReleases_.push_back(pointerInput(KSyntheticKind::ButtonUp, event, button));
        break;
      }
      // down and up are separate halves of a drag: nothing is queued, so the button stays held
      // until a later up event.
      case HoInputAction::Down:
        inputs.push_back(pointerInput(KSyntheticKind::Move, event, 1));
        inputs.push_back(pointerInput(KSyntheticKind::ButtonDown, event, 1));
        break;
      case HoInputAction::Up:
        inputs.push_back(pointerInput(KSyntheticKind::Move, event, 1));
        inputs.push_back(pointerInput(KSyntheticKind::ButtonUp, event, 1));
        break;
      case HoInputAction::Key:
        // The key press goes out now and its release is held for the next frame, like a click.
        key.kind = KSyntheticKind::KeyDown;
        inputs.push_back(key);
        key.kind = KSyntheticKind::KeyUp;
        pendingReleases_.push_back(key);
        break;
      case HoInputAction::Text:
        key.kind = KSyntheticKind::Text;
        key.text = event.text.c_str();  // events_ outlives the delivery
        inputs.push_back(key);
        break;
      case HoInputAction::FocusLost:
        key.kind = KSyntheticKind::FocusLost;
        inputs.push_back(key);
        break;
      case HoInputAction::FocusGained:
        key.kind = KSyntheticKind::FocusGained;
        inputs.push_back(key);
        break;
    }
  }
  return inputs;
}

// Inputs are injected in delivery order; the window applies them on its next processMessages,
// which runFrame calls right after.
void HoInputPlayer::deliver(int64_t frame, KWindow &window) {
  for (const KSyntheticInput &input : inputsForFrame(frame)) window.injectInput(input);
}
