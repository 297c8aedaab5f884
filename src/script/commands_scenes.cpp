// Scene navigation: goto, goto_clean, open, close.
#include "script/command_params.h"
#include "script/commands.h"
#include "script/script_context.h"

namespace {

// The host that carries out every scene command for this script's runtime.
HoCommandHost *hostOf(HoScript *script) { return script->context->runtime.host(); }

// A scene, or an element standing for one (a portal, a zoom zone); null otherwise.
const HoValue *sceneOrElement(HoScript *script, HoCommand *command) {
  // A missing parameter, or one with no object behind it, gives null, so the handlers below do
  // nothing.
  const HoValue *target = readParameter(script, command, 0);
  if (!target || !target->pointer) return nullptr;
  return target->kind == kValueScene || target->kind == kValueElement ? target : nullptr;
}

void gotoScene(HoScript *script, HoCommand *command) {
  // Any value kind other than a scene or an element is dropped before it reaches the host.
  if (const HoValue *target = sceneOrElement(script, command)) hostOf(script)->gotoScene(*target);
}

void gotoClean(HoScript *script, HoCommand *command) {
  // goto_clean takes only a real scene, not an element standing for one.
  if (HoScene *scene = sceneParameter(script, command, 0)) hostOf(script)->gotoClean(scene);
}

void openScene(HoScript *script, HoCommand *command) {
  if (const HoValue *target = sceneOrElement(script, command)) hostOf(script)->openScene(*target);
}

// close ignores its parameters and gives the host no target.
void closeLayer(HoScript *script, HoCommand *) { hostOf(script)->closeLayer(); }

}  // namespace

// Maps each script command name to its handler.
void installSceneCommands() {
  setCommandHandler("goto", &gotoScene);
  setCommandHandler("goto_clean", &gotoClean);
  setCommandHandler("open", &openScene);
  setCommandHandler("close", &closeLayer);
}
