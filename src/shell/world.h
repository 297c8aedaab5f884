// HoWorld: one play-through of the loaded game, created by the frame loop when the splash
// ends: its resource cache, scenes and scripts, built in order from the game folder, and the
// update step.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/configuration.h"
#include "persistence/profiles.h"
#include "core/data_problem.h"
#include "gameplay/hint_facts.h"
#include "gameplay/hint_search.h"
#include "gameplay/message.h"
#include "gameplay/tooltip.h"
#include "media/particle_pool.h"
#include "scene/element_particles.h"
#include "scene/scene_draw.h"
#include "scene/scene_update.h"
#include "scene/navigation.h"
#include "scene/pointer_input.h"
#include "script/script_context.h"
#include "shell/world_commands.h"
#include "shell/world_gameplay.h"
#include "shell/world_input.h"
#include "shell/world_interface.h"
#include "shell/world_media.h"
#include "shell/world_navigation.h"
#include "shell/world_options.h"
#include "shell/world_saves.h"
#include "shell/world_scenes.h"
#include "shell/world_system_elements.h"
#include "text/font_table.h"
#include "text/localization.h"

class HoGame;
class KBatch;
class HoSpriteBatch;
class HoResourceCache;
struct HoSceneCheck;

class HoWorld : public HoWorldBase {
 public:
  explicit HoWorld(HoGame &game);
  ~HoWorld() override;

  void sampleInput() override;
  int32_t update(int32_t frameSteps) override;
  void draw() override;
  void callHook(const char *name) override;
  void onDeactivate() override {
    if (pointer_.heldObject) gameplay_.hiddenObjects.untake(pointer_);
    media_.pauseVideos();
  }
  void onActivate() override { media_.resumeVideos(); }
  void onShutdown() override;
  const char *currentSceneName() const override;

  // One 10 ms update step.
  void step();
  // The scripts that run in a step, in their order; returns how many (at most kMaxLive).
  static constexpr int32_t kMaxLive = 6;
  int32_t liveScripts(HoScript **scripts);
  // The game's options and their script variables agree again (whichever side changed).
  void syncOptions();

  // The world being run, or null.
  static HoWorld *current();
  // The full name of the scene the next world goes to; it survives the world.
  static const std::string &restartTarget();
  static void setRestartTarget(const char *sceneName);

  HoGame &game() { return game_; }
  HoScriptContext &context() { return context_; }
  HoWorldScenes &scenes() { return *scenes_; }
  HoResourceCache &resources() { return *cache_; }
  const HoConfiguration &gameConfig() const { return *gameConfig_; }
  const HoSystemElements &systemElements() const { return systemElements_; }
  HoLocalization &localization() { return localization_; }
  HoFontTable &fonts() { return fonts_; }
  HoWorldMedia &media() { return media_; }
  // Sets the current and top scene (navigation; also the passes over one script).
  void setSceneSlots(HoScene *currentScene, HoScene *topScene);
  // The profiles and the world as saving sees it (world_profiles.cpp).
  HoProfiles &profiles() { return profiles_; }
  HoWorldSaves &saves() { return saves_; }
  // Saves the running game when scene becomes the current scene, is a gameplay scene and
  // a scene was active before.
  void saveOnEntering(HoScene *scene, bool sceneWasActive);
  // The inventory bar and the HUD's elements set for scene, the new current scene.
  void resetInterfaceForScene(HoScene *scene);
  // "##paused" holds the number 1.
  bool paused() const;
  // The pointer's state: targets, pressed and dragged elements, over-clicking, the cursor.
  HoPointerState &pointer() { return pointer_; }
  // The hint system's lists and queues.
  HoHintSearch &hints() { return hints_; }
  // The message line of the interface.
  HoMessageState &message() { return message_; }
  // The emitters of every effect.
  HoParticlePool &particles() { return particles_; }
  // The inventory and the hidden-object game (world_gameplay_steps.cpp).
  HoWorldGameplay &gameplay() { return gameplay_; }
  // The current scene, the layers over it and the transitions between scenes.
  HoNavigation &navigation() { return navigation_; }
  // goto_clean: the scene is read again from its files, then gone to.
  void gotoClean(HoScene *scene);

