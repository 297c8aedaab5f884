// The world the save-file fuzzers read into, also used to write their seed files: the scenes
// of a small game with elements, a task bound to elements, events, the profile slots and the
// emitters.
#pragma once

#include <cstdint>
#include <vector>

#include "gameplay/hidden_objects.h"
#include "gameplay/inventory.h"
#include "media/particle_pool.h"
#include "persistence/profiles.h"
#include "persistence/save_stream.h"
#include "persistence/save_world.h"
#include "persistence/saved_game.h"
#include "scene/element.h"
#include "scene/element_particles.h"
#include "scene/scene_registry.h"
#include "script/script.h"
#include "script/script_context.h"

namespace save_fuzz {

struct ContextHolder {
  HoScriptContext owned;
};

struct World : private ContextHolder, HoSaveWorld {
  HoSceneRegistry registry;
  HoProfiles profiles;
  HoInventory items{owned.names()};
  HoHiddenObjects hidden;
  // Loaded emitters restart from whatever element a file names.
  HoElementParticles particleElements;
  HoParticlePool pool{&particleElements};

  World() : HoSaveWorld(owned, registry), registry(&owned) {
    registry.registerAllScenesFromText(
        "data/system/hud/hud\ndata/scenes/office/office\ndata/scenes/office/zz_desk/zz_desk\n"
        "data/scenes/office/ho_shelf/ho_shelf\ndata/scenes/hall/hall\n"
        "data/common_gameplay/shared/shared\ndata/common_gameplay/scratch/scratch\n");
    HoScene *office = registry.findScene("office");
    HoElement *door = registry.createElement(office, "door");
    registry.createElement(office, "painting");
    HoScene *shelf = registry.findScene("office_ho_shelf");
    registry.createElement(shelf, "book");
    for (const char *name : {"ho_cup", "target_ho_cup"}) {
      HoElement *element = registry.createElement(shelf, name);
      element->hiddenObject = registry.newHiddenObjectState(element);
    }
    items.addItem("key");
    hidden.world.context = &owned;
    registry.createGroup(office, "furniture")->members.append(door);
    HoTask *task = findTask(office->script, "find_key");
    HoTask *sub = context.newTask();
    sub->element = door;
    task->subTasks.append(sub);
    findEvent(office->script, "creak");
    bindProfiles(&context, profiles);
    profiles.index->setNumber(1);
  }

  HoScene *currentScene() override { return registry.findScene("hall"); }
  HoInventory *inventory() override { return &items; }
  HoHiddenObjects *hiddenObjects() override { return &hidden; }
  HoParticlePool *particles() override { return &pool; }

  // Reads a file as loading does: a check pass, and only when it passes an apply pass.
  template <typename Body>
  bool read(const uint8_t *data, size_t size, Body body) {
    for (HoStreamMode mode : {HoStreamMode::kCheck, HoStreamMode::kApply}) {
      HoSaveStream stream(this, &context.names(), data, size, mode);
      if (!stream.header() || !body(stream)) {
        if (mode == HoStreamMode::kApply) __builtin_trap();  // a checked file must apply
        return false;
      }
    }
    return true;
  }
};

}  // namespace save_fuzz
