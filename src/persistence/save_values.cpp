// Typed values and references: written as names, looked up again when applied.
#include "persistence/save_values.h"

#include <vector>

#include "persistence/save_stream.h"
#include "persistence/save_world.h"
#include "scene/element_group.h"
#include "script/script.h"
#include "script/script_context.h"

namespace {

// Writes typed script values, and references to scenes, elements, groups, items, sounds and script
// objects, as names. When applying, it looks each name up again through the script host, and a
// name the host does not find yields what its look-up returns. transferValue writes the kind as a
// structure value and dispatches on it; lists recurse through transferList up to kMaxListDepth,
// reusing existing entry values. In check mode the same calls read and validate each string
// without host look-ups or assignment, and with no world, references apply as null.
HoScriptHost *hostOf(HoSaveStream &stream) { return stream.world ? stream.world->context.host() : nullptr; }

HoScriptContext *contextOf(HoSaveStream &stream) { return stream.world ? &stream.world->context : nullptr; }

// The full name of the scene a script belongs to ("game" for the global script).
const char *scriptSceneName(const HoScript *script) { return script ? script->sceneName : nullptr; }

// A scene name followed by an object name; applying finds the scene's script.
bool scriptObjectNames(HoSaveStream &stream, const char *&sceneName, const char *&name, HoScript *&script) {
  if (!stream.string(sceneName) || !stream.string(name)) return false;
  HoScriptHost *host = hostOf(stream);
  // Looks the script up only when applying with a host and an object name; otherwise script stays
  // null and the value resolves to nothing.
  script = stream.resolving && host && name ? host->sceneScript(host->findScene(sceneName)) : nullptr;
  return true;
}

template <typename T>
bool transferScriptObject(HoSaveStream &stream, HoValue &value, int32_t kind, HoNamedList<T> HoScript::*list) {
  const char *sceneName = nullptr, *name = nullptr;
  // A null pointer writes two absent strings; otherwise the object's script's scene name and the
  // object's own name are written.
  if (stream.writing && value.pointer) {
    T *object = static_cast<T *>(value.pointer);
    sceneName = scriptSceneName(object->script);
    name = object->name;
  }
  HoScript *script = nullptr;
  if (!scriptObjectNames(stream, sceneName, name, script)) return false;
  // Found, never created: a saved name the game no longer has refers to nothing.
  if (stream.resolving) value.set(kind, script ? (script->*list).find(name) : nullptr);
  return true;
}

bool transferGroupRef(HoSaveStream &stream, HoValue &value) {
  HoScriptHost *host = hostOf(stream);
  const char *sceneName = nullptr, *name = nullptr;
  if (stream.writing && value.group && host) {
    sceneName = host->sceneName(value.group->scene);
    name = host->groupName(value.group);
  }
  if (!stream.string(sceneName) || !stream.string(name)) return false;
  if (stream.resolving) value.set(kValueGroup, host ? host->findGroup(host->findScene(sceneName), name) : nullptr);
  return true;
}

bool transferItemRef(HoSaveStream &stream, HoValue &value) {
  HoScriptHost *host = hostOf(stream);
  // Writing without a host or item stores an absent name, and an absent name applies as null
  // without a look-up.
  const char *name = stream.writing && value.item && host ? host->itemName(value.item) : nullptr;
  if (!stream.string(name)) return false;
  if (stream.resolving) value.set(kValueItem, host && name ? host->findItem(name) : nullptr);
  return true;
}

bool transferValueAt(HoSaveStream &stream, HoValue &value, int32_t depth);

// int32 count, then per entry a presence byte and, when present, a typed value.
bool transferList(HoSaveStream &stream, HoValue &value, int32_t depth) {
  // depth counts enclosing lists from 0 at the top value, so a list nested kMaxListDepth levels
  // down is refused before anything of it is read.
  if (depth >= kMaxListDepth) return stream.fail("lists nested too deep");
  HoValueList *list = stream.writing && value.kind == kValueList ? value.list : nullptr;
  // Reading starts from 0; structure replaces it with the file's count in every mode.
  int32_t count = list ? list->count() : 0;
  if (!stream.structure(count)) return false;
  // Each entry takes at least its presence block (2 bytes).
  if (!stream.checkCount(count, kMaxListCount, 2, "list entry")) return false;
  HoScriptContext *context = contextOf(stream);
  std::vector<HoValue *> kept;
  if (stream.resolving && context) {
    // A value of another kind, or one without a list, gets a new list from the context.
    if (value.kind != kValueList || !value.list) value.set(kValueList, context->newList());
    list = value.list;
    // Old entries are set aside and reused by index, so entry i of the file is read into the value
    // that was at i; only new positions get a fresh value.
    kept.assign(list->begin(), list->end());
    list->clear();
  }
  HoValue scratch;
  for (int32_t i = 0; i < count; i++) {
    HoValue *entry = list && stream.writing ? (*list)[i] : nullptr;
    uint8_t present = entry ? 1 : 0;
    if (!stream.structure(present)) return false;
    if (!stream.writing && list) {
      entry = i < static_cast<int32_t>(kept.size()) ? kept[i] : nullptr;
      if (present && !entry) entry = context->newValue();
      // Absent entries are inserted as null so later entries keep their file index.
      list->insertAt(i, present ? entry : nullptr);
    }
    if (!present) continue;
    // In check mode, or with no list, present entries are read into scratch so the file is still
    // walked to its end.
    if (!transferValueAt(stream, entry ? *entry : scratch, depth + 1)) return false;
  }
  return true;
}

bool transferValueAt(HoSaveStream &stream, HoValue &value, int32_t depth) {
  int32_t kind = value.kind;
  if (!stream.structure(kind)) return false;
  switch (kind) {
    case kValueNumber: {
      float number = stream.writing ? value.number : 0.0f;
      if (!stream.real(number)) return false;
      if (stream.resolving) value.setNumber(number);
      return true;
    }
    case kValueText: {
      const char *text = stream.writing ? value.text : nullptr;
      if (!stream.string(text)) return false;
      // A text always has characters to print; an absent one reads as the empty text.
      if (stream.resolving) value.setText(text ? text : (contextOf(stream) ? contextOf(stream)->intern("") : ""));
      return true;
    }
    case kValueElement: {
      HoElement *element = stream.writing ? value.element : nullptr;
      if (!transferElementRef(stream, element)) return false;
      if (stream.resolving) value.set(kValueElement, element);
      return true;
    }
    case kValueGroup: return transferGroupRef(stream, value);
    case kValueScene: {
      HoScene *scene = stream.writing ? value.scene : nullptr;
      if (!transferSceneRef(stream, scene)) return false;
      if (stream.resolving) value.set(kValueScene, scene);
      return true;
    }
    case kValueItem: return transferItemRef(stream, value);
    case kValueSound: {
      HoSound *sound = stream.writing ? value.sound : nullptr;
      if (!transferSoundRef(stream, sound)) return false;
      if (stream.resolving) value.set(kValueSound, sound);
      return true;
    }
    case kValueFunction: return transferScriptObject(stream, value, kValueFunction, &HoScript::functions);
    case kValueTask: return transferScriptObject(stream, value, kValueTask, &HoScript::tasks);
    case kValueEvent: return transferScriptObject(stream, value, kValueEvent, &HoScript::events);
    case kValueList: return transferList(stream, value, depth);
    default:
      // Blocks and references carry no payload in the file, and a reference without its
      // record would point nowhere: they read back as empty values, as does an unknown kind.
      if (stream.resolving) value.clear();
      return true;
  }
}

}  // namespace

