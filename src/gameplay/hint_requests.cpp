// The hint requests: the choice among the candidates of a search and the variables that
// carry the answer to the scripts.
#include "gameplay/hint_requests.h"

#include <cstring>

#include "core/random.h"
#include "gameplay/hint_search.h"
#include "scene/element.h"
#include "script/script.h"
#include "script/script_context.h"

namespace {

HoValue *variable(HoScript *script, const char *name) {
  HoVariable *found = script ? findVariable(script, name) : nullptr;
  return found ? found->value : nullptr;
}

void setNumber(HoValue *value, float number) {
  if (value) value->setNumber(number);
}

void set(HoValue *value, int32_t kind, const void *payload) {
  if (value) value->set(kind, payload);
}

void clear(HoValue *value) {
  if (value) value->clear();
}

bool startsWith(const char *text, const char *prefix) {
  return text && std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

}  // namespace

void requestHint(HoHintSearch &search, HoScriptContext *context, HoScript *hud, HoScene *active) {
  // A script run by the scan itself (an "on" block whose event has fired is run again by
  // the walk) may ask again: the nested search would empty the lists and free the nodes the
  // running one walks, and an "on" block that asks would recurse without end. It is answered
  // by the request already running.
  if (search.scanning()) return;
  HoValue *shown = variable(hud, "#hint_shown");
  HoValue *element = variable(hud, "#hint_element");
  HoValue *item = variable(hud, "#hint_element_item");
  setNumber(shown, 0.0f);
  setNumber(variable(hud, "#hint_for_glitter"), 0.0f);
  clear(element);
  clear(item);
  search.searchHint(context, active);
  if (!active) return;

  HoElement *chosen = nullptr;
  HoInventoryItem *chosenItem = nullptr;
  HoTask *task = nullptr;
  bool far = false;
  const HoArray<HoElement> &remote = search.remote;
  if (search.direct.count() != 0) {
    chosen = search.direct[0];
    chosenItem = search.items.get(0);
  } else if (search.tasks.count() != 0) {
    if (search.rootRemoteCount > 0) {
      chosen = remote[randomIndex(search.rootRemoteCount)];
    } else if (remote.count() != 0) {
      chosen = remote[randomIndex(remote.count())];
      far = true;
    } else {
      task = search.tasks[0];
    }
  } else if (remote.count() != 0) {
    chosen = remote[0];
    far = search.rootRemoteCount <= 0;
  }

  if (chosen) {
    set(element, kValueElement, chosen);
    set(variable(hud, "#hint_element_2"), kValueElement, search.facts().dropTarget(chosen));
    if (far && startsWith(chosen->name, "zz_")) far = false;
    setNumber(shown, far ? 2.0f : 1.0f);
    if (!far && chosenItem) set(item, kValueItem, chosenItem);
  } else if (task) {
    set(element, kValueTask, task);
    setNumber(shown, 3.0f);
  }
}

void requestGlitterHint(HoHintSearch &search, HoScriptContext *context, HoScript *hud, HoScene *active) {
  if (search.scanning()) return;  // as for requestHint
  setNumber(variable(hud, "#hint_for_glitter"), 1.0f);
  HoValue *glitter = variable(hud, "#hint_glitter_element");
  clear(glitter);
  if (!active) return;
  search.searchGlitter(context, active);
  HoElement *pick = nullptr;
  const HoArray<HoElement> &direct = search.direct;
  if (direct.count() != 0) {
    pick = direct[randomIndex(direct.count())];
    while (pick == search.lastGlitter && direct.count() > 1) pick = direct[randomIndex(direct.count())];
  } else if (search.remote.count() != 0) {
    pick = search.remote[randomIndex(search.remote.count())];
  }
  search.lastGlitter = pick;
  if (pick) set(glitter, kValueElement, pick);
}

void checkLocationTasks(HoHintSearch &search, HoScriptContext *context) {
  if (search.scanning()) return;  // as for requestHint
  HoScript *global = context->globalScript;
  HoValue *name = variable(global, "##check_location_name");
  const char *fullName = name ? name->asText() : nullptr;
  HoScene *location = fullName ? context->host()->findScene(fullName) : nullptr;
  search.searchLocation(context, location);
  setNumber(variable(global, "##location_tasks_state"), search.direct.count() != 0 ? 0.0f : -1.0f);
}
