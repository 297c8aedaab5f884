// What the element and task handlers contribute while the hint search scans a scene's script.
#include <cstring>

#include "gameplay/hint_search.h"
#include "scene/element.h"
#include "scene/scene.h"
#include "script/command_params.h"
#include "script/script.h"
#include "script/script_context.h"

namespace {

// An element takes part while it is visible, or while invisible if its proActive is nonzero; any
// other element contributes nothing to the scan.
bool interactive(const HoElement *element) {
  return element->visible || element->proActive.asInteger() != 0;
}

// A nonzero noHint keeps the element out of the on_look, on_click, on_use and on_goto
// contributions; on_pick does not check it.
bool hinted(const HoElement *element) { return element->noHint.asInteger() == 0; }

// The scene an element variable "goto_scene" holds, or null.
HoScene *gotoScene(HoScriptContext *context, const HoElement *element) {
  // If "goto_scene" was never interned, no element can hold the variable, so null is returned
  // without searching; only a value of kind kValueScene counts.
  const char *name = context->names().find("goto_scene");
  HoVariable *variable = name ? element->variables.find(name) : nullptr;
  if (!variable || !variable->value || variable->value->kind != kValueScene) return nullptr;
  return variable->value->scene;
}

}  // namespace

void HoHintSearch::handlerMet(HoScript *script, HoCommand *command, HoTask *task) {
  HoScriptContext *context = script->context;
  const char *handler = command->spec->name;
  bool isTask = task && task->isTask;
  if (std::strcmp(handler, "on_hint") == 0) {
    // offer(nullptr, nullptr) returns 0 only when no node with a via is current, so tasks are kept
    // only from the first scene; from a later scene the way in is offered as a remote candidate
    // instead.
    if (isTask && offer(nullptr, nullptr) == 0) tasks.append(task);
    return;
  }
  HoElement *element = task ? task->element : nullptr;
  if (!element || !interactive(element)) return;
  const HoValue *showHint = context->runtime.showHint;
  // A missing showHint counts as 0, so nothing is offered; 2 makes on_goto offer the door itself.
  int32_t show = showHint ? showHint->asInteger() : 0;
  bool shown = show > 0;
  if (std::strcmp(handler, "on_look") == 0) {
    if (!hinted(element)) return;
    // A look at an "mg_" element with a goto_scene queues that mini game for scanning, whatever
    // isTask and shown are.
    HoScene *miniGame = std::strncmp(element->name ? element->name : "", "mg_", 3) == 0
                            ? gotoScene(context, element)
                            : nullptr;
    if (miniGame) {
      // Outside the first scene the current node's via is kept, so the hint still points at the
      // way out of the first scene.
      HoElement *via = element->scene != active_ && current_ ? current_->via : element;
      return queueScene(via, miniGame);
    }
    if (isTask && shown) offer(element, nullptr);
  } else if (std::strcmp(handler, "on_pick") == 0) {
    if (isTask && shown) offer(element, nullptr);
  } else if (std::strcmp(handler, "on_click") == 0) {
    if (hinted(element) && isTask && shown) offer(element, nullptr);
  } else if (std::strcmp(handler, "on_use") == 0) {
    if (!isTask || !shown || !hinted(element)) return;
    HoInventoryItem *item = itemParameter(script, command, 0);
    // Only the normal scan (kOff) asks for a ready item; the glitter scan offers any use.
    if (itemMode_ == HoHintItemMode::kOff && !facts_->itemReady(context, item)) return;
    offer(element, item);
  } else if (std::strcmp(handler, "on_goto") == 0) {
    if (!hinted(element) || !shown) return;
    HoElement *via = currentVia() ? currentVia() : element;
    if (show == 2) {
      offer(element, nullptr);
    } else if (element->zoomZoneScene) {
      queueZoomZone(via, element->zoomZoneScene);
    } else if (element->portalScene && itemMode_ == HoHintItemMode::kOff && !visited(element->portalScene)) {
      queueScene(via, element->portalScene);
    }
  }
}
