// The three searches of the hint system: the hint (the current scene, its zoom zones, then
// reachable scenes by distance until something can be done directly), the glitter hint and
// the location check.
#include "gameplay/hint_search.h"

#include "scene/element.h"
#include "scene/scene.h"
#include "script/script.h"
#include "script/script_context.h"

namespace {

// A mini game worth a hint: it may be skipped.
bool skippable(HoScene *scene) {
  if (!scene->script) return false;
  for (const char *name : {"#skip_started", "#skip_enabled"}) {
    const char *interned = scene->context ? scene->context->names().find(name) : nullptr;
    HoVariable *variable = interned ? scene->script->variables.find(interned) : nullptr;
    if (variable && variable->value && variable->value->kind == kValueNumber && variable->value->number == 1.0f) {
      return true;
    }
  }
  return false;
}

}  // namespace

void HoHintSearch::offerMiniGame(HoScriptContext *, HoScene *scene, HoScene *active) {
  if (scene == active || !scene->isMiniGame || !skippable(scene)) return;
  if (scene->elements.count() > 0) offer(scene->elements[0], nullptr);
}

void HoHintSearch::searchHint(HoScriptContext *context, HoScene *active) {
  freeNodes();
  resetLists();
  rootRemoteCount = 0;
  active_ = active;
  if (!active) return;
  queueScene(nullptr, active);
  for (;;) {
    HoHintNode *node = zoomQueue_.take();
    if (!node) node = sceneQueue_.take();
    if (!node) break;
    // A scene already scanned by the same way adds nothing new; dropping it keeps scenes
    // that lead to each other from queueing one another for ever.
    if (visitedBy(node)) {
      delete node;
      continue;
    }
    visit(context, node, HoHintItemMode::kOff);
    offerMiniGame(context, node->scene, active);
    current_ = nullptr;
    if (!node->via) rootRemoteCount = remote.count();
    if (direct.count() != 0 && zoomQueue_.empty()) break;
  }
  freeNodes();
}

void HoHintSearch::searchGlitter(HoScriptContext *context, HoScene *active) {
  freeNodes();
  resetLists();
  active_ = active;
  if (!active) return;
  scanScene(context, active, HoHintItemMode::kOn);
  while (HoHintNode *node = zoomQueue_.take()) {
    if (visitedBy(node)) {
      delete node;
      continue;
    }
    visit(context, node, HoHintItemMode::kOn);
    current_ = nullptr;
  }
  freeNodes();
}

void HoHintSearch::searchLocation(HoScriptContext *context, HoScene *location) {
  freeNodes();
  resetLists();
  active_ = location;
  if (!location) return;
  scanScene(context, location, HoHintItemMode::kOff);
  if (direct.count() == 0) {
    while (HoHintNode *node = zoomQueue_.take()) {
      if (visitedBy(node)) {
        delete node;
        continue;
      }
      visit(context, node, HoHintItemMode::kOff);
      current_ = nullptr;
    }
  }
  if (direct.count() == 0) {
    while (HoHintNode *node = sceneQueue_.take()) {
      if (visitedBy(node)) {
        delete node;
        continue;
      }
      visited_.append(node);
      if (node->scene->parent != location) continue;
      current_ = node;
      scanScene(context, node->scene, HoHintItemMode::kOff);
      current_ = nullptr;
    }
  }
  if (direct.count() == 0 && remote.count() != 0) direct.append(remote[0]);
  freeNodes();
}
