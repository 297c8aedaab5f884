// The records of the saved game: preamble, element, task, event, and the records of the
// inventory and the hidden-object lists.
#include "persistence/saved_game_records.h"

#include "gameplay/message.h"
#include "media/music.h"
#include "persistence/save_stream.h"
#include "persistence/save_values.h"
#include "persistence/save_world.h"
#include "scene/element.h"
#include "scene/element_image.h"
#include "scene/scene.h"
#include "script/script.h"
#include "script/script_context.h"

namespace {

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
  // FIXME: the element whose particle system the element's emitter runs is written here once
  // emitters record it; applying returns a running emitter to the pool and starts a new one
  // from the referenced element.
  HoElement *emitterSource = nullptr;
  HoElement *imageSource = element.imageSource;
  if (!transferElementRef(stream, emitterSource) || !transferElementRef(stream, imageSource)) return false;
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
  if (!stream.int32(task.state)) return false;
  if (stream.version >= 18 && !transferValue(stream, task.isCompletedValue)) return false;
  int32_t count = task.subTasks.count();
  if (!stream.structure(count) || !stream.checkCount(count, kMaxSubTasks, kSubTaskBytes, "sub-task")) return false;
  for (int32_t i = 0; i < count; i++) {
    HoTask *subTask = stream.writing ? task.subTasks[i] : nullptr;
    HoElement *element = subTask ? subTask->element : nullptr;
    int32_t state = subTask ? subTask->state : 0;
    if (!transferElementRef(stream, element) || !stream.int32(state)) return false;
    if (!stream.resolving) continue;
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

// FIXME: items are written from and applied to the inventory's item records once the
// inventory keeps them; until then every item record is read into scratch fields.
bool transferItemRecord(HoSaveStream &stream) {
  if (stream.version < 10) return true;
  HoValue picked, used, count, maxCount;
  for (HoValue *value : {&picked, &used, &count, &maxCount}) {
    if (!transferValue(stream, *value)) return false;
  }
  uint8_t parts[8] = {};
  for (uint8_t &part : parts) {
    if (!stream.byte(part)) return false;
  }
  return true;
}

// FIXME: the mode and finished flags go to the hidden-object state of the scene (and its
// list is cleared) once hidden-object mode keeps them.
bool transferHiddenObjectScene(HoSaveStream &stream) {
  uint8_t mode = 0, finished = 0;
  return stream.byte(mode) && stream.byte(finished);
}

// FIXME: applying creates the entry in the scene's list, 168 × 23 at column (index mod 4)
// × 168 + 260 and row y = 734 − (index div 4) × 23, once hidden-object lists exist.
bool transferHiddenObjectEntry(HoSaveStream &stream) {
  const char *name = nullptr;
  int32_t index = 0, found = 0, struck = 0;
  uint8_t complex = 0, drawn = 0;
  float alpha = 0.0f;
  return stream.string(name) && stream.int32(index) && stream.int32(found) && stream.int32(struck) &&
         stream.byte(complex) && stream.byte(drawn) && stream.real(alpha);
}

// FIXME: the element's hidden-object record (found, order, disappearing, strike and dissolve
// progress, bounds, clicked, listed) and the link to its entry are written and applied here
// once hidden-object mode gives elements that record; until then elements have none, and
// a record in a file is read into scratch fields. The "ho_" links are rebuilt after it.
bool transferHiddenObjectPart(HoSaveStream &stream, HoElement &element) {
  (void)element;
  uint8_t hasRecord = 0;
  if (!stream.structure(hasRecord)) return false;
  if (!hasRecord) return true;
  uint8_t found = 0, disappearing = 0, gone = 0, clicked = 0, listed = 0;
  int32_t order = 0, counter = 0;
  float progress[6] = {};  // strike, dissolve, minimum x and y, maximum x and y
  if (!stream.byte(found) || !stream.int32(order) || !stream.byte(disappearing) || !stream.byte(gone) ||
      !stream.int32(counter)) {
    return false;
  }
  for (float &each : progress) {
    if (!stream.real(each)) return false;
  }
  if (stream.version >= 13 && (!stream.byte(clicked) || !stream.byte(listed))) return false;
  const char *entryName = nullptr;
  return stream.string(entryName);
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
