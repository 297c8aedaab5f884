// HoWorld construction, in the engine's order: the resource cache and "data/game.cfg", the
// scene registry and atlases, every scene's scripts and scene file, the finishing pass with
// its generated tasks, the bindings, compiling and initialising, the system scenes and
// "on_startup".
#include <cstdio>

#include "engine/render/batch.h"
#include "engine/system/system.h"
#include "engine/ui/ui_element.h"
#include "engine/system/worker_pool.h"
#include "engine/window/window.h"
#include "media/resource_cache.h"
#include "media/sprite_batch.h"
#include "scene/scene_finish.h"
#include "scene/scene_load.h"
#include "scene/scene_resources.h"
#include "scene/scene_scripts.h"
#include "script/compile.h"
#include "script/functions.h"
#include "script/initialise.h"
#include "shell/ho_game.h"
#include "shell/world.h"
#include "shell/world_names.h"

namespace {

constexpr float kColourScale = 0.003921569f;
// Quads the sprite batch holds before it draws on its own.
constexpr int32_t kBatchQuads = 4096;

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
  if (game_.commandLine().check) check_ = std::make_unique<HoSceneCheck>();
  createResourceCache();
  readHiddenObjectColours();
  media_.start(cache_.get());
  commands_.setMedia(&media_);
  // The interface elements draw and take events through the game's window.
  if (!KUIElement::getRoot()) KUIElement::initialize(game_.window);
  // The built-in names were entered when the script context was made.
  scenes_->setResourceCache(cache_.get());
  scenes_->setParticlePool(&particles_);
  scenes_->setFonts(&fonts_);
  scenes_->registerAllScenes();
  readAtlases();
  loadTexts();
  loadInventory();
  loadScenes();
  bindScripts();
  for (HoScene *scene : scenes_->scenes()) compileScript(scene->script);
  for (HoScene *scene : scenes_->scenes()) initialiseScript(scene->script);
  for (HoScene *scene : scenes_->scenes()) checkDuplicateNames(context_, *scenes_, scene);
  batch_.reset(KBatch::create());
  if (batch_ && !batch_->allocate(kBatchQuads)) batch_.reset();
  spriteBatch_ = std::make_unique<HoSpriteBatch>(batch_.get());
  commands_.setParticles(&particles_, scenes_->findScene("particles"));
  acquireSystemScenes();
  // The inventory and hidden-object mode, and the careless-click effect at the pointer.
  prepareGameplay();
  setUpProfiles();
  ::callHook(&context_, "on_startup");
  syncOptions();
  startNavigation();

  oneStepOverride = true;
  if (game_.window) game_.window->resetFrameTiming();
  game_.timeAccumulator = 0;
  if (check_) reportDataProblems();
  errorSeen = context_.scriptErrorSeen();
  ready = active = true;
}

HoWorld::InterfaceRoot::~InterfaceRoot() { KUIElement::shutdown(); }

// --console and --check want every script error and print line; otherwise none is shown.
void HoWorld::installReporter() {
  const HoCommandLine &line = game_.commandLine();
  if (line.console || line.check) context_.setErrorReporter(&printLine, nullptr);
}

// The cache requests "data/sounds/volumes.cfg" itself; "data/game.cfg" comes next, as the
// textures' set-up reads it. Pictures of a scene decode on every processor.
void HoWorld::createResourceCache() {
  cache_ = std::make_unique<HoResourceCache>(context_.names());
  cache_->setTracing(game_.commandLine().traceResources);
  cache_->setDecodeThreads(KWorkerPool::processorCount());
  gameConfig_ = cache_->getConfiguration("data/game.cfg");
  cache_->setGameConfig(gameConfig_);
  context_.gameConfig = gameConfig_;
}

void HoWorld::readHiddenObjectColours() {
  static const char *const kKeys[9] = {"ho.color.normal_r",  "ho.color.normal_g",  "ho.color.normal_b",
                                       "ho.color.complex_r", "ho.color.complex_g", "ho.color.complex_b",
                                       "ho.color.hidden_r",  "ho.color.hidden_g",  "ho.color.hidden_b"};
  for (int i = 0; i < 9; i++) {
    hiddenObjectColours[i] = static_cast<float>(gameConfig_->getInteger(kKeys[i], 255)) * kColourScale;
  }
}

// One map per scene in registration order, then the inventory's.
void HoWorld::readAtlases() {
  HoDataProblems *problems = check_ ? &atlasProblems_ : nullptr;
  for (HoScene *scene : scenes_->scenes()) loadAtlas(*cache_, scene->name, problems);
  loadAtlas(*cache_, "inventory", problems);
}

// Scripts and scene file of every scene in registry order, then every scene's finishing
// pass (which needs every scene loaded: generated tasks name other scenes).
void HoWorld::loadScenes() {
  for (HoScene *scene : scenes_->scenes()) {
    parseSceneScripts(scene);
    loadScene(*scenes_, scene, check_.get());
  }
  for (HoScene *scene : scenes_->scenes()) finishScene(*scenes_, scene);
}

// System scenes keep their pictures for the life of the world.
void HoWorld::acquireSystemScenes() {
  for (HoScene *scene : scenes_->scenes()) {
    if (scene->isSystem) acquireScene(*cache_, context_, scene);
  }
}
