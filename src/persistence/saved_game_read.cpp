// Reading the saved game: the preamble, then records in any order until the file ends.
#include <string>

#include "engine/system/system.h"
#include "persistence/profiles.h"
#include "persistence/save_stream.h"
#include "persistence/save_values.h"
#include "persistence/save_world.h"
#include "persistence/saved_game.h"
#include "persistence/saved_game_records.h"
#include "gameplay/inventory.h"
#include "core/name_table.h"
#include "scene/element.h"
#include "scene/scene.h"
#include "scene/scene_registry.h"
#include "script/script.h"
#include "script/script_context.h"

namespace {

// The reading state: S sets the scene, E the element, T the task; the records after them
// belong to these.
struct Reading {
  HoSaveStream &stream;
  HoSaveWorld &world;
  // Stays null after an S record naming a scene this game lacks; element records then fail the
  // load, while variable, task and event records are read into scratch.
  HoScene *scene = nullptr;
  HoElement *element = nullptr;
  // Set by each T record and null for a task this game lacks, so the P records after it are parsed
  // but go nowhere.
  HoTask *task = nullptr;
};

// A typed value read into target, or into scratch when it has no owner (or when checking).
bool valueInto(HoSaveStream &stream, HoValue *target) {
  // A value with no owner is still parsed through, so the stream stays on the next tag; a checking
  // stream always lands here and leaves live values untouched.
  HoValue scratch;
  return transferValue(stream, target && stream.resolving ? *target : scratch);
}

// An unknown scene is not an error: its records are still read. Element and task are reset so that
// records after a new S never reach the previous scene's objects.
bool readScene(Reading &reading, const char *name) {
  reading.scene = reading.world.scenes.findScene(name);
  reading.element = nullptr;
  reading.task = nullptr;
  return true;
}

bool readElement(Reading &reading, const char *name) {
  HoSaveStream &stream = reading.stream;
  // Unlike variables, tasks and events, an element with no known scene or name fails the whole
  // load.
  if (!reading.scene) return stream.fail("element record outside a known scene");
  HoElement *element = reading.world.scenes.findElement(reading.scene, name);
  if (!element) {
    return stream.fail(("scene " + std::string(reading.scene->name) + " has no element named in the file").c_str());
  }
  // The element record comes before its hidden-object part, the same order that writeElement
  // writes them in.
  if (!transferElementRecord(stream, *element)) return false;
  if (reading.scene->isHiddenObject && !transferHiddenObjectPart(stream, *element)) return false;
  // Set only after the whole record has been read, so the R records that follow attach to this
  // element.
  reading.element = element;
  return true;
}

bool readSceneVariable(Reading &reading, const char *name) {
  HoScript *script = reading.scene ? reading.scene->script : nullptr;
  // The lookup happens only when applying; a checking stream gets null here and reads into
  // scratch.
  HoVariable *variable = script && name && reading.stream.resolving ? findVariable(script, name) : nullptr;
  // A variable this game keeps out of saved games (options, profiles) is never overwritten.
  return valueInto(reading.stream, variable && variable->serialise ? variable->value : nullptr);
}

bool readTask(Reading &reading, const char *name) {
  HoScript *script = reading.scene ? reading.scene->script : nullptr;
  HoTask *task = script && name ? script->tasks.find(name) : nullptr;
  HoTask scratch;
  reading.task = task;
  // An unknown task still has its record parsed into the local scratch task, which is discarded
  // afterwards.
  return transferTaskRecord(reading.stream, task ? *task : scratch);
}

bool readEvent(Reading &reading, const char *name) {
  HoScript *script = reading.scene ? reading.scene->script : nullptr;
  HoEvent *event = script && name ? script->events.find(name) : nullptr;
  HoEvent scratch;
  return transferEventRecord(reading.stream, event ? *event : scratch);
}

// An object's own variable, found or created when applying.
HoValue *ownVariable(Reading &reading, HoVariableList *list, const char *name) {
  // Returns null when not applying, so a checking pass never adds variables to an object's list.
  if (!list || !name || !reading.stream.resolving) return nullptr;
  return findListVariable(&reading.world.context, *list, name)->value;
}

// The item of that name, or null (no inventory, or an item this game does not have).
HoInventoryItem *findItem(Reading &reading, const char *name) {
  HoInventory *inventory = reading.world.inventory();
  // Items are found by the interned name. A name that was never interned cannot belong to any
  // item, so the lookup stops there.
  const char *interned = inventory && name ? reading.world.context.names().find(name) : nullptr;
  return interned ? inventory->findItem(interned) : nullptr;
}

bool knownTag(uint8_t tag) {
  for (HoSaveTag known : {kTagItem, kTagInventorySlot, kTagZoomZone, kTagScene, kTagHiddenObjectScene,
                          kTagHiddenObjectEntry, kTagElement, kTagElementVariable, kTagSceneVariable, kTagTask,
                          kTagTaskVariable, kTagEvent}) {
    if (tag == known) return true;
  }
  return false;
}

bool readRecord(Reading &reading, uint8_t tag) {
  HoSaveStream &stream = reading.stream;
  // Records carry no length, so a tag that is not known cannot be skipped and the read stops.
  if (!knownTag(tag)) {
    KSystem::log("Unknown serialization type");
    return stream.fail("unknown record tag");
  }
  // Every record but H and O begins with a name.
  const char *name = nullptr;
  // H and O records have no leading name; their transfer routines read the whole payload.
  if (tag != kTagHiddenObjectScene && tag != kTagHiddenObjectEntry && !stream.string(name)) return false;
  switch (tag) {
    // With no item found, transferItemRecord parses the record into scratch fields.
    case kTagItem: return transferItemRecord(stream, findItem(reading, name));
    case kTagInventorySlot:
      if (stream.resolving) {
        // Bar slots are appended in the order of the K records, which restores the saved slot
        // order. An unknown item is skipped silently.
        if (HoInventoryItem *item = findItem(reading, name)) reading.world.inventory()->addToBar(item);
      }
      return true;
    case kTagZoomZone: {
      const char *source = nullptr;
      if (!stream.string(source)) return false;
      // The zone only becomes pending here; it opens from the element named by source once the
      // target scene is entered.
      if (HoScene *zone = stream.resolving && stream.world ? stream.world->scenes.findScene(name) : nullptr) {
        stream.world->setPendingZoomZone(zone, source);
      }
      return true;
    }
    case kTagScene: return readScene(reading, name);
    case kTagHiddenObjectScene: return transferHiddenObjectScene(stream, reading.scene);
    // With no entry given, the applying path appends a new entry to the scene's list, which the H
    // record cleared.
    case kTagHiddenObjectEntry: return transferHiddenObjectEntry(stream, reading.scene, nullptr);
    case kTagElement: return readElement(reading, name);
    case kTagElementVariable:
      return valueInto(stream, ownVariable(reading, reading.element ? &reading.element->variables : nullptr, name));
    case kTagSceneVariable: return readSceneVariable(reading, name);
    case kTagTask: return readTask(reading, name);
    case kTagTaskVariable:
      return valueInto(stream, ownVariable(reading, reading.task ? &reading.task->variables : nullptr, name));
    // Every tag has passed knownTag, so the only tag left here is A.
    default: return readEvent(reading, name);
  }
}

}  // namespace

bool readGame(HoSaveStream &stream, HoProfiles &profiles) {
  // stream.world is dereferenced without a check; transferGame refuses a null world before it
  // calls this.
  Reading reading{stream, *stream.world};
  if (!transferPreamble(stream)) return false;
  // No end marker: the records end where the file does.
  while (!stream.atEnd()) {
    uint8_t tag = 0;
    if (!stream.structure(tag) || !readRecord(reading, tag)) return false;
  }
  // A checking pass ends here, having validated every record without touching the profile or the
  // scripts.
  if (!stream.resolving) return true;
  achievementsToList(profiles);
  // After each applied load, the global script's ##hud_deserialized is set to the number 1.
  if (HoScript *global = stream.world->context.globalScript) findVariable(global, "##hud_deserialized")->value->setNumber(1.0f);
  return true;
}

bool transferGame(HoSaveStream &stream, HoProfiles &profiles) {
  // Refused in both directions, because both writing and reading dereference the world.
  if (!stream.world) return stream.fail("no world to save or load");
  return stream.writing ? writeGame(stream, profiles) : readGame(stream, profiles);
}
