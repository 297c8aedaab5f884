// completePending: timers by countdown, animation actions by the clock's distance to its end,
// fade actions by the fade's steps left; ties to the timer found first (from the end of the
// list), then to the elements in list order, animation before fade.
#include "shell/world_pending.h"

#include <climits>
#include <cmath>

#include "scene/element.h"
#include "scene/scene.h"
#include "script/script.h"
#include "script/script_context.h"

namespace {

enum class Kind { kNone, kTimer, kAnimation, kFade };

struct Choice {
  Kind kind = Kind::kNone;
  int64_t timeLeft = INT64_MAX;
  int32_t timer = -1;
  HoElement *element = nullptr;

  void offer(Kind what, int64_t time, int32_t index, HoElement *at) {
    if (time >= timeLeft) return;
    kind = what, timeLeft = time, timer = index, element = at;
  }
};

// The fade ends at once; a fade-out hides the element.
void finishFade(HoElement *element) {
  element->fadeCounter = element->fadeLength = 0;
  if (!element->fadingIn) element->visible = 0;
}

int64_t clockDistance(const HoElement *element) {
  double distance = std::fabs(static_cast<double>(element->clockEnd) - static_cast<double>(element->clock));
  return distance < 9.0e18 ? static_cast<int64_t>(distance) : INT64_MAX - 1;
}

Choice choose(HoScript *script, HoScene *scene) {
  Choice choice;
  for (int32_t i = script->timers.count() - 1; i >= 0; i--) choice.offer(Kind::kTimer, script->timers[i]->countdown, i, nullptr);
  for (HoElement *element : scene->elements) {
    if (!element->fadeAction && element->fadeCounter < element->fadeLength) finishFade(element);
    if (element->animationAction) choice.offer(Kind::kAnimation, clockDistance(element), -1, element);
    if (element->fadeAction) {
      choice.offer(Kind::kFade, std::llabs(static_cast<int64_t>(element->fadeLength) - element->fadeCounter), -1, element);
    }
  }
  return choice;
}

}  // namespace

void completePending(HoScriptContext *context, HoScene *scene) {
  HoScript *script = scene ? scene->script : nullptr;
  if (!script) return;
  for (;;) {
    Choice choice = choose(script, scene);
    switch (choice.kind) {
      case Kind::kNone: return;
      case Kind::kTimer: {
        HoDeferred *timer = script->timers[choice.timer];
        script->timers.removeAt(choice.timer);
        runDeferred(context, timer);
        break;
      }
      case Kind::kAnimation: {
        HoDeferred *action = choice.element->animationAction;
        choice.element->animationAction = nullptr;
        runDeferred(context, action);
        break;
      }
      case Kind::kFade: {
        HoDeferred *action = choice.element->fadeAction;
        choice.element->fadeAction = nullptr;
        finishFade(choice.element);
        action->countdown = 0;
        script->timers.append(action);
        break;
      }
    }
  }
}
