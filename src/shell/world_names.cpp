// The duplicate-name check: a script variable named like an element or a function of its
// scene (apart from its prefix) is reported. A text input's "#NAME" is no clash: the engine
// itself keeps the field's text there for the scripts to read.
#include "shell/world_names.h"

#include <string>

#include "scene/element.h"
#include "scene/scene_registry.h"
#include "script/format.h"
#include "script/script_context.h"

namespace {

// The name without its scope prefix ("#door" -> "door"); null for global and local names.
const char *bareName(const char *name) {
  if (name[0] != '#' && name[0] != '$') return nullptr;
  if (name[1] == '#' || name[1] == '$' || name[1] == '@' || name[1] == '^' || name[1] == 0) return nullptr;
  return name + 1;
}

}  // namespace

void checkDuplicateNames(HoScriptContext &context, HoSceneRegistry &registry, HoScene *scene) {
  HoScript *script = scene->script;
  if (!script) return;
  for (HoVariable *variable : script->variables.items()) {
    const char *bare = bareName(variable->name);
    const char *interned = bare ? context.names().find(bare) : nullptr;
    if (!interned) continue;
    const char *form = nullptr;
    // "$door" is the element's own variable; only other prefixes clash with an element.
    HoElement *element = variable->name[0] != '$' ? registry.findElement(scene, interned) : nullptr;
    if (element && !(element->isTextInput && variable->name[0] == '#')) {
      form = "DUPLICATE VARIABLE/ELEMENT NAME: %s:%s";
    } else if (HoFunction *function = script->functions.find(interned); function && function->declaration) {
      form = "DUPLICATE VARIABLE/FUNCTION NAME: %s:%s";
    }
    if (form) context.reportError(formatText(form, {scene->name, variable->name}).c_str());
  }
}
