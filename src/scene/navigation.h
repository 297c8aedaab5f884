// HoNavigation: the current scene and the four layers over it. Going from scene to scene
// fades through black (with the camera zooming toward the portal used), layered scenes open
// and close with their own zoom and alpha, and the scenes receive their events on the way.
#pragma once

#include <cstdint>

class HoConfiguration;
class HoResourceCache;
class HoSceneRegistry;
class HoScriptContext;
struct HoElement;
struct HoMusicState;
struct HoScene;

enum class HoTransition : uint8_t { kIdle = 0, kLeaving = 1, kSwitching = 2, kEntering = 3 };
enum class HoLayerState : uint8_t { kIdle = 0, kClosing = 1, kOpening = 3 };

struct HoLayer {
  HoScene *scene = nullptr;
  HoScene *pending = nullptr;         // opens once the slot is free
  HoElement *openSource = nullptr;    // the element the scene was opened from
  HoElement *queuedSource = nullptr;  // the element the pending scene is opened from
  HoLayerState state = HoLayerState::kIdle;
  int32_t counter = 0, length = 0;    // steps
  float amount = 0.0f;                // how far open, 0 to 1
  float alpha = 0.0f;                 // the scene's draw alpha
  uint8_t held = 0;                   // the layer acquired its scene's resources
};

// What the scene changes ask of the world around them.
class HoNavigationHost {
 public:
  virtual ~HoNavigationHost() = default;
  // The current scene changed (the script values follow it).
  virtual void currentChanged(HoScene *scene) { (void)scene; }
  // A scene was entered as the current scene; a gameplay scene entered while some scene was
  // active saves the running game.
  virtual void entered(HoScene *scene, bool sceneWasActive) { (void)scene, (void)sceneWasActive; }
  // The inventory and HUD state of the new current scene, before the HUD's "enter".
  virtual void refreshInterface(HoScene *scene) { (void)scene; }
  // After a switch: the next update runs one step and the frame clock starts afresh.
  virtual void resetTiming() {}
};

struct HoNavigation {
  static constexpr int32_t kLayers = 4;

  // Set by the world once it has built them; the host, cache and music may be null.
  HoSceneRegistry *registry = nullptr;
  HoScriptContext *context = nullptr;
  const HoConfiguration *config = nullptr;
  HoResourceCache *cache = nullptr;
  HoMusicState *music = nullptr;
  HoNavigationHost *host = nullptr;

  HoScene *current = nullptr;
  HoScene *target = nullptr;
  HoElement *source = nullptr;  // the portal of the change, or none
  HoTransition state = HoTransition::kIdle;
  int32_t counter = 0, length = 0;
  float screenFade = 1.0f;  // 1: the scene fully shown, 0: covered in black
  HoLayer layers[kLayers];
  HoScene *pendingZoomZone = nullptr;  // opened once the entering transition ends
  HoElement *pendingZoomSource = nullptr;
  HoScene *top = nullptr;
  // Busy with more than the transition itself in the previous step: the transition waits.
  bool otherBusy = false;
  int32_t ownBusy = 0;  // what the busy counter started the step with for the transition

  bool transitionRunning() const { return state != HoTransition::kIdle; }
  // A change asked for whose switch has not happened yet.
  bool changePending() const { return state == HoTransition::kLeaving || state == HoTransition::kSwitching; }
};

// Go to scene (null: the scene of the game's "startup" key) from the element source (null
// for none). A scene that is already the target is ignored.
void goToScene(HoNavigation &nav, HoScene *scene, HoElement *source);
// Opens scene in its layer (its "#layer") over the current scene.
void openLayered(HoNavigation &nav, HoScene *scene, HoElement *source);
// Closes the layer (-1: the topmost occupied) over steps (-1: its scene's "#close_time").
void closeLayered(HoNavigation &nav, int32_t layer, int32_t steps);

// The step's first scene work: the transition (unless other work keeps the world busy),
// then the layers 0 to 3.
void stepNavigation(HoNavigation &nav);
void stepTransition(HoNavigation &nav);
void stepLayers(HoNavigation &nav);

// Before input: the busy flags from the previous step's counters (the scripts' own pass
// included), and the top scene. Returns true when the top scene changed.
bool updateBusyAndTop(HoNavigation &nav);
// The highest occupied layer's scene, else the current scene.
HoScene *topSceneOf(const HoNavigation &nav);
// The first layer (0 to 3) that holds a zoom zone and is not closing, or -1.
int32_t openZoomZoneLayer(const HoNavigation &nav);

// A scene's "#open_time" or "#close_time" in steps (at least 1; 50 without the value).
int32_t transitionSteps(const HoScene *scene, bool opening);
