// Cursor choice and the pointer light.
#include "scene/pointer_cursor.h"

#include "core/configuration.h"
#include "scene/element.h"
#include "scene/pointer_steps.h"
#include "scene/scene.h"

namespace {

constexpr int32_t kDefaultCursor = 255;
constexpr int32_t kPenaltyCursor = 14;
constexpr int32_t kPickCursor = 4;
constexpr float kDimmed = 0.33f;

struct CursorChoice {
  HoElement *element;
  int32_t defaultIndex;
};

// An element whose pointerIndex equals kDefaultCursor takes the choice's default index; for
// example, a pick hover with that index shows cursor 4.
int32_t cursorOf(const CursorChoice &choice) {
  int32_t index = choice.element->pointerIndex;
  return index == kDefaultCursor ? choice.defaultIndex : index;
}

}  // namespace

void selectCursor(HoPointerState &pointer, const HoCursorContext &context) {
  const HoScene *current = context.currentScene;
  // "#no_pointer" outranks every other case and hides the cursor, leaving its index unchanged.
  if (current && sceneFlag(current->noPointerValue)) {
    pointer.cursorAlpha = 0.0f;
    return;
  }
  if (pointer.overClickPenalty >= 1) {
    pointer.cursorIndex = kPenaltyCursor;
    pointer.cursorAlpha = 1.0f;
    return;
  }
  // A busy world dims cursor 0, but not while a scene change is running.
  if (context.busy && !context.transitionRunning) {
    pointer.cursorIndex = 0;
    pointer.cursorAlpha = kDimmed;
    return;
  }
  pointer.cursorAlpha = 1.0f;
  // Over the bar the hand shows, dimmed when the slot's item cannot be taken (still flying).
  if (context.overSlot) {
    pointer.cursorIndex = kPickCursor;
    pointer.cursorAlpha = context.slotTakeable ? 1.0f : kDimmed;
    return;
  }
  // The order is the priority: the first non-null among look, pick, use, goTo, item target, drag
  // hover and hovered decides the cursor. If all are null, the cursor is 0.
  const CursorChoice choices[] = {
      {pointer.look.hover, 1}, {pointer.pick.hover, 4}, {pointer.use.hover, 5}, {pointer.goTo.hover, 0},
      {pointer.itemTarget, 5}, {pointer.dragHover, 0},  {pointer.hovered, 0},
  };
  for (const CursorChoice &choice : choices) {
    if (!choice.element) continue;
    pointer.cursorIndex = cursorOf(choice);
    return;
  }
  pointer.cursorIndex = 0;
}

void stepPointerLight(HoPointerState &pointer, const HoConfiguration *config,
                      HoElement *const (&lights)[HoPointerState::kCursors]) {
  // The timeout is counted in steps, as seconds × 100, so 5 seconds gives 500 steps. A missing or
  // non-positive value turns lights off.
  float timeout = config ? config->getReal("pointers.lights.timeout", 0.0f) * 100.0f : 0.0f;
  // While a light plays, the counter stands still, so the wait starts again only after drawPointer
  // clears lightIndex.
  if (timeout <= 0.0f || pointer.lightIndex >= 0) return;
  pointer.lightCounter += 1.0f;
  if (pointer.lightCounter < timeout) return;
  // The counter resets even when the current cursor has no light, so the next try waits the full
  // timeout.
  pointer.lightCounter = 0.0f;
  int32_t index = pointer.cursorIndex;
  if (index < 0 || index >= HoPointerState::kCursors || !lights[index]) return;
  pointer.lightIndex = index;
  // Setting clock to 0 restarts the light's animation from its first frame.
  lights[index]->clock = 0.0f;
}
