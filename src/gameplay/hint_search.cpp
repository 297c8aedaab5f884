// The hint search: the queues of scenes and zoom zones, the scan of one scene, the offers
// of candidates and the three searches over them.
#include "gameplay/hint_search.h"

#include "scene/element.h"
#include "scene/scene.h"
#include "script/script.h"
#include "script/script_context.h"
#include "script/task_runtime.h"

namespace {

bool interactive(const HoElement *element) {
  return element->visible || element->proActive.asInteger() != 0;
}

// indexOf is a linear search, keeping direct and remote free of duplicates.
void appendUnique(HoArray<HoElement> &list, HoElement *element) {
  if (list.indexOf(element) < 0) list.append(element);
}

}  // namespace

// A location maps to itself and any other scene to its parent, which may be null; offer compares
// these to tell direct candidates from remote ones.
HoScene *hintLocation(const HoElement *element) {
  HoScene *scene = element ? element->scene : nullptr;
  if (!scene) return nullptr;
  return scene->isLocation ? scene : scene->parent;
}

// The defaults know no hidden objects, so a hidden-object scene offers nothing through them and
// goes straight to its script.
bool HoHintFacts::stillToFind(const HoElement *) const { return false; }

HoElement *HoHintFacts::dropTarget(const HoElement *) const { return nullptr; }

bool HoHintFacts::itemReady(HoScriptContext *context, HoInventoryItem *item) const {
  if (!item) return false;
  HoScriptHost *host = context->host();
  // HoCreate::kNo reads the properties without creating them; any missing one makes the item not
  // ready. Counts compare as integers: count 3, total_count 3, used 0, picked 1 gives true.
  auto number = [&](const char *name) -> const HoValue * { return host->itemProperty(item, name, HoCreate::kNo); };
  const HoValue *used = number("used"), *picked = number("picked");
  const HoValue *count = number("count"), *total = number("total_count");
  if (!used || !picked || !count || !total) return false;
  return used->asNumber() == 0.0f && picked->asNumber() != 0.0f && count->asInteger() == total->asInteger();
}

void HoHintSearch::queue(Queue &queue, HoElement *via, HoScene *scene) {
  // The queue owns the node until it is taken; then visited_ owns it or the taker deletes it.
  HoHintNode *node = new HoHintNode;
  node->via = via;
  node->scene = scene;
  queue.nodes.append(node);
}

void HoHintSearch::resetLists() {
  direct.clear();
  items.clear();
  tasks.clear();
  remote.clear();
}

// Nodes still queued are freed from their queue; nodes taken were moved to the visited list.
void HoHintSearch::freeNodes() {
  for (Queue *queue : {&zoomQueue_, &sceneQueue_}) {
    // Only nodes from head on are deleted, since earlier ones were taken and are owned elsewhere.
    for (int32_t i = queue->head; i < queue->nodes.count(); i++) delete queue->nodes[i];
    queue->nodes.clear();
    queue->head = 0;
  }
  for (HoHintNode *node : visited_) delete node;
  visited_.clear();
  // current_ pointed into the visited nodes just deleted.
  current_ = nullptr;
}

bool HoHintSearch::visited(const HoScene *scene) const {
  for (HoHintNode *node : visited_) {
    if (node->scene == scene) return true;
  }
  return false;
}

bool HoHintSearch::visitedBy(const HoHintNode *node) const {
  for (HoHintNode *seen : visited_) {
    if (seen->scene == node->scene && seen->via == node->via) return true;
  }
  return false;
}

void HoHintSearch::visit(HoScriptContext *context, HoHintNode *node, HoHintItemMode mode) {
  // The node joins visited_ before the scan so handlers met during it see it as current and as
  // visited.
  visited_.append(node);
  current_ = node;
  scanScene(context, node->scene, mode);
}

void HoHintSearch::walkScript(HoScriptContext *context, HoScene *scene, HoHintItemMode mode) {
  HoScript *script = scene->script;
  if (!script) return;
  HoRuntime &runtime = context->runtime;
  HoScanMode previous = runtime.scan;
  runtime.scan = HoScanMode::kHint;
  itemMode_ = mode;
  // A counter, not a flag, so nested walks keep scanning() true until the outermost one ends.
  scanning_++;
  walkDeclarations(script, &script->root);
  scanning_--;
  itemMode_ = HoHintItemMode::kOff;
  runtime.scan = previous;
}

void HoHintSearch::scanScene(HoScriptContext *context, HoScene *scene, HoHintItemMode mode) {
  if (!scene) return;
  if (!scene->isHiddenObject) return walkScript(context, scene, mode);
  for (HoElement *element : scene->elements) {
    // An object is skipped if it cannot be interacted with, has noHint set or is not still to
    // find; in item mode its drop target replaces it, and an object without one is skipped.
    if (!interactive(element) || element->noHint.asInteger() != 0 || !facts_->stillToFind(element)) continue;
    HoElement *recorded = element;
    if (mode == HoHintItemMode::kOn && !(recorded = facts_->dropTarget(element))) continue;
    appendUnique(remote, recorded);
  }
  // Any entry in remote, from this scene or an earlier one, ends the scan here without running the
  // script.
  if (remote.count() != 0) return;
  // Nothing left to find: the scene's own tasks decide, and nothing beyond it is examined.
  walkScript(context, scene, mode);
  // Both queues are emptied so the search loop has nothing left to take; visited_ is left intact.
  for (Queue *queue : {&zoomQueue_, &sceneQueue_}) {
    for (int32_t i = queue->head; i < queue->nodes.count(); i++) delete queue->nodes[i];
    queue->nodes.clear();
    queue->head = 0;
  }
}

int32_t HoHintSearch::offer(HoElement *element, HoInventoryItem *item) {
  // Inside a scene reached through a door the door stands for every candidate. It is remote when
  // it leads to a portal scene or lies in another location than the element; a zoom zone's element
  // with no via shares its location and is direct.
  HoElement *candidate = currentVia() ? currentVia() : element;
  if (!candidate) return 0;
  if (candidate->portalScene || hintLocation(candidate) != hintLocation(element)) {
    appendUnique(remote, candidate);
    return 2;
  }
  appendUnique(direct, candidate);
  items.append(item);
  return 1;
}
