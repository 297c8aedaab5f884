// The records of the saved game: preamble, element, task, event, and the records of the
// inventory and the hidden-object lists.
#include "persistence/saved_game_records.h"

#include <cstring>

#include "gameplay/hidden_objects.h"
#include "gameplay/inventory.h"
#include "gameplay/message.h"
#include "media/emitter.h"
#include "media/music.h"
#include "media/particle_pool.h"
#include "persistence/save_stream.h"
#include "persistence/save_values.h"
#include "persistence/save_world.h"
#include "scene/element.h"
#include "scene/element_image.h"
#include "scene/scene.h"
#include "scene/scene_registry.h"
#include "script/script.h"
#include "script/script_context.h"

namespace {

// A game saved by a handler (a button whose click saves) finds its task running; the file
// holds the task as it will be when the handler is done, armed, else the loaded button would
// never answer again. Older files that hold a running task are read the same way.
int32_t settledState(int32_t state) { return state == kTaskRunning ? kTaskEnabled : state; }

// Sub-tasks of one task in a file; real tasks bind a few dozen elements.
constexpr int32_t kMaxSubTasks = 1 << 20;
// The smallest sub-task record: two absent names and a state.
constexpr size_t kSubTaskBytes = 15;

// The music (the one a cross-fade goes to, if one runs) and its volume factor (0 without
// music). Reading marks the music to change when it differs and the saved scene is not a
// cutscene.
bool transferMusic(HoSaveStream &stream, HoScene *scene) {
  HoMusicState *state = stream.world ? stream.world->music() : nullptr;
  HoSound *music = nullptr;
  float factor = 0.0f;
  if (stream.writing && state) {
    music = state->switchRequested ? state->pending : state->current;
    factor = music ? state->targetFactor : 0.0f;
  }
  if (!transferSoundRef(stream, music) || !stream.real(factor)) return false;
  if (stream.resolving && state && music != state->current && !(scene && scene->isCutscene)) {
    requestMusic(*state, music, factor, false);
  }
  return true;
}

// A loaded element's emitter starts afresh from the element the file names: its own system
// restarts on the element's next update (with its pre-run, as on first use), another
// element's runs at once, repeating. A file that names none (older builds wrote none) leaves
// the element's effect as it is.
void restartEmitter(HoSaveStream &stream, HoElement &element, HoElement *source) {
  HoParticlePool *pool = stream.world ? stream.world->particles() : nullptr;
  if (!pool || !source) return;
  pool->releaseEmitter(element.emitter);
  HoEmitter *emitter = pool->takeEmitter();
  if (source != &element) startEmitter(*pool, emitter, source, HoEmitterRepeat::kRepeat, element.scene, &element, 0, 0);
  element.emitter = emitter;
}

}  // namespace

bool transferPreamble(HoSaveStream &stream) {
  if (stream.version < 10) return true;
  HoSaveWorld *world = stream.world;
  HoScene *scene = nullptr;
  if (stream.writing && world) {
    scene = world->transitionTarget() ? world->transitionTarget() : world->currentScene();
  }
  if (!transferSceneRef(stream, scene)) return false;
  if (stream.resolving && world) world->requestSceneChange(scene);
  HoMessageState *message = world ? world->message() : nullptr;
  uint8_t messageShown = 0;
  int32_t messageDuration = 0, messageElapsed = 0;
  if (stream.writing && message) {
    messageShown = message->shown ? 1 : 0;
    messageDuration = message->duration;
    messageElapsed = message->elapsed;
  }
  if (stream.version >= 12 &&
      (!stream.byte(messageShown) || !stream.int32(messageDuration) || !stream.int32(messageElapsed))) {
    return false;
  }
  // The text comes back with msg_text, an element the world marks changed.
  if (stream.resolving && message && stream.version >= 12) {
    message->shown = messageShown != 0;
    message->duration = messageDuration;
    message->elapsed = messageElapsed;
  }
  return transferMusic(stream, scene);
}

