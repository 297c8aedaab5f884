// Helpers for the persistence tests: a small game world (scenes registered from text, a
// global and scene scripts, stand-in items and sounds) with the profile slots bound, and
// saving to and loading from bytes or a scratch state folder.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "engine/system/scratch.h"
#include "gameplay/hidden_objects.h"
#include "gameplay/inventory.h"
#include "gameplay/message.h"
#include "media/music.h"
#include "media/particle_pool.h"
#include "persistence/profiles.h"
#include "persistence/save_files.h"
#include "persistence/save_stream.h"
#include "persistence/save_world.h"
#include "persistence/saved_game.h"
#include "scene/element_particles.h"
#include "scene/scene_registry.h"
#include "script/script.h"
#include "script/script_context.h"

namespace persistence_test {

// Opaque item and sound addresses: the stream only names them through the host.
inline HoInventoryItem *fakeItem(int number) {
  static char storage[8];
  return reinterpret_cast<HoInventoryItem *>(storage + number);
}
inline HoSound *fakeSound(int number) {
  static char storage[8];
  return reinterpret_cast<HoSound *>(storage + number);
}

// The registry with two inventory items ("key", "lamp") and two sounds.
struct TestRegistry : HoSceneRegistry {
  using HoSceneRegistry::HoSceneRegistry;
  const char *const items[2] = {"key", "lamp"};
  const char *const sounds[2] = {"data/sounds/creak.wav", "data/music/theme.ogg"};
  HoInventoryItem *findItem(const char *name) override {
    for (int i = 0; i < 2; i++) {
      if (std::string(items[i]) == name) return fakeItem(i);
    }
    return nullptr;
  }
  const char *itemName(const HoInventoryItem *item) override {
    for (int i = 0; i < 2; i++) {
      if (item == fakeItem(i)) return items[i];
    }
    return nullptr;
  }
  HoSound *findSound(const char *path) override {
    for (int i = 0; i < 2; i++) {
      if (std::string(sounds[i]) == path) return fakeSound(i);
    }
    return nullptr;
  }
  const char *soundPath(const HoSound *sound) override {
    for (int i = 0; i < 2; i++) {
      if (sound == fakeSound(i)) return sounds[i];
    }
    return nullptr;
  }
};

// The scenes of every test world: the HUD, a location with a zoom zone and a hidden-object
// scene, a second location, gameplay-common scenes with and without "#serialize", a
// cutscene.
constexpr const char *kScenes =
    "data/system/hud/hud\n"
    "data/scenes/office/office\n"
    "data/scenes/office/zz_desk/zz_desk\n"
    "data/scenes/office/ho_shelf/ho_shelf\n"
    "data/scenes/hall/hall\n"
    "data/common_gameplay/shared/shared\n"
    "data/common_gameplay/scratch/scratch\n"
    "data/cutscenes/intro/intro\n";

struct ContextHolder {
  HoScriptContext owned;
};

// A world as saving sees it; records what the save sequence asked of it.
struct TestWorld : private ContextHolder, HoSaveWorld {
  TestRegistry registry;
  HoProfiles profiles;
  HoScene *current = nullptr;
  HoScene *requested = nullptr;
  int requests = 0;
  bool withMusic = false;
  HoMusicState musicState;
  HoMessageState messageState;
  std::vector<std::string> calls;
  HoScene *zone = nullptr;  // open in a layer, from zoneSource
  HoElement *zoneSource = nullptr;
  HoScene *pendingZone = nullptr;  // as loading left it
  std::string pendingSource;

  // The inventory and hidden-object game whose records I, K, H, O and the elements' parts
  // carry (the script values name the stand-in items above).
  HoInventory items{owned.names()};
  HoHiddenObjects hidden;
  HoElementParticles particleElements;
  HoParticlePool pool{&particleElements};  // the elements' emitters
  TestWorld() : HoSaveWorld(owned, registry), registry(&owned) {
    registry.registerAllScenesFromText(kScenes);
    bindProfiles(&context, profiles);
    items.addItem("key");
    items.addItem("lamp");
    hidden.world.context = &owned;
  }
  HoInventory *inventory() override { return &items; }
  HoHiddenObjects *hiddenObjects() override { return &hidden; }
  HoParticlePool *particles() override { return &pool; }

  HoScene *currentScene() override { return current; }
  void requestSceneChange(HoScene *scene) override {
    requested = scene;
    requests++;
  }
  void completePending(HoScene *scene) override { calls.push_back(std::string("complete ") + (scene ? scene->name : "none")); }
  void releaseDragged() override { calls.push_back("release"); }
  void finishItemFlights() override { calls.push_back("flights"); }
  HoMusicState *music() override { return withMusic ? &musicState : nullptr; }
  HoMessageState *message() override { return &messageState; }
  bool openZoomZone(HoScene *&open, HoElement *&source) override {
    open = zone, source = zoneSource;
    return zone != nullptr;
  }
  void setPendingZoomZone(HoScene *pending, const char *sourceName) override {
    pendingZone = pending;
    pendingSource = sourceName;
  }

  HoScene *scene(const char *name) { return registry.findScene(name); }
  HoElement *element(const char *sceneName, const char *name) {
    HoScene *owner = scene(sceneName);
    HoElement *found = registry.findElement(owner, name);
    return found ? found : registry.createElement(owner, name);
  }
  HoValue *variable(const char *sceneName, const char *name) {
    return findVariable(scene(sceneName)->script, name)->value;
  }
  HoValue *global(const char *name) { return findVariable(context.globalScript, name)->value; }
  const char *text(const char *value) { return context.intern(value); }

  // The game body (after a header) as a file.
  std::vector<uint8_t> save(int32_t version = kSaveVersion, uint32_t random = 1234) {
    HoSaveStream stream(this, &context.names(), version);
    EXPECT_TRUE(stream.header(random) && transferGame(stream, profiles)) << stream.error();
    return stream.bytes();
  }
  // Checks, then applies a file as loading does; false (with the error) when it fails.
  bool load(const std::vector<uint8_t> &bytes, std::string *error = nullptr) {
    for (HoStreamMode mode : {HoStreamMode::kCheck, HoStreamMode::kApply}) {
      HoSaveStream stream(this, &context.names(), bytes.data(), bytes.size(), mode);
      if (!stream.header() || !transferGame(stream, profiles)) {
        if (error) *error = stream.error();
        return false;
      }
    }
    return true;
  }
};

}  // namespace persistence_test

namespace persistence_test {

// A call command whose arguments are literal values, as a script's `call` hands to a native.
struct Call {
  explicit Call(std::initializer_list<HoValue> arguments) {
    command.spec = findCommandSpec("call");
    int32_t i = 1;
    for (const HoValue &argument : arguments) parameters[i++] = argument;
    command.parameters = parameters;
  }
  HoValue parameters[9];
  HoCommand command;
};

inline HoValue number(float value) {
  HoValue result;
  result.setNumber(value);
  return result;
}

// A world whose profiles live in a scratch state folder ("<scratch>/CE", older bonus saves
// in "<scratch>").
struct FolderWorld : TestWorld {
  ScratchFolder scratch;
  FolderWorld() {
    profiles.folder = scratch / "CE";
    profiles.olderFolder = scratch.path();
    mkdir(profiles.folder.c_str(), 0755);
  }
  std::string file(const std::string &name) const { return profiles.folder + "/" + name; }
  std::vector<std::string> files() const { return folderEntries(profiles.folder); }
  // Names a profile in slot index.
  void name(int32_t index, const char *text) { profiles.slot(index)->name->setText(context.intern(text)); }
};

}  // namespace persistence_test
