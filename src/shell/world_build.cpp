// HoWorld construction: the configuration, the scene registry, every scene's scripts parsed,
// bound, compiled and initialised, the duplicate-name check and "on_startup".
#include <cstdio>

#include "engine/system/system.h"
#include "engine/ui/ui_element.h"
#include "engine/window/window.h"
#include "scene/scene_scripts.h"
#include "script/compile.h"
#include "script/functions.h"
#include "script/initialise.h"
#include "shell/ho_game.h"
#include "shell/world.h"
#include "shell/world_names.h"

namespace {

constexpr float kColourScale = 0.003921569f;

// Script errors and print lines, one a line on standard output.
void printLine(void *, const char *text) {
  std::fputs(text, stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

}  // namespace

void HoWorld::build() {
  installReporter();
  context_.runtime.setHost(&commands_);
  gameConfig_.load(KSystem::makeDataPath("data/game.cfg"));
  context_.gameConfig = &gameConfig_;
  readHiddenObjectColours();
  // The interface elements draw and take events through the game's window.
  if (!KUIElement::getRoot()) KUIElement::initialize(game_.window);
  noHudName_ = context_.intern("#no_hud");
  nonBlockingName_ = context_.intern("#non_blocking");

  scenes_.registerAllScenes();
  loadTexts();
  // FIXME: scene files, atlas maps and the inventory are read here once their readers exist;
  // scenes are script-only until then.
  for (HoScene *scene : scenes_.scenes()) parseSceneScripts(scene);
  bindScripts();
  for (HoScene *scene : scenes_.scenes()) compileScript(scene->script);
  for (HoScene *scene : scenes_.scenes()) initialiseScript(scene->script);
  for (HoScene *scene : scenes_.scenes()) checkDuplicateNames(context_, scenes_, scene);
  setUpProfiles();
  ::callHook(&context_, "on_startup");
  syncOptions();
  // FIXME: the first scene change (to the restart target, else "startup") starts here once
  // scene navigation exists.

  oneStepOverride = true;
  if (game_.window) game_.window->resetFrameTiming();
  game_.timeAccumulator = 0;
  errorSeen = context_.scriptErrorSeen();
  ready = active = true;
}

HoWorld::InterfaceRoot::~InterfaceRoot() { KUIElement::shutdown(); }

// --console and --check want every script error and print line; otherwise none is shown.
void HoWorld::installReporter() {
  const HoCommandLine &line = game_.commandLine();
  if (line.console || line.check) context_.setErrorReporter(&printLine, nullptr);
}

void HoWorld::readHiddenObjectColours() {
  static const char *const kKeys[9] = {"ho.color.normal_r",  "ho.color.normal_g",  "ho.color.normal_b",
                                       "ho.color.complex_r", "ho.color.complex_g", "ho.color.complex_b",
                                       "ho.color.hidden_r",  "ho.color.hidden_g",  "ho.color.hidden_b"};
  for (int i = 0; i < 9; i++) {
    hiddenObjectColours[i] = static_cast<float>(gameConfig_.getInteger(kKeys[i], 255)) * kColourScale;
  }
}
