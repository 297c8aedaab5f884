// KUIElement: animations of position, blend, scale and rotation, and the per-frame update.
#include <cmath>

#include "engine/ui/ui_element.h"
#include "engine/ui/ui_toolkit.h"
#include "engine/window/window.h"

namespace {

constexpr double kHalfPi = 1.5707963267948966;
constexpr double kPi = 3.141592653589793;

// Maps progress t in [0, 1] to eased progress with the same ends. At t = 0.5, ease-in gives about
// 0.29, ease-out about 0.71 and ease-in-out 0.5. Unknown curves are linear.
double curveAt(int32_t curve, double t) {
  switch (curve) {
    case K_UI_EASE_IN:
      return 1 - std::sin((1 - t) * kHalfPi);
    case K_UI_EASE_OUT:
      return std::sin(t * kHalfPi);
    case K_UI_EASE_IN_OUT:
      return (1 - std::cos(t * kPi)) / 2;
    default:
      return t;
  }
}

}  // namespace

void KUIElement::startChannel(Channel &channel, float from, float to, double delay, double duration, int32_t curve) {
  channel.from = from;
  channel.to = to;
  channel.value = from;
  // Negative delays and durations count as zero; a zero duration jumps to the end value on the
  // next advance.
  channel.delay = delay > 0 ? delay : 0;
  channel.duration = duration > 0 ? duration : 0;
  channel.elapsed = 0;
  channel.curve = curve;
  channel.done = false;
}

void KUIElement::animatePosition(float fromX, float fromY, float toX, float toY, double delay, double duration,
                                 int32_t curve) {
  startChannel(xChannel_, fromX, toX, delay, duration, curve);
  startChannel(yChannel_, fromY, toY, delay, duration, curve);
  animationFlags_ |= kAnimPosition;
  // The element shows the start value at once, before the first frame advances it.
  setPosition(fromX, fromY);
}

void KUIElement::animateBlend(float from, float to, double delay, double duration, int32_t curve) {
  startChannel(blendChannel_, from, to, delay, duration, curve);
  animationFlags_ |= kAnimBlend;
  setBlend(from);
}

void KUIElement::animateScale(float from, float to, double delay, double duration, int32_t curve) {
  startChannel(scaleChannel_, from, to, delay, duration, curve);
  animationFlags_ |= kAnimScale;
  setScale(from);
}

void KUIElement::animateRotation(float from, float to, double delay, double duration, int32_t curve) {
  startChannel(rotationChannel_, from, to, delay, duration, curve);
  animationFlags_ |= kAnimRotation;
  setRotation(from);
}

// Delay first, then the elapsed time up to the duration; a channel without duration holds its
// end value.
static void advance(double milliseconds, float &value, bool &done, double &delay, double &duration,
                    double &elapsed, float from, float to, int32_t curve) {
  if (done) return;
  if (delay > 0) {
    // The part of a frame left after the delay counts toward the animation: a delay of 100 and a
    // frame of 150 leave 50 ms of elapsed time.
    double used = milliseconds < delay ? milliseconds : delay;
    delay -= used;
    milliseconds -= used;
    if (delay > 0) return;
  }
  if (duration <= 0) {
    value = to;
    done = true;
    return;
  }
  elapsed += milliseconds;
  if (elapsed >= duration) {
    value = to;
    done = true;
    duration = 0;
    return;
  }
  // Linear, from 0 to 100 over 200 ms with 50 ms elapsed, this gives 25.
  value = from + (to - from) * static_cast<float>(curveAt(curve, elapsed / duration));
}

void KUIElement::advanceAnimations(double milliseconds) {
  if (animationFlags_ == 0) return;
  auto step = [milliseconds](Channel &c) {
    advance(milliseconds, c.value, c.done, c.delay, c.duration, c.elapsed, c.from, c.to, c.curve);
  };
  if (animationFlags_ & kAnimPosition) {
    step(xChannel_);
    step(yChannel_);
    setPosition(xChannel_.value, yChannel_.value);
    // Position counts as finished only when both axes are.
    if (xChannel_.done && yChannel_.done) animationFlags_ &= ~kAnimPosition;
  }
  if (animationFlags_ & kAnimBlend) {
    step(blendChannel_);
    setBlend(blendChannel_.value);
    if (blendChannel_.done) animationFlags_ &= ~kAnimBlend;
  }
  if (animationFlags_ & kAnimScale) {
    step(scaleChannel_);
    setScale(scaleChannel_.value);
    if (scaleChannel_.done) animationFlags_ &= ~kAnimScale;
  }
  if (animationFlags_ & kAnimRotation) {
    step(rotationChannel_);
    setRotation(rotationChannel_.value);
    if (rotationChannel_.done) animationFlags_ &= ~kAnimRotation;
  }
  // Set only in the frame in which the last channel finishes, since an element with no flags
  // returns early.
  if (animationFlags_ == 0) KUIToolkit::get().animationEnded = true;
}

void KUIElement::updateAll() {
  KUIToolkit &kit = KUIToolkit::get();
  if (!kit.root) return;
  // Negative frame times are clamped so that no channel's time goes backwards.
  double frame = kit.window ? kit.window->getFrameTime() : 0;
  if (frame < 0) frame = 0;
  // Cleared before the walk so that only channels ending in this frame trigger the hover refresh.
  kit.animationEnded = false;
  // Depth first; an element may remove itself or its children in onUpdate, so the next
  // sibling is taken before the children are visited.
  struct Walk {
    static void visit(KUIElement *element, double frame) {
      element->advanceAnimations(frame);
      element->onUpdate();
      for (KUIElement *child = element->firstChild_; child;) {
        KUIElement *next = child->next_;
        visit(child, frame);
        child = next;
      }
    }
  };
  Walk::visit(kit.root, frame);
  if (kit.animationEnded) {
    kit.animationEnded = false;
    // A finished element becomes a hit candidate again, because candidates need no running
    // animation, so a synthetic move recomputes the hover under a still pointer.
    KUIToolkit::refreshHover();
  }
}
