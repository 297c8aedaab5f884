// HoSceneRegistry: registration, kind flags, look-up and the script host for scenes.
#include "scene/scene_registry.h"

#include <cstring>
#include <string>

#include "core/configuration.h"
#include "engine/ui/ui_edit_field.h"
#include "media/resource_cache.h"
#include "media/sound.h"
#include "script/script.h"
#include "script/script_context.h"

namespace {

// An empty prefix matches every text.
bool startsWith(const char *text, const char *prefix) {
  return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

// Mirrors a kind flag into the scene variable of that name as 1 or 0.
void setFlagVariable(HoScriptContext *context, HoScene *scene, const char *name, uint8_t flag) {
  findListVariable(context, scene->variables, name)->value->setNumber(flag ? 1.0f : 0.0f);
}

}  // namespace

HoSceneRegistry::HoSceneRegistry(HoScriptContext *context)
    : context_(context), properties_(context->names()) {
  scenes_.setGrowStep(10);
  // From here on the context's script queries about scenes, elements and groups come to this
  // registry.
  context->setHost(this);
}

HoSceneRegistry::~HoSceneRegistry() {
  for (HoScene *scene : scenes_) {
    for (HoElement *element : scene->elements) {
      delete element->editField;
      element->editField = nullptr;
    }
  }
  // The host is cleared only if it is still this registry, so a host installed later is left
  // alone.
  if (context_->host() == this) context_->setHost(nullptr);
}

HoScene *HoSceneRegistry::registerScene(HoScene *parent, const char *folder, const char *localName,
                                        HoForceSystem force) {
  HoScene *scene = scenePool_.take();
  scene->context = context_;
  scene->localName = context_->intern(localName);
  // Example: "zz_door" under the parent "hall" gets the full name "hall_zz_door"; a top-level
  // scene's full name is its local name.
  scene->name = parent ? context_->intern((std::string(parent->name) + "_" + localName).c_str())
                       : scene->localName;
  scene->localNameValue.setText(scene->localName);
  scene->nameValue.setText(scene->name);
  scene->parent = parent;
  scene->parentValue.set(kValueScene, parent);
  scene->selfValue.set(kValueScene, scene);
  scene->folder = context_->intern(folder);
  scene->script = createScript(context_, scene, scene->name);
  // setKindFlags only ever sets flags, so a forced system flag survives it.
  if (force == HoForceSystem::kYes) scene->isSystem = 1;
  // Needs folder, localName and parent set above: the folder decides the kind, and a sub-scene
  // writes into its parent's variables.
  setKindFlags(scene);
  newAllElements(scene);
  scenes_.append(scene);
  return scene;
}

// The "*" group is not put in scene->groups; findGroup checks for it by name before scanning the
// groups.
void HoSceneRegistry::newAllElements(HoScene *scene) {
  scene->allElements = groupPool_.take();
  scene->allElements->scene = scene;
  scene->allElements->name = context_->intern("*");
  scene->allElements->selfValue.set(kValueGroup, scene->allElements);
}

// Elements, groups and tracks are only dropped from the lists; their records stay in the pools and
// arena. The new "*" group and script start empty.
void HoSceneRegistry::resetScene(HoScene *scene) {
  scene->elements.clear();
  scene->elementIndex = HoNameIndex();
  scene->groups.clear();
  scene->tracks.clear();
  scene->drawOrder.clear();
  scene->camera = nullptr;
  scene->frameCounter = 0;
  newAllElements(scene);
  scene->script = createScript(context_, scene, scene->name);
}

// Kind flags from the configured folders (plain prefix tests, trailing slash included) and,
// for gameplay sub-scenes, from the local name.
void HoSceneRegistry::setKindFlags(HoScene *scene) {
  const HoConfiguration *config = context_->gameConfig;
  auto path = [config](const char *key, const char *fallback) {
    return config ? config->getText(key, fallback) : fallback;
  };
  const char *folder = scene->folder;
  // Each test can only set a flag, so a folder matching more than one configured path gets every
  // matching flag.
  if (startsWith(folder, path("scenes.paths.system", "data/system/"))) scene->isSystem = 1;
  if (startsWith(folder, path("scenes.paths.gameplay", "data/scenes/"))) scene->isGameplay = 1;
  if (startsWith(folder, path("scenes.paths.gameplay_common", "data/common_gameplay/"))) {
    scene->isGameplayCommon = 1;
  }
  // A cutscene also counts as gameplay, so its sub-scenes get kinds from their local names as
  // well.
  if (startsWith(folder, path("scenes.paths.cutscenes", "data/cutscenes/"))) {
    scene->isCutscene = 1;
    scene->isGameplay = 1;
  }
  if (scene->isGameplay) {
    const char *local = scene->localName;
    // A parentless gameplay scene is a location. For a sub-scene the first matching prefix wins:
    // "zz_", then "mg_", then "ho" or "ho_".
    if (!scene->parent) {
      scene->isLocation = 1;
    } else if (startsWith(local, "zz_")) {
      scene->isZoomZone = 1;
    } else if (startsWith(local, "mg_")) {
      scene->isMiniGame = 1;
    } else if (std::strcmp(local, "ho") == 0 || startsWith(local, "ho_")) {
      scene->isHiddenObject = 1;
    }
    if (scene->isZoomZone || scene->isMiniGame || scene->isHiddenObject) {
      // parent is non-null here, since these three flags are set only for sub-scenes. Example:
      // under "hall", the variable "zz_door" of hall holds that zoom zone.
      findListVariable(context_, scene->parent->variables, local)->value->set(kValueScene, scene);
    }
  }
  setFlagVariable(context_, scene, "is_system", scene->isSystem);
  setFlagVariable(context_, scene, "is_gameplay", scene->isGameplay);
  setFlagVariable(context_, scene, "is_zoom_zone", scene->isZoomZone);
  setFlagVariable(context_, scene, "is_mini_game", scene->isMiniGame);
  setFlagVariable(context_, scene, "is_ho", scene->isHiddenObject);
}

const char *HoSceneRegistry::intern(const char *text) { return context_->intern(text); }

void HoSceneRegistry::registerAllScenes() {
  char *buffer = nullptr;
  uint32_t size = 0;
  // A failed load leaves buffer null, so delete[] below does nothing and the text read is empty.
  if (!context_->loadFile("data/scenes.cfg", &buffer, &size)) buffer = nullptr;
  registerAllScenesFromText(buffer ? buffer : "");
  delete[] buffer;
}

void HoSceneRegistry::registerAllScenesFromText(const char *text) {
  // "game" is always registered first and forced to be a system scene, even when scenes.cfg is
  // empty or missing.
  gameScene = registerScene(nullptr, "data", "game", HoForceSystem::kYes);
  context_->globalScript = gameScene->script;
  HoConfiguration list(&context_->names());
  list.loadFromText(text);
  registerEntries(list);
  findSystemScenes();
}

// Entries are values without a key, each "folder/local"; an entry inside the folder of the
// last top-level scene becomes its sub-scene.
void HoSceneRegistry::registerEntries(const HoConfiguration &list) {
  HoScene *candidate = nullptr;
  for (const HoConfigEntry *entry : list.entries()) {
    // Keyed entries are settings, not scene paths.
    if (entry->key[0] != 0) continue;
    std::string path = entry->longText ? entry->longText : entry->shortText;
    size_t slash = path.rfind('/');
    // Text after the last slash is the local name; an entry with no slash is skipped.
    if (slash == std::string::npos) continue;
    std::string folder = path.substr(0, slash);
    // Example: after "data/scenes/hall", the entry "data/scenes/hall/zz_door" has the folder
    // "data/scenes/hall", which starts with "data/scenes/", so it is registered under hall.
    // "data/scenes/kitchen" has the folder "data/scenes", which does not, so it becomes the next
    // top-level scene.
    if (candidate) {
      std::string inside = std::string(candidate->folder) + "/";
      if (folder.compare(0, inside.size(), inside) != 0) candidate = nullptr;
    }
    HoScene *scene =
        registerScene(candidate, folder.c_str(), path.c_str() + slash + 1, HoForceSystem::kNo);
    // Only a top-level scene becomes the candidate, so sub-scenes never get sub-scenes of their
    // own here.
    if (!candidate) candidate = scene;
  }
}

// Any of these scenes that is not registered stays null.
void HoSceneRegistry::findSystemScenes() {
  images = findScene("images");
  hud = findScene("hud");
  overHud = findScene("over_hud");
  journal = findScene("journal");
  particles = findScene("particles");
  pointers = findScene("pointers");
  // "particles" is made a system scene after registration, so its "is_system" variable is written
  // again to match.
  if (particles) {
    particles->isSystem = 1;
    setFlagVariable(context_, particles, "is_system", 1);
  }
}

HoElement *HoSceneRegistry::createElement(HoScene *scene, const char *name) {
  HoElement *element = elementPool_.take();
  setElementDefaults(element);
  element->scene = scene;
  element->sceneValue.set(kValueScene, scene);
  element->name = context_->intern(name);
  element->nameValue.setText(element->name);
  scene->elements.append(element);
  scene->allElements->members.append(element);
  scene->elementIndex.insert(element->name, element);
  // The element becomes reachable in its scene's script as "$" followed by its name.
  HoVariable *variable = findVariable(scene->script, (std::string("$") + name).c_str());
  variable->value->set(kValueElement, element);
  // The length of at least 4 requires a character before the "_". Example: "coin_07" sets index 7,
  // while "_07" and "coin_7" leave it unchanged.
  size_t length = std::strlen(name);
  if (length >= 4 && name[length - 3] == '_' && name[length - 2] >= '0' &&
      name[length - 2] <= '9' && name[length - 1] >= '0' && name[length - 1] <= '9') {
    element->index.setNumber(
        static_cast<float>((name[length - 2] - '0') * 10 + name[length - 1] - '0'));
  }
  return element;
}

HoHiddenObjectState *HoSceneRegistry::newHiddenObjectState(HoElement *element) {
  HoHiddenObjectState *state = hiddenObjectPool_.take();
  state->picked = element;
  return state;
}

HoElementGroup *HoSceneRegistry::createGroup(HoScene *scene, const char *name) {
  HoElementGroup *group = groupPool_.take();
  group->scene = scene;
  group->name = context_->intern(name);
  group->selfValue.set(kValueGroup, group);
  scene->groups.append(group);
  return group;
}

// Interns nothing: a name never interned cannot be a scene's.
HoScene *HoSceneRegistry::findScene(const char *fullName) {
  // names().find only looks a name up, so the pointer comparison below suffices.
  const char *name = fullName ? context_->names().find(fullName) : nullptr;
  if (!name) return nullptr;
  for (HoScene *scene : scenes_) {
    if (scene->name == name) return scene;
  }
  return nullptr;
}

HoScript *HoSceneRegistry::sceneScript(HoScene *scene) { return scene ? scene->script : nullptr; }

const char *HoSceneRegistry::sceneName(const HoScene *scene) {
  return scene ? scene->name : nullptr;
}

// The three built-in names are answered before the variables. Any other name is interned even when
// create is kNo.
HoValue *HoSceneRegistry::sceneProperty(HoScene *scene, const char *name, HoCreate create) {
  if (std::strcmp(name, "name") == 0) return &scene->nameValue;
  if (std::strcmp(name, "local_name") == 0) return &scene->localNameValue;
  if (std::strcmp(name, "parent_scene") == 0) return &scene->parentValue;
  const char *interned = context_->intern(name);
  if (HoVariable *found = scene->variables.find(interned)) return found->value;
  if (create == HoCreate::kNo) return nullptr;
  return findListVariable(context_, scene->variables, interned)->value;
}

HoElement *HoSceneRegistry::findElement(HoScene *scene, const char *name) {
  // Lookup goes by interned pointer, so a name never interned finds nothing and is not interned by
  // the search.
  const char *interned = scene && name ? context_->names().find(name) : nullptr;
  return interned ? static_cast<HoElement *>(scene->elementIndex.find(interned)) : nullptr;
}

HoValue *HoSceneRegistry::elementSelf(HoElement *element) { return &element->selfValue; }

HoValue *HoSceneRegistry::elementProperty(HoElement *element, const char *name, HoCreate create) {
  const char *interned = context_->intern(name);
  // Built-in property slots take precedence over user variables of the same name.
  if (HoValue *slot = properties_.slot(element, interned, context_)) return slot;
  if (HoVariable *found = element->variables.find(interned)) return found->value;
  if (create == HoCreate::kNo) return nullptr;
  return findListVariable(context_, element->variables, interned)->value;
}

void HoSceneRegistry::markElementChanged(HoElement *element) { element->changed = 1; }

const char *HoSceneRegistry::elementName(const HoElement *element) { return element->name; }

HoScene *HoSceneRegistry::elementScene(const HoElement *element) { return element->scene; }

// "*" is matched first. Among the other groups the earliest created of that name wins.
HoElementGroup *HoSceneRegistry::findGroup(HoScene *scene, const char *name) {
  const char *interned = scene && name ? context_->names().find(name) : nullptr;
  if (!interned) return nullptr;
  if (interned == scene->allElements->name) return scene->allElements;
  for (HoElementGroup *group : scene->groups) {
    if (group->name == interned) return group;
  }
  return nullptr;
}

HoValue *HoSceneRegistry::groupSelf(HoElementGroup *group) { return &group->selfValue; }

const char *HoSceneRegistry::groupName(const HoElementGroup *group) { return group->name; }

HoSound *HoSceneRegistry::findSound(const char *path) {
  return cache_ ? cache_->getSound(path, HoAcquire::kNo) : nullptr;
}

const char *HoSceneRegistry::soundPath(const HoSound *sound) { return sound ? sound->keyPath : nullptr; }