bool transferValue(HoSaveStream &stream, HoValue &value) { return transferValueAt(stream, value, 0); }

bool transferElementRef(HoSaveStream &stream, HoElement *&element) {
  HoScriptHost *host = hostOf(stream);
  const char *sceneName = nullptr, *name = nullptr;
  if (stream.writing && element && host) {
    sceneName = host->sceneName(host->elementScene(element));
    name = host->elementName(element);
  }
  if (!stream.string(sceneName) || !stream.string(name)) return false;
  // The scene is found first by name and the element is looked up inside it, so the same element
  // name in two scenes stays apart.
  if (stream.resolving) element = host ? host->findElement(host->findScene(sceneName), name) : nullptr;
  return true;
}

bool transferSceneRef(HoSaveStream &stream, HoScene *&scene) {
  HoScriptHost *host = hostOf(stream);
  const char *name = stream.writing && scene && host ? host->sceneName(scene) : nullptr;
  if (!stream.string(name)) return false;
  if (stream.resolving) scene = host ? host->findScene(name) : nullptr;
  return true;
}

bool transferSoundRef(HoSaveStream &stream, HoSound *&sound) {
  HoScriptHost *host = hostOf(stream);
  const char *path = stream.writing && sound && host ? host->soundPath(sound) : nullptr;
  if (!stream.string(path)) return false;
  // An absent path applies as null without calling findSound.
  if (stream.resolving) sound = host && path ? host->findSound(path) : nullptr;
  return true;
}
