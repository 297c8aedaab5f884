// Over-clicking: clicks that follow each other too fast in a hidden-object scene are counted
// and, past the configured count, punished with a pause in which input is blocked.
#include "core/configuration.h"
#include "core/numbers.h"
#include "scene/pointer_events.h"
#include "scene/pointer_steps.h"
#include "scene/scene.h"

namespace {

// Clicks on the bar at the bottom of the screen never count.
constexpr float kBarTop = 655.0f;

struct OverClickSettings {
  int32_t window = 20;  // steps within which the next click counts
  int32_t count = 3;    // counted clicks that earn the penalty
  int32_t pause = 2000; // steps of penalty
};

// Read every step, so a game can tune them while it runs.
OverClickSettings readSettings(const HoConfiguration *config) {
  OverClickSettings settings;
  if (!config) return settings;
  settings.window = secondsToSteps(config->getReal("hud.overclick.timeout", 0.2f));
  settings.count = config->getInteger("hud.overclick.count", 3);
  settings.pause = secondsToSteps(config->getReal("hud.overclick.pause", 20.0f));
  return settings;
}

}  // namespace

bool runOverClickStep(HoPointerState &pointer, const HoPointerStep &step) {
  OverClickSettings settings = readSettings(step.config);
  // The count decays by one per window that passes without a click.
  if (pointer.overClickWindow > 0 && --pointer.overClickWindow == 0 && pointer.overClickCount > 0) {
    pointer.overClickCount--;
    pointer.overClickWindow = settings.window;
  }
  bool busy = false;
  if (pointer.overClickPenalty > 0) {
    busy = pointer.overClickPenalty >= 2;
    pointer.overClickPenalty--;
  }
  HoScene *top = step.topScene;
  if (busy || step.busy || !top || !top->isHiddenObject || !pointer.clicked) return busy;
  if (pointer.overClickWindow > 0 && pointer.y < kBarTop) {
    pointer.overClickCount++;
    if (pointer.overClickCount >= settings.count) {
      pointer.clicked = 0;
      pointer.overClickCount = 0;
      pointer.overClickPenalty = settings.pause;
      raiseSceneEvent(top, "ho_punishment");
      busy = true;
    }
  }
  pointer.overClickWindow = settings.window;
  return busy;
}
