// The clock step, track evaluation and the hand-over of finished actions.
#include "scene/element_clock.h"

#include <cmath>

#include "core/numbers.h"
#include "scene/element.h"
#include "scene/scene.h"
#include "scene/scene_records.h"
#include "script/deferred.h"
#include "script/runtime.h"
#include "script/script.h"
#include "script/script_objects.h"

namespace {

// One step of the running clock: backward runs stop at their end, forward runs from 0 or
// later go on for ever, forward runs from below 0 stop at their end.
void advanceClock(HoElement *e) {
  // An inactive element keeps its clock and its animating mark, so its run can end only after
  // active rises again.
  if (e->active.asInteger() <= 0) return;
  // A start above the end runs backward: start 10, end 0, speed 1 counts 9, 8, and so on down to
  // 0, clamps there and ends.
  if (e->clockStart > e->clockEnd) {
    e->clock -= e->clockSpeed;
    if (e->clock <= static_cast<float>(e->clockEnd)) {
      e->clock = static_cast<float>(e->clockEnd);
      e->animating = 0;
    }
    return;
  }
  e->clock += e->clockSpeed;
  // A run from a time of 0 or later has no end: the clock keeps going.
  if (e->clockStart >= 0) {
    // So animating clears on the very first step, and stepElementClocks hands over the run's
    // action at once.
    e->animating = 0;
  } else if (e->clock >= static_cast<float>(e->clockEnd)) {
    e->clock = static_cast<float>(e->clockEnd);
    e->animating = 0;
  }
}

void raiseFrameTriggers(HoElement *e) {
  if (e->frameTriggers.count() == 0) return;
  int32_t frame = roundToInteger(e->clock);
  // Clock 27.4 with length 10 rounds to 27 and wraps to frame 7; negative frames are compared
  // unwrapped.
  if (frame >= 0 && e->animationLength > 0) frame %= e->animationLength;
  for (HoFrameTrigger *trigger : e->frameTriggers) {
    // With a speed below 1 the same rounded frame can hold for several steps, raising its trigger
    // on each of them.
    if (trigger->frame == frame && trigger->event) trigger->event->pending = 1;
  }
}

// Floor division, so that clocks below 0 count their passes the same way.
int32_t passesOf(int32_t time, int32_t length) {
  int32_t q = time / length;
  // Division truncates toward zero, so time -3 with length 10 gives q 0; the nonzero negative
  // remainder moves it to pass -1.
  return (time % length != 0 && time < 0) ? q - 1 : q;
}

}  // namespace

void handOverAction(HoElement *element, HoDeferred *&action, HoRuntime *runtime) {
  HoDeferred *finished = action;
  // The slot is cleared before either early return, so the element never keeps an action it gave
  // up.
  action = nullptr;
  if (!finished) return;
  HoScript *script = element->scene ? element->scene->script : nullptr;
  if (!script) return discardDeferred(finished->script->context, finished);
  if (runtime && !finished->fx) runtime->busyCounter++;
  finished->countdown = 0;
  script->timers.append(finished);
}

void stepElementClocks(HoScene *scene, HoRuntime *runtime) {
  for (HoElement *e : scene->elements) {
    uint8_t wasAnimating = e->animating;
    float oldClock = e->clock;
    advanceClock(e);
    raiseFrameTriggers(e);
    if (e->animating) continue;
    bool ended = wasAnimating != 0;
    // Without a run ending, an after-animate ends when the rounded clock enters a new pass: length
    // 8, clock 14.6 to 15.6 rounds 15 to 16, pass 1 to 2.
    if (!ended && e->afterAnimatePending && e->animationLength >= 1) {
      int32_t length = e->animationLength;
      ended = passesOf(roundToInteger(oldClock), length) < passesOf(roundToInteger(e->clock), length);
    }
    if (!ended) continue;
    // The animation action is appended to the timers before the after-animate one.
    handOverAction(e, e->animationAction, runtime);
    if (e->afterAnimatePending) {
      e->afterAnimatePending = 0;
      handOverAction(e, e->afterAnimateAction, runtime);
    }
  }
}

float trackValueAt(const HoTrack &track, int32_t t, bool angle) {
  int32_t n = track.keyCount;
  if (n <= 0) return 0.0f;
  const int32_t *k = track.keyTimes;
  const float *v = track.keyValues;
  if (n == 1 || t < k[0]) return v[0];
  if (t > k[n - 1]) {
    if (k[n - 1] <= 0) return v[n - 1];
    // Keys at 0, 10, 20 and t 25 wrap to 5; when the first key is above 0 the wrapped time may
    // fall before it.
    t %= k[n - 1];
    if (t < k[0]) return v[0];
  }
  int32_t lo = 0, hi = n - 1;
  while (lo < hi - 1) {
    int32_t mid = (lo + hi) / 2;
    if (t < k[mid]) {
      hi = mid;
    } else {
      lo = mid;
    }
  }
  float a = v[lo], b = v[hi];
  if (angle && std::fabs(b - a) > 180.0f) {
    // a 10, b 350: the gap of 340 gives a turn of 360, a becomes 370, and the blend crosses 20
    // degrees rather than 340.
    float turn = (std::floor((std::fabs(b - a) - 180.0f) / 360.0f) + 1.0f) * 360.0f;
    if (a < b) {
      a += turn;
    } else {
      b += turn;
    }
  }
  int32_t span = k[hi] - k[lo];
  if (span == 0) return a;
  return a + (b - a) * static_cast<float>(t - k[lo]) / static_cast<float>(span);
}

void stepTracks(HoScene *scene) {
  for (HoTrack *track : scene->tracks) {
    HoElement *e = track->element;
    if (!e || !track->target) continue;
    bool angle = track->target == &e->angle;
    track->target->setNumber(trackValueAt(*track, roundToInteger(e->clock), angle));
  }
}

void resetClocksOnEnter(HoScene *scene) {
  for (HoElement *e : scene->elements) {
    // Clocks below 0 keep their value.
    if (e->clock > 0) e->clock = 0;
  }
}

void discardElementActions(HoScriptContext &context, HoScene *scene) {
  for (HoElement *e : scene->elements) {
    for (HoDeferred **slot : {&e->animationAction, &e->afterAnimateAction, &e->fadeAction}) {
      if (*slot) discardDeferred(&context, *slot);
      *slot = nullptr;
    }
  }
}