bool transferElementRecord(HoSaveStream &stream, HoElement &element) {
  if (stream.version < 10) return true;
  if (!stream.int32(element.clockStart) || !stream.int32(element.clockEnd)) return false;
  if (!stream.byte(element.forcedPosition) || !stream.real(element.forcedX) || !stream.real(element.forcedY)) return false;
  if (!stream.byte(element.forcedZ) || !stream.real(element.forcedZValue)) return false;
  if (!stream.byte(element.forcedAngle) || !stream.real(element.forcedAngleValue)) return false;
  if (!stream.real(element.alphaMultiplier) || !stream.byte(element.visible)) return false;
  if (!transferValue(stream, element.active) || !transferValue(stream, element.proActive)) return false;
  // The interaction marks of the step the game was saved in; the next marking pass sets
  // them again.
  if (!stream.byte(element.inputLook) || !stream.byte(element.inputPick) || !stream.byte(element.inputGoto) ||
      !stream.byte(element.inputMove) || !transferElementRef(stream, element.dragConstraint)) {
    return false;
  }
  if (!stream.byte(element.dragMode) || !stream.byte(element.inputRotate) || !stream.byte(element.inputClick) ||
      !stream.byte(element.pointerIndex)) {
    return false;
  }
  if (stream.version >= 23 && !transferValue(stream, element.noHint)) return false;
  // The element whose particle system the element's emitter runs: itself, or the source a
  // "particles" command gave it.
  HoElement *emitterSource = element.emitter ? element.emitter->systemElement : nullptr;
  HoElement *imageSource = element.imageSource;
  if (!transferElementRef(stream, emitterSource) || !transferElementRef(stream, imageSource)) return false;
  if (stream.resolving) restartEmitter(stream, element, emitterSource);
  if (stream.resolving && imageSource != element.imageSource) showImageOf(&element, imageSource);
  if (!transferSoundRef(stream, element.text.hoverSound) || !stream.real(element.text.hoverVolume)) return false;
  if (!transferValue(stream, element.text.text) || !transferValue(stream, element.text.textKey)) return false;
  if (stream.resolving) {
    element.clock = element.clockStart < 0 ? static_cast<float>(element.clockEnd) : 0.0f;
  }
  return true;
}

bool transferTaskRecord(HoSaveStream &stream, HoTask &task) {
  if (stream.version < 10) return true;
  int32_t state = settledState(task.state);
  if (!stream.int32(state)) return false;
  if (!stream.writing) task.state = settledState(state);
  if (stream.version >= 18 && !transferValue(stream, task.isCompletedValue)) return false;
  int32_t count = task.subTasks.count();
  if (!stream.structure(count) || !stream.checkCount(count, kMaxSubTasks, kSubTaskBytes, "sub-task")) return false;
  for (int32_t i = 0; i < count; i++) {
    HoTask *subTask = stream.writing ? task.subTasks[i] : nullptr;
    HoElement *element = subTask ? subTask->element : nullptr;
    int32_t state = subTask ? settledState(subTask->state) : 0;
    if (!transferElementRef(stream, element) || !stream.int32(state)) return false;
    if (!stream.resolving) continue;
    state = settledState(state);
    // Applied to the sub-task bound to the same element; one the game no longer binds is
    // skipped.
    for (HoTask *each : task.subTasks) {
      if (element && each->element == element) each->state = state;
    }
  }
  return true;
}

bool transferEventRecord(HoSaveStream &stream, HoEvent &event) {
  return stream.int32(event.countdown) && stream.byte(event.pending);
}

// The item's saved properties; without an item (or while checking) into scratch fields.
bool transferItemRecord(HoSaveStream &stream, HoInventoryItem *item) {
  if (stream.version < 10) return true;
  HoInventoryItem scratch;
  HoInventoryItem &target = item && !stream.checking() ? *item : scratch;
  for (HoValue *value : {&target.picked, &target.used, &target.count, &target.maxCount}) {
    if (!transferValue(stream, *value)) return false;
  }
  for (uint8_t &part : target.parts) {
    if (!stream.byte(part)) return false;
  }
  return true;
}

bool transferHiddenObjectScene(HoSaveStream &stream, HoScene *scene) {
  HoHiddenObjectList scratch;
  HoHiddenObjectList &list = scene && !stream.checking() ? scene->hiddenObjects : scratch;
  uint8_t mode = list.mode, finished = list.finished;
  if (!stream.byte(mode) || !stream.byte(finished)) return false;
  if (stream.writing || !stream.resolving || !scene) return true;
  list.mode = mode;
  list.finished = finished;
  if (HoHiddenObjects *game = stream.world ? stream.world->hiddenObjects() : nullptr) game->clearList(scene);
  return true;
}

