// HoWorldCommands: goto, goto_clean, open and close on the world's navigation.
#include "scene/element.h"
#include "scene/navigation.h"
#include "scene/pointer_input.h"
#include "scene/scene.h"
#include "script/script_context.h"
#include "shell/world.h"
#include "shell/world_commands.h"

namespace {

// The scene an element's own variable "goto_scene" holds, or null.
HoScene *gotoVariable(HoScriptContext &context, HoElement *element) {
  const char *name = context.names().find("goto_scene");
  HoVariable *variable = name ? element->variables.find(name) : nullptr;
  const HoValue *value = variable ? variable->value : nullptr;
  return value && value->kind == kValueScene ? value->scene : nullptr;
}

}  // namespace

// An element leads to its "goto_scene", else its portal scene (a back portal is no source of
// the change, so the camera does not zoom into it), else its hidden-object scene.
void HoWorldCommands::gotoScene(const HoValue &target) {
  if (!navigation_) return;
  if (target.kind == kValueScene) return goToScene(*navigation_, target.scene, nullptr);
  HoElement *element = target.kind == kValueElement ? target.element : nullptr;
  if (!element) return;
  if (HoScene *scene = gotoVariable(context_, element)) return goToScene(*navigation_, scene, element);
  if (element->portalScene) {
    return goToScene(*navigation_, element->portalScene, element->backPortal ? nullptr : element);
  }
  if (element->hiddenObjectScene) goToScene(*navigation_, element->hiddenObjectScene, element);
}

void HoWorldCommands::gotoClean(HoScene *scene) {
  if (HoWorld *world = HoWorld::current()) world->gotoClean(scene);
}

// An element opens its zoom zone from itself; an element being dragged is let go first.
void HoWorldCommands::openScene(const HoValue &target) {
  if (!navigation_) return;
  HoScene *scene = target.kind == kValueScene ? target.scene : nullptr;
  HoElement *source = target.kind == kValueElement ? target.element : nullptr;
  if (source) scene = source->zoomZoneScene;
  if (!scene) return;
  if (pointer_) releasePressed(*pointer_);
  openLayered(*navigation_, scene, source);
}

void HoWorldCommands::closeLayer() {
  if (navigation_) closeLayered(*navigation_, -1, -1);
}
