// HoSystemElements: look-ups in the system scenes and the system cursors.
#include "shell/world_system_elements.h"

#include <string>

#include "engine/system/system.h"
#include "engine/window/cursor.h"
#include "scene/scene_records.h"
#include "scene/scene_registry.h"

namespace {

std::string numbered(const char *prefix, int number) {
  // The number is padded to two digits below 10: ("pointer_", 3) gives "pointer_03" and 12 gives
  // "pointer_12".
  return prefix + std::string(number < 10 ? "0" : "") + std::to_string(number);
}

}  // namespace

// Each cursor bind loaded is deleted here and its slot cleared; copying is deleted, so one
// instance owns them.
HoSystemElements::~HoSystemElements() {
  for (KCursor *&cursor : cursors) {
    delete cursor;
    cursor = nullptr;
  }
}

void HoSystemElements::bind(HoSceneRegistry &registry) {
  auto element = [&registry](HoScene *scene, const std::string &name) {
    // A missing scene gives null without asking the registry.
    return scene ? registry.findElement(scene, name.c_str()) : nullptr;
  };
  auto texture = [&element](HoScene *scene, const char *name) -> HoTexture * {
    HoElement *found = element(scene, name);
    // An element without an image gives null instead of a texture.
    return found && found->image ? found->image->texture : nullptr;
  };
  white = texture(registry.images, "white");
  tooltipBack = texture(registry.images, "tooltip_back");
  tooltipLeft = texture(registry.images, "tooltip_left");
  tooltipRight = texture(registry.images, "tooltip_right");
  pointers = texture(registry.pointers, "pointers");
  for (int i = 0; i < kPointers; i++) {
    pointer[i] = element(registry.pointers, numbered("pointer_", i));
    pointerLight[i] = element(registry.pointers, numbered("pointer_light_", i));
  }
  for (int i = 0; i < kPointers; i++) {
    // The paths run from "cursors\pointer_00.cur" to "cursors\pointer_15.cur", made from the data
    // path, and each loader result is stored as returned.
    std::string path = KSystem::makeDataPath((numbered("cursors\\pointer_", i) + ".cur").c_str());
    cursors[i] = KCursor::loadFromFile(path.c_str());
  }
  HoScene *hud = registry.hud;
  pickupBack = element(hud, "pickup_back");
  pickupFront = element(hud, "pickup_front");
  inventoryBackground = element(hud, "inventory_background");
  hudInventoryBackground = element(hud, "_hud_inventory_background");
  hudInventoryLeft = element(hud, "_hud_inventory_left");
  hudInventoryRight = element(hud, "_hud_inventory_right");
  messageBack = element(hud, "msg_back");
  messageText = element(hud, "msg_text");
  // The journal gives ten of each kind, suffixed "_00" to "_09"; a missing journal scene leaves
  // all of them null.
  for (int i = 0; i < kObjectives; i++) {
    objectiveTitle[i] = element(registry.journal, numbered("objective_title_", i));
    objectiveText[i] = element(registry.journal, numbered("objective_text_", i));
    completedTitle[i] = element(registry.journal, numbered("completed_title_", i));
  }
}