// A restored entry is placed in four columns by its slot, whatever the count of the list.
bool transferHiddenObjectEntry(HoSaveStream &stream, HoScene *scene, HoHiddenObjectEntry *entry) {
  HoHiddenObjectEntry scratch;
  HoHiddenObjectEntry &from = entry ? *entry : scratch;
  const char *name = from.name;
  int32_t index = from.index, found = from.foundCount, struck = from.struckCount;
  uint8_t complex = from.complex, drawn = from.drawn;
  float alpha = from.alpha;
  if (!stream.string(name) || !stream.int32(index) || !stream.int32(found) || !stream.int32(struck) ||
      !stream.byte(complex) || !stream.byte(drawn) || !stream.real(alpha)) {
    return false;
  }
  if (stream.writing || !stream.resolving || !scene) return true;
  HoHiddenObjects *game = stream.world ? stream.world->hiddenObjects() : nullptr;
  if (!game) return true;
  HoHiddenObjectEntry *made = game->newEntry(scene, name ? name : "");
  made->index = index;
  made->foundCount = found;
  made->struckCount = struck;
  made->complex = complex;
  made->drawn = drawn;
  made->alpha = alpha;
  made->width = 168.0f;
  made->height = 23.0f;
  made->x = static_cast<float>(index % 4) * 168.0f + 260.0f;
  made->y = 734.0f - static_cast<float>(index / 4) * 23.0f;
  return true;
}

// The element's hidden-object record and its entry's name; applying links the record to the
// scene's entry of that name and rebuilds the links of a "ho_" element as the list builder
// does.
bool transferHiddenObjectPart(HoSaveStream &stream, HoElement &element) {
  uint8_t hasRecord = element.hiddenObject ? 1 : 0;
  if (!stream.structure(hasRecord)) return false;
  if (!hasRecord) return true;
  bool apply = stream.resolving && !stream.writing;
  HoHiddenObjects *game = stream.world ? stream.world->hiddenObjects() : nullptr;
  if (apply && !element.hiddenObject) element.hiddenObject = stream.world->scenes.newHiddenObjectState(&element);
  HoHiddenObjectState scratch;
  HoHiddenObjectState &record = element.hiddenObject && (stream.writing || apply) ? *element.hiddenObject : scratch;
  if (!stream.byte(record.found) || !stream.int32(record.foundOrder) || !stream.byte(record.disappearing) ||
      !stream.byte(record.gone) || !stream.int32(record.disappearCounter)) {
    return false;
  }
  for (float *each : {&record.strikeProgress, &record.dissolveProgress, &record.minX, &record.minY, &record.maxX,
                      &record.maxY}) {
    if (!stream.real(*each)) return false;
  }
  if (stream.version >= 13 && (!stream.byte(record.clicked) || !stream.byte(record.listed))) return false;
  const char *entryName = record.entry ? record.entry->name : "";
  if (!stream.string(entryName)) return false;
  if (!apply || !element.scene) return true;
  record.entry = nullptr;
  for (HoHiddenObjectEntry *entry : element.scene->hiddenObjects.entries) {
    if (entryName && std::strcmp(entry->name, entryName) == 0) record.entry = entry;
  }
  if (game) game->relinkElement(&element);
  return true;
}

bool isSavableScene(HoScene *scene, HoScene *gameScene, HoScene *hud) {
  if (scene == gameScene || scene == hud) return true;
  if (scene->isSystem) return false;
  if (!scene->isGameplayCommon) return true;
  HoScript *script = scene->script;
  const char *name = script ? script->context->names().find("#serialize") : nullptr;
  HoVariable *flag = name ? script->variables.find(name) : nullptr;
  return flag && flag->value->kind == kValueNumber && flag->value->number == 1.0f;
}

bool isSavableElement(const HoElement &element) {
  if (element.noSerialize.kind != kValueNumber || element.noSerialize.number != 0.0f) return false;
  return element.changed || (element.scene && element.scene->isHiddenObject);
}
