// Pointer input's events and function calls into the scripts.
#include "scene/pointer_events.h"

#include "scene/scene.h"
#include "script/functions.h"
#include "script/script.h"
#include "script/script_context.h"

namespace {

// Returns null when the scene or its script is missing, so callers may pass a null scene, as scene
// input does for its fallback.
HoFunction *sceneFunction(HoScene *scene, HoSceneFunction which) {
  if (!scene || !scene->script) return nullptr;
  HoScript *script = scene->script;
  return which == HoSceneFunction::kEscape ? script->onEscape : script->onDummyClick;
}

}  // namespace

void raiseSceneEvent(HoScene *scene, const char *name) {
  HoScript *script = scene ? scene->script : nullptr;
  if (!script) return;
  // The name is first looked up among the context's interned names; a name the script never used
  // has none, so no event is found and nothing is set.
  const char *interned = script->context->names().find(name);
  HoEvent *event = interned ? script->events.find(interned) : nullptr;
  if (event) event->pending = 1;
}

void callSceneFunction(HoScene *preferred, HoScene *fallback, HoSceneFunction which) {
  HoFunction *function = sceneFunction(preferred, which);
  // The fallback is tried when the preferred scene's function is null or has no content.
  if (!functionHasContent(function)) function = sceneFunction(fallback, which);
  if (functionHasContent(function)) callFunctionBare(function);
}

HoFunction *declaredFunction(HoScript *script, const char *name) {
  if (!script) return nullptr;
  const char *interned = script->context->names().find(name);
  HoFunction *function = interned ? script->functions.find(interned) : nullptr;
  // A function found by name counts only when it has a declaration or is native; any other entry
  // yields null.
  return function && (function->declaration || function->native) ? function : nullptr;
}
