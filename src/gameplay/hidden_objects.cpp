// Hidden-object lists: settings, building a scene's list (ignored, forced and multi-instance
// entries, the random reduction, the shuffle and the layout), clearing it, and the actions on
// objects (click, find, take, place, untake).
#include "gameplay/hidden_objects.h"

#include <cstdio>
#include <cstring>

#include "core/configuration.h"
#include "core/name_table.h"
#include "core/random.h"
#include "scene/element.h"
#include "scene/pointer_events.h"
#include "scene/pointer_state.h"
#include "scene/scene.h"
#include "script/command_host.h"
#include "script/runtime.h"
#include "script/script.h"
#include "script/script_context.h"

namespace {

// Steps of the fade when an object is taken or put back.
constexpr int32_t kTakeFadeSteps = 5;
constexpr int32_t kPickedFadeSteps = 20;
// Disappear counter at a find; it counts up to 0, where type 2 ends and type 1 starts its
// dissolve.
constexpr int32_t kDisappearStart = -70;
// Number of script variables checked per prefix, named prefix01 to prefix12.
constexpr int32_t kNamedVariables = 12;

bool startsWith(const char *text, const char *prefix) { return std::strncmp(text, prefix, std::strlen(prefix)) == 0; }

HoCommandHost *hostOf(const HoInterfaceWorld &world) {
  static HoCommandHost none;
  HoCommandHost *host = world.context ? world.context->runtime.host() : nullptr;
  return host ? host : &none;
}

// A name missing from the context's name table means no such element, so the result is nullptr.
HoElement *findIn(const HoInterfaceWorld &world, HoScene *scene, const std::string &name) {
  if (!world.context) return nullptr;
  const char *interned = world.context->names().find(name.c_str());
  return interned ? static_cast<HoElement *>(scene->elementIndex.find(interned)) : nullptr;
}

// Columns for a list of shown entries: 1, then 2 up to 4, 3 up to 9, else 4.
int32_t columnsFor(int32_t shown) { return shown <= 1 ? 1 : shown <= 4 ? 2 : shown <= 9 ? 3 : 4; }

}  // namespace

void readHiddenObjectSettings(const HoConfiguration *config, HoHiddenObjectSettings *s) {
  *s = HoHiddenObjectSettings{};
  // Defaults come first, so a missing configuration or key keeps them.
  if (!config) return;
  s->disappearType = config->getInteger("hud.ho.disappear_type", s->disappearType);
  s->disappearSpeed = config->getReal("hud.ho.disappear_speed", s->disappearSpeed);
  s->disappearPhase = config->getReal("hud.ho.disappear_phase", s->disappearPhase);
  s->disappearScale = config->getReal("hud.ho.disappear_scale", s->disappearScale);
  s->disappearMinX = config->getReal("hud.ho.disappear_min_x", s->disappearMinX);
  s->clampStart = config->getReal("hud.ho.disappear_clamp_start", s->clampStart);
  s->clampFactor = config->getReal("hud.ho.disappear_clamp_factor", s->clampFactor);
  s->foundAlpha = config->getReal("hud.ho.found_alpha", s->foundAlpha);
  s->strikeoutOffsetY = config->getReal("hud.ho.strikeout_offset_y", s->strikeoutOffsetY);
  static const char *const kColourKeys[9] = {"ho.color.normal_r",  "ho.color.normal_g",  "ho.color.normal_b",
                                             "ho.color.complex_r", "ho.color.complex_g", "ho.color.complex_b",
                                             "ho.color.hidden_r",  "ho.color.hidden_g",  "ho.color.hidden_b"};
  // Colour channels are read as 0-255 and scaled to 0-1, defaulting to white; the triples sit at
  // offsets 0, 3 and 6 for normal, complex and hidden.
  for (int i = 0; i < 9; i++) s->colours[i] = static_cast<float>(config->getInteger(kColourKeys[i], 255)) / 255.0f;
}

// Lays slots out row by row, columns 168 apart centred on x 512, rows 23 apart with row 0 lowest
// and centred on y 711, at most 3 rows counting; for 6 shown, slot 4 lands at (512, 699.5).
void hiddenObjectSlot(int32_t slot, int32_t shown, float *x, float *y) {
  int32_t columns = columnsFor(shown);
  int32_t rows = (shown + columns - 1) / columns;
  if (rows > 3) rows = 3;
  *x = 512.0f - static_cast<float>(columns - 1) * 84.0f + static_cast<float>(slot % columns) * 168.0f;
  *y = 711.0f + static_cast<float>(rows - 1) * 11.5f - static_cast<float>(slot / columns) * 23.0f;
}