  int64_t stepCounter = 0;
  HoScene *currentScene = nullptr;
  HoScene *topScene = nullptr;
  float hiddenObjectColours[9] = {};

 private:
  void build();
  void installReporter();
  void createResourceCache();
  void readHiddenObjectColours();
  void readAtlases();
  void loadScenes();
  void bindScripts();
  void loadTexts();
  void bindProfileNatives(HoScript *global);
  void bindHintNatives();
  void bindJournalNatives();
  // The message's elements and the tooltip's frame pieces, from the system elements.
  void bindInterfaceElements();
  // The interface updates of a step: the bar and the hidden-object rounds, then the message
  // and the tooltip counters.
  void stepInterface();
  void stepMessageAndTooltip();
  // Over every scene: the message on top drawn again, then the pointer overlay
  // (world_overlay.cpp).
  void drawMessageOnTop();
  void drawSubtitle();
  void drawPointerOverlay();
  void setUpProfiles();
  void loadInventory();
  void prepareGameplay();
  void stepInventoryAndHiddenObjects();
  // The inventory bar, or the hidden-object list in a hidden-object scene: the drawing of the
  // interface scene's "inventory_background".
  void drawInterfaceBar();
  void acquireSystemScenes();
  // Scene navigation in the step and the frame (world_navigation.cpp).
  void startNavigation();
  void stepNavigation();
  void updateScenes();
  // Hover sounds of the scenes in play (world_element_sounds.cpp).
  void clearHoverTargets();
  void stepElementSounds();
  void updateOneScene(HoScene *scene);
  HoMusicScene musicScene() const;
  void drawScenes();
  void drawOneScene(HoScene *scene, float alpha);
  void drawVeil(float alpha);
  bool flagSet(HoScene *scene, const HoValue *value, bool above) const;
  // Pointer input in the update step and the pointer over the frame (world_input.cpp).
  HoPointerStep pointerStep();
  void runPointerInput();
  void runPointerMissCheck();
  void runPointerLight();
  void latchInput();
  // The scenes in play: their update in the step and their drawing (world_scenes_in_play.cpp).
  HoElementStep elementStep();
  HoSceneDrawing sceneDrawing();
  // --check: the data problems gathered while building, and every picture decoded.
  void reportDataProblems();

  // Declared first, so destroyed last: the interface root goes after every scene element
  // that holds a text input field.
  struct InterfaceRoot {
    ~InterfaceRoot();
  } interfaceRoot_;
  HoGame &game_;
  HoScriptContext context_;
  std::unique_ptr<HoResourceCache> cache_;
  HoConfiguration *gameConfig_ = nullptr;
  std::unique_ptr<HoWorldScenes> scenes_;
  HoWorldMedia media_;
  HoWorldCommands commands_;
  HoWorldOptions options_;
  HoLocalization localization_;
  HoProfiles profiles_;
  HoWorldSaves saves_;
  HoFontTable fonts_;
  HoSystemElements systemElements_;
  // The emitters of elements and of emit, read through the element records.
  HoElementParticles particleElements_;
  HoParticlePool particles_{&particleElements_};
  // The world's sprite batch: pictures of one texture and blend mode go to the device at once.
  std::unique_ptr<KBatch> batch_;
  std::unique_ptr<HoSpriteBatch> spriteBatch_;
  HoValue activeScene_, mainScene_, rootScene_, paused_;
  HoNavigation navigation_;
  HoWorldNavigation navigationHost_{*this};
  HoInputState input_;
  HoHintSearch hints_;
  HoGameplayHintFacts hintFacts_;
  HoMessageState message_;
  HoTooltipState tooltip_;
  // A hovered slot gave the tooltip a new text: "on_hover_inventory_item" runs in the next step.
  bool slotHoverPending_ = false;
  // The careless-click effect: "ho_punishment" of the effect library, at the pointer; null
  // when the library lacks it.
  HoEmitter *carelessEffect_ = nullptr;
  HoPointerState pointer_;
  HoWorldGameplay gameplay_{context_};
  HoValue pointerX_, pointerY_;  // "##pointer_x", "##pointer_y"
  // Gathered only for --check.
  std::unique_ptr<HoSceneCheck> check_;
  HoDataProblems atlasProblems_;
};
