// Writing the saved game: the preamble, then the records in their fixed order.
#include "gameplay/inventory.h"
#include "persistence/profiles.h"
#include "persistence/save_stream.h"
#include "persistence/save_values.h"
#include "persistence/save_world.h"
#include "persistence/saved_game.h"
#include "persistence/saved_game_records.h"
#include "scene/element.h"
#include "scene/scene.h"
#include "scene/scene_registry.h"
#include "script/script.h"

namespace {

// A tag goes through structure as one byte holding the letter.
bool tag(HoSaveStream &stream, HoSaveTag value) {
  uint8_t letter = value;
  return stream.structure(letter);
}

// Tag, name and typed value: the shape readRecord expects for R, V and P records.
bool namedValue(HoSaveStream &stream, HoSaveTag letter, HoVariable *variable) {
  const char *name = variable->name;
  return tag(stream, letter) && stream.string(name) && transferValue(stream, *variable->value);
}

bool writeElement(HoSaveStream &stream, HoElement *element) {
  const char *name = element->name;
  if (!tag(stream, kTagElement) || !stream.string(name) || !transferElementRecord(stream, *element)) return false;
  // The hidden-object part is written only for hidden-object scenes; readElement checks the same
  // flag to decide whether to read it.
  if (element->scene->isHiddenObject && !transferHiddenObjectPart(stream, *element)) return false;
  // The R records follow their E record, so the reader attaches them to the element it has just
  // set.
  for (HoVariable *variable : element->variables.items()) {
    if (!namedValue(stream, kTagElementVariable, variable)) return false;
  }
  return true;
}

bool writeScript(HoSaveStream &stream, HoScript *script) {
  for (HoVariable *variable : script->variables.items()) {
    // Only variables whose serialise is 1 are written; the reader also refuses values for
    // variables that are not serialised.
    if (variable->serialise == 1 && !namedValue(stream, kTagSceneVariable, variable)) return false;
  }
  for (HoTask *task : script->tasks.items()) {
    const char *name = task->name;
    // Each task's P records follow its T record directly, because the reader routes them to the
    // most recent task.
    if (!tag(stream, kTagTask) || !stream.string(name) || !transferTaskRecord(stream, *task)) return false;
    for (HoVariable *variable : task->variables.items()) {
      if (!namedValue(stream, kTagTaskVariable, variable)) return false;
    }
  }
  for (HoEvent *event : script->events.items()) {
    // An idle event is not written: for example, countdown 0 with pending 0. On load such an event
    // keeps whatever state it already has.
    if (event->countdown <= 0 && !event->pending) continue;
    const char *name = event->name;
    if (!tag(stream, kTagEvent) || !stream.string(name) || !transferEventRecord(stream, *event)) return false;
  }
  return true;
}

bool writeScene(HoSaveStream &stream, HoScene *scene) {
  const char *name = scene->name;
  if (!tag(stream, kTagScene) || !stream.string(name)) return false;
  if (scene->isHiddenObject) {
    // H has to come before its O records: applying H clears the scene's list, and each O then
    // appends an entry to it.
    if (!tag(stream, kTagHiddenObjectScene) || !transferHiddenObjectScene(stream, scene)) return false;
    for (HoHiddenObjectEntry *entry : scene->hiddenObjects.entries) {
      if (!tag(stream, kTagHiddenObjectEntry) || !transferHiddenObjectEntry(stream, scene, entry)) return false;
    }
  }
  // Elements that fail isSavableElement get no record, so a load leaves them as the scene built
  // them.
  for (HoElement *element : scene->elements) {
    if (isSavableElement(*element) && !writeElement(stream, element)) return false;
  }
  return !scene->script || writeScript(stream, scene->script);
}

// An I record for every item with a max_count above 0, then a K record for every item in the
// bar, in slot order.
bool writeInventory(HoSaveStream &stream) {
  HoInventory *inventory = stream.world ? stream.world->inventory() : nullptr;
  if (!inventory) return true;
  for (HoInventoryItem *item : inventory->items()) {
    // Items whose max_count is not a number, or is 0 or below, are skipped.
    if (item->maxCount.kind != kValueNumber || item->maxCount.number <= 0.0f) continue;
    const char *name = item->name;
    if (!tag(stream, kTagItem) || !stream.string(name) || !transferItemRecord(stream, item)) return false;
  }
  for (HoInventoryItem *item : inventory->bar()) {
    const char *name = item->name;
    if (!tag(stream, kTagInventorySlot) || !stream.string(name)) return false;
  }
  return true;
}

// The open zoom zone and the element it was opened from ("" when none).
bool writeZoomZone(HoSaveStream &stream) {
  HoScene *zone = nullptr;
  HoElement *source = nullptr;
  // With no open zone, no M record is written.
  if (!stream.world->openZoomZone(zone, source) || !zone) return true;
  const char *name = zone->name;
  const char *sourceName = source ? source->name : "";
  return tag(stream, kTagZoomZone) && stream.string(name) && stream.string(sourceName);
}

}  // namespace

bool writeGame(HoSaveStream &stream, HoProfiles &profiles) {
  // The preamble comes first, because readGame reads it before any record; after it the order is
  // inventory, zoom zone, then scenes.
  if (!transferPreamble(stream)) return false;
  if (!writeInventory(stream)) return false;
  if (!writeZoomZone(stream)) return false;
  HoSceneRegistry &registry = stream.world->scenes;
  for (HoScene *scene : registry.scenes()) {
    if (isSavableScene(scene, registry.gameScene, registry.hud) && !writeScene(stream, scene)) return false;
  }
  // This runs only after every record has been written, so a write that fails leaves the profile's
  // achievements unchanged.
  achievementsFromList(profiles);
  return true;
}