HoHiddenObjectEntry *HoHiddenObjects::newEntry(HoScene *scene, const char *name) {
  HoHiddenObjectEntry *entry = nullptr;
  // Entries on the free list are reused before a new one is added to storage.
  if (!free_.empty()) {
    entry = free_.back();
    free_.pop_back();
  } else {
    entry = &storage_.emplace_back();
  }
  entry->scene = scene;
  std::snprintf(entry->name, sizeof entry->name, "%s", name);
  entry->instances.setGrowStep(10);
  scene->hiddenObjects.entries.append(entry);
  return entry;
}

// Resets the entry to the defaults the layout uses and returns it to the free list; it stays in
// the scene's array, so callers must clear or remove it.
void HoHiddenObjects::deleteEntry(HoHiddenObjectEntry *entry) {
  entry->instances.clear();
  entry->scene = nullptr;
  entry->name[0] = 0;
  entry->index = -1;
  entry->x = entry->y = 0.0f;
  entry->width = 168.0f;
  entry->height = 23.0f;
  entry->forced = entry->complex = entry->drawn = 0;
  entry->foundCount = entry->struckCount = 0;
  entry->alpha = 0.0f;
  free_.push_back(entry);
}

// Besides recycling the entries, unlinks every record from its entry and clears each target's back
// link to its source.
void HoHiddenObjects::clearList(HoScene *scene) {
  HoArray<HoHiddenObjectEntry> &entries = scene->hiddenObjects.entries;
  for (HoHiddenObjectEntry *entry : entries) deleteEntry(entry);
  entries.clear();
  for (HoElement *element : scene->elements) {
    HoHiddenObjectState *record = element->hiddenObject;
    if (!record) continue;
    record->entry = nullptr;
    record->listed = 0;
    if (record->target && record->target->hiddenObject) record->target->hiddenObject->source = nullptr;
  }
}

void HoHiddenObjects::relinkElement(HoElement *element) {
  HoHiddenObjectState *record = element ? element->hiddenObject : nullptr;
  HoScene *scene = element ? element->scene : nullptr;
  if (!record || !scene || !startsWith(element->name, "ho_")) return;
  // The list name is the element name up to the first |, so ho_key|1 and ho_key|2 share one entry.
  std::string listName(element->name, std::strcspn(element->name, "|"));
  HoHiddenObjectEntry *entry = nullptr;
  for (HoHiddenObjectEntry *each : scene->hiddenObjects.entries) {
    if (listName == each->name) entry = each;
  }
  record->target = findIn(world, scene, std::string("target_") + element->name);
  HoElement *picked = findIn(world, scene, std::string("picked_") + element->name);
  record->picked = picked ? picked : element;
  // Running effects stop through the particle pool; without one the pointers are just dropped.
  if (world.particles) {
    stopEffect(*world.particles, record->foundEffect);
    for (HoEmitter *&effect : record->dissolveEffects) stopEffect(*world.particles, effect);
  } else {
    record->foundEffect = record->dissolveEffects[0] = record->dissolveEffects[1] = nullptr;
  }
  if (!entry) return;
  if (record->target) {
    entry->complex = 1;
    if (record->target->hiddenObject) record->target->hiddenObject->source = element;
  }
  // The instance is appended once, so relinking again adds no duplicate.
  if (entry->instances.indexOf(element) < 0) entry->instances.append(element);
}

bool HoHiddenObjects::ignored(const char *fullName, const char *prefix) {
  HoScript *global = world.context ? world.context->globalScript : nullptr;
  if (!global) return false;
  char name[64];
  for (int32_t i = 1; i <= kNamedVariables; i++) {
    // %.2d pads the index, giving prefix01 to prefix12; a variable matches when its text equals
    // the name after ho_.
    std::snprintf(name, sizeof name, "%s%.2d", prefix, i);
    const char *interned = world.context->names().find(name);
    HoVariable *variable = interned ? global->variables.find(interned) : nullptr;
    const char *text = variable && variable->value ? variable->value->asText() : nullptr;
    if (text && text[0] && std::strcmp(text, fullName) == 0) return true;
  }
  return false;
}

void HoHiddenObjects::resetRecord(HoElement *element) {
  HoHiddenObjectState *record = element->hiddenObject;
  // listed survives the reset, and picked defaults to the element itself.
  uint8_t listed = record->listed;
  if (world.particles) {
    stopEffect(*world.particles, record->foundEffect);
    for (HoEmitter *&effect : record->dissolveEffects) stopEffect(*world.particles, effect);
  }
  *record = HoHiddenObjectState{};
  record->listed = listed;
  record->picked = element;
}

