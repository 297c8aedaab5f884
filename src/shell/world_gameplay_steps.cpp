// HoWorld's gameplay interface: "inventory.cfg" and the items' script variables while the
// world is built, the interface's set-up once the system scenes are in, its update step, the
// reset when a scene becomes current, and the bar drawn over the frame.
#include <memory>
#include <string>

#include "engine/files/resource.h"
#include "engine/system/system.h"
#include "scene/element.h"
#include "scene/scene.h"
#include "script/functions.h"
#include "script/script.h"
#include "shell/world.h"

namespace {

HoElement *hudElement(HoScene *hud, HoScriptContext &context, const char *name) {
  const char *interned = hud ? context.names().find(name) : nullptr;
  return interned ? static_cast<HoElement *>(hud->elementIndex.find(interned)) : nullptr;
}

bool numberAbove0(const HoValue *value) { return value && value->kind == kValueNumber && value->number > 0.0f; }

}  // namespace

// The items exist before the scene files are read (elements of an "inventory" file count
// toward their items) and the interface answers the scripts from their first pass on.
void HoWorld::loadInventory() {
  for (HoInterfaceWorld *world : {&gameplay_.inventory.world, &gameplay_.hiddenObjects.world}) {
    world->context = &context_;
    world->config = gameConfig_;
    world->cache = cache_.get();
    world->particles = &particles_;
    world->fonts = &fonts_;
    world->localization = &localization_;
    world->gameScene = scenes_->gameScene;
    world->hud = scenes_->hud;
    world->effects = scenes_->particles;
  }
  commands_.setGameplay(&gameplay_, &pointer_);
  gameplay_.scenes = scenes_.get();
  HoInventory &inventory = gameplay_.inventory;
  std::string path = std::string(gameConfig_->getText("scenes.paths.inventory", "data/inventory/")) + "inventory.cfg";
  char *data = nullptr;
  uint32_t size = 0;
  std::string text;
  if (KResource::loadFile(KSystem::makeDataPath(path.c_str()), &data, &size)) {
    text.assign(data, size);
    delete[] data;
  }
  HoDataProblems problems;
  inventory.loadItems(text.c_str(), path.c_str(), &problems);
  for (const HoDataProblem &problem : problems) KSystem::log("%s: %s", problem.file.c_str(), problem.what.c_str());
  HoScript *global = context_.globalScript;
  if (!global) return;
  for (HoInventoryItem *item : inventory.items()) {
    findVariable(global, (std::string("#^") + item->name).c_str())->value->set(kValueItem, item);
  }
  inventory.inventoryIndex = findVariable(global, "##inventory_index")->value;
  inventory.inventoryItems = findVariable(global, "##inventory_items")->value;
  inventory.forceInventory = findVariable(global, "#force_inventory")->value;
  inventory.inventoryIndex->setNumber(0.0f);
  inventory.inventoryItems->setNumber(0.0f);
  bindNative(global, "scroll_inventory", &scrollInventoryNative);
}

void HoWorld::prepareGameplay() {
  HoScene *hud = scenes_->hud;
  HoInventoryElements &elements = gameplay_.inventory.elements;
  elements.background = hudElement(hud, context_, "inventory_background");
  // The bar (or the hidden-object list) is drawn in the interface scene in place of the bar
  // element's picture, at its depth: under the arrows, the arrival flash and the layers above.
  if (HoElement *bar = elements.background) {
    bar->drawHook = [](HoElement *, void *world) { static_cast<HoWorld *>(world)->drawInterfaceBar(); };
    bar->drawHookArgument = this;
  }
  elements.hudBackground = hudElement(hud, context_, "_hud_inventory_background");
  elements.left = hudElement(hud, context_, "_hud_inventory_left");
  elements.right = hudElement(hud, context_, "_hud_inventory_right");
  elements.pickupBack = hudElement(hud, context_, "pickup_back");
  elements.pickupFront = hudElement(hud, context_, "pickup_front");
  gameplay_.inventory.prepare(gameConfig_->getText("scenes.paths.inventory", "data/interface/inventory/"));
  gameplay_.inventory.flights.reserve(10);
  gameplay_.inventory.countFont = gameplay_.inventory.world.font("hud.inventory.font");
  HoHiddenObjects &hidden = gameplay_.hiddenObjects;
  readHiddenObjectSettings(gameConfig_, &hidden.settings);
  for (int i = 0; i < 9; i++) hidden.settings.colours[i] = hiddenObjectColours[i];
  hidden.strikeout = hudElement(hud, context_, "ho_strikeout");
  hidden.listFont = hidden.world.font("hud.ho.inventory_font");
  // The bar and the list draw their effects with the world's sprite batch, made by now.
  gameplay_.inventory.world.batch = spriteBatch_.get();
  hidden.world.batch = spriteBatch_.get();
  carelessEffect_ = hidden.world.startEffect("ho_punishment", hud, pointer_.x, pointer_.y);
}

void HoWorld::resetInterfaceForScene(HoScene *scene) {
  if (scene) gameplay_.inventory.resetForScene(scene);
}

// The interface in the update step: the bar and its flights while the HUD is up and the items'
// fades outside hidden-object scenes. The hidden-object rounds run in their scenes' updates.
void HoWorld::stepInventoryAndHiddenObjects() {
  HoScene *current = currentScene;
  bool hudUp = !paused() && current && !flagSet(current, current->noHudValue, false);
  HoBarStep &bar = gameplay_.barStep;
  bar.currentScene = current;
  bar.hiddenObjectScene = current && current->isHiddenObject;
  bar.barBlocked = (current && flagSet(current, current->noInventoryValue, false)) ||
                   (topScene && flagSet(topScene, topScene->noInventoryValue, false));
  bar.gameIdle = !context_.runtime.busy;
  HoScript *global = context_.globalScript;
  const char *disable = context_.names().find("#disable_inventory");
  HoVariable *disabled = global && disable ? global->variables.find(disable) : nullptr;
  bar.inventoryDisabled = disabled && numberAbove0(disabled->value);
  bar.pointerX = pointer_.x;
  bar.pointerY = pointer_.y;
  bar.holding = gameplay_.inventory.taken || pointer_.heldObject;
  HoInventory &inventory = gameplay_.inventory;
  if (hudUp && topScene) {
    inventory.updateBar(bar);
    inventory.updateFlights();
  }
  if (hudUp && topScene && !bar.hiddenObjectScene) inventory.updateItemAlpha();
}

void HoWorld::drawInterfaceBar() {
  HoScene *current = currentScene;
  if (!current || flagSet(current, current->noHudValue, false)) return;
  if (current->isHiddenObject) {
    gameplay_.hiddenObjects.drawList(current);
  } else {
    gameplay_.inventory.drawBar();
  }
}
