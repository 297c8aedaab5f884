// Pick flights: the pose along the arc and the records' free list.
#include "gameplay/pick_flight.h"

namespace {

float lerp(float from, float to, float f) { return from + (to - from) * f; }

}  // namespace

HoFlightPose flightPose(const HoPickAnimation &flight, float f) {
  const HoFlightPose &a = flight.start;
  const HoFlightPose &b = flight.target;
  HoFlightPose pose;
  // The arc is f − f², which peaks at 0.25 at mid-flight: 400 × 0.25 lifts y by 100 pixels.
  float arc = f - f * f;
  pose.x = lerp(a.x, b.x, f);
  pose.y = lerp(a.y, b.y, f) - 400.0f * arc;
  // The longer start side is interpolated and the other follows the start's proportion: a 100×50
  // start keeps half its width as height.
  if (a.width > a.height) {
    pose.width = lerp(a.width, b.width, f);
    pose.height = pose.width * a.height / a.width;
  } else {
    pose.height = lerp(a.height, b.height, f);
    // A start without height has no proportion to keep.
    pose.width = a.height > 0.0f ? pose.height * a.width / a.height : lerp(a.width, b.width, f);
  }
  if (flight.kind != kFlightBack) {
    // The swell is 4 × arc + 1, which gives 2 at mid-flight and 1 at both ends.
    float swell = 4.0f * arc + 1.0f;
    pose.width *= swell;
    pose.height *= swell;
  }
  // The easing is 2f − f², so at half time angle and anchors are already 0.75 of the way.
  float eased = 2.0f * f - f * f;
  pose.angle = lerp(a.angle, b.angle, eased);
  pose.anchorX = lerp(a.anchorX, b.anchorX, eased);
  pose.anchorY = lerp(a.anchorY, b.anchorY, eased);
  return pose;
}

float flightAlpha(const HoPickAnimation &flight, float f) {
  if (flight.kind == kFlightToItem) return 1.0f;
  // The factor 6.6666665 is 1 / 0.15: alpha stays 1 until f = 0.85, and f = 0.925 gives 0.5.
  float alpha = (1.0f - f) * 6.6666665f;
  return alpha < 0.0f ? 0.0f : alpha > 1.0f ? 1.0f : alpha;
}

HoPickAnimation *HoPickFlights::take() {
  HoPickAnimation *flight = nullptr;
  if (free_.count() > 0) {
    // The last free record is reused and reset to its defaults.
    flight = free_[free_.count() - 1];
    free_.removeAt(free_.count() - 1);
    *flight = HoPickAnimation{};
  } else {
    // A deque does not move its elements when it grows, so the pointers held in running and free_
    // stay valid.
    flight = &records_.emplace_back();
  }
  running.append(flight);
  return flight;
}

void HoPickFlights::recycle(HoPickAnimation *flight) {
  int32_t at = running.indexOf(flight);
  // A record that is not running is ignored, so recycling twice has no effect.
  if (at < 0) return;
  // The others keep their order: flights are updated and drawn in start order.
  for (int32_t i = at; i + 1 < running.count(); i++) running.begin()[i] = running[i + 1];
  running.removeAt(running.count() - 1);
  free_.append(flight);
}

// New records go to the free list until made() reaches count.
void HoPickFlights::reserve(int32_t count) {
  while (made() < count) free_.append(&records_.emplace_back());
}
