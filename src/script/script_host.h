// HoScriptHost: what the script language asks of the layers above it (scenes, elements,
// groups, the inventory and sounds). Every answer may be null: the script then holds a
// reference to nothing, as it does for names that do not exist.
#pragma once

#include <cstdint>

#include "script/value.h"

struct HoScript;

// Whether a look-up may create the variable it names.
enum class HoCreate : uint8_t { kNo, kYes };

class HoScriptHost {
 public:
  virtual ~HoScriptHost() = default;

  // Scenes.
  virtual HoScene *findScene(const char *fullName) {
    (void)fullName;
    return nullptr;
  }
  virtual HoScript *sceneScript(HoScene *scene) {
    (void)scene;
    return nullptr;
  }
  virtual const char *sceneName(const HoScene *scene) {
    (void)scene;
    return nullptr;
  }
  // "name", "local_name", "parent_scene", else the scene's own variable.
  virtual HoValue *sceneProperty(HoScene *scene, const char *name, HoCreate create) {
    (void)scene, (void)name, (void)create;
    return nullptr;
  }

  // Elements. Property look-ups mark the element as changed by a script.
  virtual HoElement *findElement(HoScene *scene, const char *name) {
    (void)scene, (void)name;
    return nullptr;
  }
  virtual HoValue *elementSelf(HoElement *element) {
    (void)element;
    return nullptr;
  }
  virtual HoValue *elementProperty(HoElement *element, const char *name, HoCreate create) {
    (void)element, (void)name, (void)create;
    return nullptr;
  }
  virtual void markElementChanged(HoElement *element) { (void)element; }
  virtual const char *elementName(const HoElement *element) {
    (void)element;
    return nullptr;
  }
  virtual HoScene *elementScene(const HoElement *element) {
    (void)element;
    return nullptr;
  }

  // Element groups.
  virtual HoElementGroup *findGroup(HoScene *scene, const char *name) {
    (void)scene, (void)name;
    return nullptr;
  }
  virtual HoValue *groupSelf(HoElementGroup *group) {
    (void)group;
    return nullptr;
  }
  virtual const char *groupName(const HoElementGroup *group) {
    (void)group;
    return nullptr;
  }

  // Inventory items.
  virtual HoInventoryItem *findItem(const char *name) {
    (void)name;
    return nullptr;
  }
  virtual HoValue *itemProperty(HoInventoryItem *item, const char *name, HoCreate create) {
    (void)item, (void)name, (void)create;
    return nullptr;
  }
  virtual const char *itemName(const HoInventoryItem *item) {
    (void)item;
    return nullptr;
  }

  // Sounds and music, by data path.
  virtual HoSound *findSound(const char *path) {
    (void)path;
    return nullptr;
  }
  virtual const char *soundPath(const HoSound *sound) {
    (void)sound;
    return nullptr;
  }

  // Brackets the compile and initialise passes of one script (the world points its top
  // and current scene there, so unqualified names resolve in that scene).
  virtual void beginScriptPasses(HoScript *script) { (void)script; }
  virtual void endScriptPasses() {}
};