void HoHiddenObjects::listElement(HoScene *scene, HoElement *element) {
  HoCommandHost *host = hostOf(world);
  HoHiddenObjectState *record = element->hiddenObject;
  const char *full = element->name + 3;  // after "ho_"
  std::string listName(element->name, std::strcspn(element->name, "|"));
  bool isIgnored = ignored(full, "#ho_ignore_object_");
  // An element already listed or ignored gets no new instance: when both hold it is hidden with
  // its target, otherwise it is shown.
  if (record->listed || isIgnored) {
    if (record->listed && isIgnored) {
      host->hideElement(element);
      if (HoElement *target = findIn(world, scene, std::string("target_") + element->name)) host->hideElement(target);
    } else {
      host->showElement(element);
    }
    return;
  }
  HoHiddenObjectEntry *entry = nullptr;
  for (HoHiddenObjectEntry *each : scene->hiddenObjects.entries) {
    if (listName == each->name) entry = each;
  }
  if (!entry) entry = newEntry(scene, listName.c_str());
  // A forced match keeps the entry through the random reduction.
  if (ignored(full, "#ho_forced_object_")) entry->forced = 1;
  record->target = findIn(world, scene, std::string("target_") + element->name);
  if (record->target) entry->complex = 1;
  HoElement *picked = findIn(world, scene, std::string("picked_") + element->name);
  record->picked = picked ? picked : element;
  host->showElement(element);
  if (record->target) host->showElement(record->target);
  record->found = 0;
  // Clears any leftover disappear or gone state on the picked variant.
  if (HoHiddenObjectState *pickedRecord = record->picked->hiddenObject) pickedRecord->disappearing = pickedRecord->gone = 0;
  entry->instances.append(element);
}

// One entry of more than two instances stays, forced; the others of that kind go.
void HoHiddenObjects::keepOneMultiInstanceEntry(HoScene *scene) {
  HoArray<HoHiddenObjectEntry> &entries = scene->hiddenObjects.entries;
  int32_t many = 0;
  for (HoHiddenObjectEntry *entry : entries) many += entry->instances.count() > 2;
  // Picks the k-th entry with more than two instances, counting from the list's end; it is forced
  // and the others are recycled. With none, k is never reached and every entry stays.
  int32_t k = randomIndex(many) + 1;
  std::vector<HoHiddenObjectEntry *> kept;
  for (int32_t i = entries.count() - 1; i >= 0; i--) {
    HoHiddenObjectEntry *entry = entries[i];
    if (entry->instances.count() > 2) {
      if (--k == 0) {
        entry->forced = 1;
      } else {
        deleteEntry(entry);
        continue;
      }
    }
    kept.push_back(entry);
  }
  entries.clear();
  // kept was filled backwards, so it is appended in reverse to keep the original order.
  for (auto it = kept.rbegin(); it != kept.rend(); ++it) entries.append(*it);
}

void HoHiddenObjects::reduceTo(HoScene *scene, int32_t count) {
  HoArray<HoHiddenObjectEntry> &entries = scene->hiddenObjects.entries;
  // Removes one random non-forced entry per round and stops when only forced ones remain, so the
  // list can stay longer than count; 10 entries, 2 forced, count 6 take 4 rounds.
  int32_t rounds = entries.count() - count;
  for (int32_t round = 0; round < rounds && entries.count() > count; round++) {
    int32_t free = 0;
    for (HoHiddenObjectEntry *entry : entries) free += !entry->forced;
    if (free == 0) return;
    int32_t k = randomIndex(free) + 1;
    for (int32_t i = 0; i < entries.count(); i++) {
      if (entries[i]->forced || --k > 0) continue;
      deleteEntry(entries[i]);
      // Order matters for the layout: close the gap instead of moving the last entry in.
      for (int32_t j = i; j + 1 < entries.count(); j++) entries.begin()[j] = entries[j + 1];
      entries.removeAt(entries.count() - 1);
      break;
    }
  }
}

void HoHiddenObjects::shuffleAndLayOut(HoScene *scene, int32_t count) {
  HoArray<HoHiddenObjectEntry> &entries = scene->hiddenObjects.entries;
  int32_t n = entries.count();
  for (int32_t i = 0; i < n; i++) {
    // Shuffles by swapping each position with one chosen from it to the end.
    int32_t j = i + randomIndex(n - i);
    if (j > i) std::swap(entries.begin()[i], entries.begin()[j]);
  }
  // Every entry gets its index and a position on the grid of the shown count; those at index
  // kShownHiddenObjectSlots or later are not drawn and form the reserve refill takes from.
  int32_t shown = n < count ? n : count;
  for (int32_t i = 0; i < n; i++) {
    HoHiddenObjectEntry *entry = entries[i];
    entry->index = i;
    entry->width = 168.0f;
    entry->height = 23.0f;
    hiddenObjectSlot(i, shown, &entry->x, &entry->y);
  }
}

