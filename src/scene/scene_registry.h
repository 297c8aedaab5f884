// HoSceneRegistry: every scene of the game, registered from "data/scenes.cfg" with the
// system scene "game", found by full name; it answers the script language's questions
// about scenes, elements and groups.
#pragma once

#include <cstdint>

#include "core/ho_array.h"
#include "scene/element.h"
#include "scene/element_group.h"
#include "scene/element_properties.h"
#include "scene/scene.h"
#include "scene/scene_records.h"
#include "script/pool.h"
#include "script/script_host.h"

class HoConfiguration;
class HoFontTable;
class HoParticlePool;
class HoResourceCache;
class HoScriptContext;
struct HoImage;

enum class HoForceSystem : uint8_t { kNo, kYes };

class HoSceneRegistry : public HoScriptHost {
 public:
  // Installs itself as the context's host.
  explicit HoSceneRegistry(HoScriptContext *context);
  // Deletes the text input fields of the elements (they leave the interface tree).
  ~HoSceneRegistry() override;

  // Creates and appends one scene with its script, names, kind flags and variables.
  HoScene *registerScene(HoScene *parent, const char *folder, const char *localName,
                         HoForceSystem force);
  // Registers "game" (whose script becomes the global script), then every entry of
  // "data/scenes.cfg" (a missing file leaves "game" alone), then finds the system scenes.
  void registerAllScenes();
  // The same from the text of a scenes.cfg already in memory.
  void registerAllScenesFromText(const char *text);

  const HoArray<HoScene> &scenes() const { return scenes_; }
  HoScene *gameScene = nullptr;
  HoScene *images = nullptr;
  HoScene *hud = nullptr;
  HoScene *overHud = nullptr;
  HoScene *journal = nullptr;
  HoScene *particles = nullptr;
  HoScene *pointers = nullptr;

  // A new element of scene with the defaults, appended to its list and to its group "*",
  // and present in its script as "$" + name; a name ending "_" and two digits sets its
  // index.
  HoElement *createElement(HoScene *scene, const char *name);
  // Empties the scene for reading it again: no elements, groups, tracks or camera, and a new
  // script. The old records stay in the pools (a script still running keeps working).
  void resetScene(HoScene *scene);
  HoElementGroup *createGroup(HoScene *scene, const char *name);
  // Records of the scene files, kept as long as the registry.
  HoImage *newImage() { return imagePool_.take(); }
  HoTrack *newTrack() { return arena_.make<HoTrack>(); }
  template <typename T>
  T *newArray(size_t count) {
    return arena_.makeArray<T>(count);
  }
  const char *intern(const char *text);
  HoScriptContext *context() const { return context_; }
  // A hidden-object record for element (its picked element the element itself), kept as
  // long as the registry.
  HoHiddenObjectState *newHiddenObjectState(HoElement *element);

  // Where the scene files' textures come from; without one, images have no textures.
  HoResourceCache *resourceCache() const { return cache_; }
  void setResourceCache(HoResourceCache *cache) { cache_ = cache; }
  // The world's emitters (elements with particles take theirs when their scene is
  // finished) and fonts (a text input's font); either may be null.
  HoParticlePool *particlePool() const { return particles_; }
  void setParticlePool(HoParticlePool *pool) { particles_ = pool; }
  const HoFontTable *fonts() const { return fonts_; }
  void setFonts(const HoFontTable *fonts) { fonts_ = fonts; }

  // Whether the localization table has a text for the key (the hidden-object list's check
  // of its entries); the world answers once it has the table.
  virtual bool hasLocalizedText(const char *key) {
    (void)key;
    return true;
  }
  // An element of an "inventory" file stands for the item (one more piece, or one more part
  // of a multi-part item); the inventory answers once the world has one.
  virtual void countItemElement(HoInventoryItem *item, bool multiPart) { (void)item, (void)multiPart; }
  // A hidden-object scene's script was prepared: the list builder is bound in it.
  virtual void bindHiddenObjectScene(HoScene *scene) { (void)scene; }

  // HoScriptHost.
  HoScene *findScene(const char *fullName) override;
  HoScript *sceneScript(HoScene *scene) override;
  const char *sceneName(const HoScene *scene) override;
  HoValue *sceneProperty(HoScene *scene, const char *name, HoCreate create) override;
  HoElement *findElement(HoScene *scene, const char *name) override;
  HoValue *elementSelf(HoElement *element) override;
  HoValue *elementProperty(HoElement *element, const char *name, HoCreate create) override;
  void markElementChanged(HoElement *element) override;
  const char *elementName(const HoElement *element) override;
  HoScene *elementScene(const HoElement *element) override;
  HoElementGroup *findGroup(HoScene *scene, const char *name) override;
  HoValue *groupSelf(HoElementGroup *group) override;
  const char *groupName(const HoElementGroup *group) override;
  // Sounds are the cache's, got without acquiring (their scene acquires them).
  HoSound *findSound(const char *path) override;
  const char *soundPath(const HoSound *sound) override;

 private:
  void registerEntries(const HoConfiguration &list);
  void findSystemScenes();
  void newAllElements(HoScene *scene);
  void setKindFlags(HoScene *scene);

  HoScriptContext *context_;
  HoElementProperties properties_;
  HoArray<HoScene> scenes_;
  HoRecordPool<HoScene> scenePool_;
  HoRecordPool<HoElement> elementPool_;
  HoRecordPool<HoElementGroup> groupPool_;
  HoRecordPool<HoImage> imagePool_;
  HoRecordPool<HoHiddenObjectState> hiddenObjectPool_;
  HoArena arena_;
  HoResourceCache *cache_ = nullptr;
  HoParticlePool *particles_ = nullptr;
  const HoFontTable *fonts_ = nullptr;
};
