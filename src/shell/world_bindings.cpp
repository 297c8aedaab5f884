// HoWorld bindings in the global script: the variables kept in step with the engine, the
// run-time's own variables and events, and the natives.
#include <string>

#include "engine/window/input.h"
#include "script/functions.h"
#include "script/initialise.h"
#include "script/script.h"
#include "shell/ho_game.h"
#include "shell/world.h"

namespace {

// "##build" := the number held by "##" followed by the build string, else 0.
void setBuild(HoScript *script, HoCommand *) {
  HoWorld *world = HoWorld::current();
  HoScriptContext *context = script->context;
  HoScript *global = context->globalScript;
  if (!world || !global) return;
  std::string name = std::string("##") + world->game().getBuildString();
  const char *interned = context->names().find(name.c_str());
  HoVariable *source = interned ? global->variables.find(interned) : nullptr;
  float build = source ? source->value->asNumber() : 0.0f;
  findVariable(global, "##build")->value->setNumber(build);
}

void saveSettings(HoScript *, HoCommand *) {
  HoWorld *world = HoWorld::current();
  if (!world) return;
  world->syncOptions();
  HoGame &game = world->game();
  writeOptions(game.optionsPath().c_str(), game.options);
}

// The windowed fit test, then the window takes the mode the option asks for at once (a player
// who ticks or unticks full screen expects to see it happen).
void checkFullscreenMode(HoScript *, HoCommand *) {
  HoWorld *world = HoWorld::current();
  if (!world) return;
  world->syncOptions();
  world->game().applyFullscreenOption();
  world->syncOptions();
}

// Shows the system pointer when the option asks for the hardware cursor, hides it otherwise.
void updateHardwareCursor(HoScript *, HoCommand *) {
  HoWorld *world = HoWorld::current();
  if (!world) return;
  world->syncOptions();
  bool wanted = optionAsInteger(world->game().options.hardwareCursor) != 0;
  bool hidden = KInput::isSystemCursorHiddenByEngine();
  if (wanted && hidden) KInput::showSystemCursor();
  if (!wanted && !hidden) KInput::hideSystemCursor();
}

}  // namespace

void HoWorld::bindScripts() {
  HoScript *global = context_.globalScript;
  if (!global) return;
  bindRuntimeGlobals(&context_);
  options_.bind(global, game_.options);
  findVariable(global, "##active_scene", &activeScene_);
  findVariable(global, "##main_scene", &mainScene_);
  findVariable(global, "##root_scene", &rootScene_);
  findVariable(global, "##paused", &paused_);
  findVariable(global, "##pointer_x", &pointerX_);
  findVariable(global, "##pointer_y", &pointerY_);
  pointerX_.setNumber(0.0f);
  pointerY_.setNumber(0.0f);
  // The inventory's variables and natives are bound with the inventory (world_gameplay*.cpp).
  bindHintNatives();
  bindJournalNatives();
  bindProfileNatives(global);
  bindNative(global, "set_build", &setBuild);
  bindNative(global, "save_settings", &saveSettings);
  bindNative(global, "check_fullscreen_mode", &checkFullscreenMode);
  bindNative(global, "update_hardware_cursor", &updateHardwareCursor);
  systemElements_.bind(*scenes_);
  bindInterfaceElements();
}

bool HoWorld::paused() const { return paused_.kind == kValueNumber && paused_.number == 1.0f; }