void HoHiddenObjects::buildList(HoScene *scene, bool keepAll, int32_t count) {
  if (!scene) return;
  // A non-positive count means the full number of shown slots.
  if (count <= 0) count = kShownHiddenObjectSlots;
  HoHiddenObjectList &list = scene->hiddenObjects;
  // mode 1 enables the per-step update; finished is cleared for the new round.
  list.mode = 1;
  list.finished = 0;
  for (HoHiddenObjectEntry *entry : list.entries) deleteEntry(entry);
  list.entries.clear();
  list.entries.setGrowStep(10);
  for (HoElement *element : scene->elements) {
    if (element->hiddenObject) resetRecord(element);
    // Picked variants start hidden and appear only through the fade in find.
    if (startsWith(element->name, "picked_ho_")) hostOf(world)->hideElement(element);
    if (startsWith(element->name, "ho_") && element->hiddenObject) listElement(scene, element);
  }
  // keepAll skips the random selection but the list is still shuffled.
  if (!keepAll) {
    keepOneMultiInstanceEntry(scene);
    reduceTo(scene, count);
  }
  shuffleAndLayOut(scene, count);
  // Once the layout is final, an init_ event named after each entry is raised only when the scene
  // script defines it, and every instance's record is bound to its entry and marked listed.
  for (HoHiddenObjectEntry *entry : list.entries) {
    if (scene->script && world.context) {
      std::string event = std::string("init_") + entry->name;
      const char *interned = world.context->names().find(event.c_str());
      if (interned && scene->script->events.find(interned)) raise(scene, interned);
    }
    for (HoElement *instance : entry->instances) {
      HoHiddenObjectState *record = instance->hiddenObject;
      record->entry = entry;
      record->listed = 1;
      if (record->target && record->target->hiddenObject) record->target->hiddenObject->source = instance;
    }
  }
}

void HoHiddenObjects::setFoundObject(HoScene *scene, HoElement *element) {
  if (!scene->script || !world.context) return;
  // Scripts read #ho_found_object to learn which element each raised event concerns.
  findVariable(scene->script, "#ho_found_object")->value->set(kValueElement, element);
}

void HoHiddenObjects::raise(HoScene *scene, const char *event) { raiseSceneEvent(scene, event); }

void HoHiddenObjects::click(HoElement *element, HoPointerState &pointer) {
  HoHiddenObjectState *record = element ? element->hiddenObject : nullptr;
  // Unlisted or already found elements ignore clicks; one without a target is found at once, one
  // with a target is taken: faded out, held by the pointer, and ho_take raised.
  if (!record || !record->entry || record->found) return;
  if (!record->target) return find(element);
  hostOf(world)->fadeElement(element, false, kTakeFadeSteps, nullptr, false);
  pointer.heldObject = element;
  setFoundObject(element->scene, element);
  raise(element->scene, "ho_take");
}

void HoHiddenObjects::find(HoElement *element) {
  HoHiddenObjectState *record = element ? element->hiddenObject : nullptr;
  if (!record || record->found) return;
  record->clicked = 1;
  record->found = 1;
  // foundOrder is assigned once per instance, numbering finds within the entry from 1.
  if (record->foundOrder == 0 && record->entry) record->foundOrder = ++record->entry->foundCount;
  HoElement *picked = record->picked ? record->picked : element;
  if (picked != element) hostOf(world)->fadeElement(picked, true, kPickedFadeSteps, nullptr, false);
  if (HoHiddenObjectState *effect = picked->hiddenObject) {
    effect->disappearing = 1;
    // Starts the disappear animation on the picked record; the bounds cover the whole 1024 by 768
    // screen until the first type 1 update measures the element.
    effect->disappearCounter = kDisappearStart;
    effect->dissolveProgress = 0.0f;
    effect->minX = effect->minY = 0.0f;
    effect->maxX = 1024.0f;
    effect->maxY = 768.0f;
  }
  setFoundObject(element->scene, element);
  raise(element->scene, "ho_found");
}

bool HoHiddenObjects::findFor(HoElement *element, HoHiddenObjectEntry *entry) {
  HoHiddenObjectState *record = element ? element->hiddenObject : nullptr;
  // Binds the element to entry unless it is already bound to another, then finds it; false when
  // nothing was done.
  if (!record || !entry || (record->entry && record->entry != entry)) return false;
  record->entry = entry;
  find(element);
  return true;
}

void HoHiddenObjects::place(HoPointerState &pointer) {
  HoElement *element = pointer.heldObject;
  if (!element || !element->hiddenObject) return;
  element->hiddenObject->clicked = 1;
  pointer.placed = 1;
  pointer.heldObject = nullptr;
  setFoundObject(element->scene, element);
  raise(element->scene, "ho_placed");
}

void HoHiddenObjects::untake(HoPointerState &pointer) {
  HoElement *element = pointer.heldObject;
  if (!element) return;
  hostOf(world)->fadeElement(element, true, kTakeFadeSteps, nullptr, false);
  pointer.heldObject = nullptr;
  setFoundObject(element->scene, element);
  raise(element->scene, "ho_untake");
}
