// HoSystemElements: the engine's references to elements of the system scenes (images,
// pointers, hud, journal) and the 16 system cursors, taken once the scenes are loaded. A
// missing scene or element leaves its reference empty; its users then do nothing.
#pragma once

class HoSceneRegistry;
class HoTexture;
class KCursor;
struct HoElement;

struct HoSystemElements {
  static constexpr int kPointers = 16;
  static constexpr int kObjectives = 10;

  HoSystemElements() = default;
  ~HoSystemElements();
  HoSystemElements(const HoSystemElements &) = delete;
  HoSystemElements &operator=(const HoSystemElements &) = delete;

  // Takes every reference, in the engine's order, and loads the cursors
  // "cursors\pointer_%.2d.cur".
  void bind(HoSceneRegistry &registry);

  // images
  HoTexture *white = nullptr;
  HoTexture *tooltipBack = nullptr;
  HoTexture *tooltipLeft = nullptr;
  HoTexture *tooltipRight = nullptr;
  // pointers
  HoTexture *pointers = nullptr;
  HoElement *pointer[kPointers] = {};       // pointer_%.2d
  HoElement *pointerLight[kPointers] = {};  // pointer_light_%.2d
  KCursor *cursors[kPointers] = {};
  // hud
  HoElement *pickupBack = nullptr;
  HoElement *pickupFront = nullptr;
  HoElement *inventoryBackground = nullptr;
  HoElement *hudInventoryBackground = nullptr;
  HoElement *hudInventoryLeft = nullptr;
  HoElement *hudInventoryRight = nullptr;
  HoElement *messageBack = nullptr;
  HoElement *messageText = nullptr;
  // journal
  HoElement *objectiveTitle[kObjectives] = {};  // objective_title_%.2d
  HoElement *objectiveText[kObjectives] = {};   // objective_text_%.2d
  HoElement *completedTitle[kObjectives] = {};  // completed_title_%.2d
};
