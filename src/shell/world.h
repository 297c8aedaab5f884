// HoWorld: one play-through of the loaded game, created by the frame loop when the splash
// ends: its scenes and scripts, built in order from the game folder, and the update step.
#pragma once

#include <cstdint>
#include <string>

#include "core/configuration.h"
#include "persistence/profiles.h"
#include "script/script_context.h"
#include "shell/world_commands.h"
#include "shell/world_interface.h"
#include "shell/world_options.h"
#include "shell/world_saves.h"
#include "shell/world_scenes.h"
#include "text/font_table.h"
#include "text/localization.h"

class HoGame;

class HoWorld : public HoWorldBase {
 public:
  explicit HoWorld(HoGame &game);
  ~HoWorld() override;

  void sampleInput() override {}
  int32_t update(int32_t frameSteps) override;
  void draw() override;
  void callHook(const char *name) override;
  void onDeactivate() override {}
  void onActivate() override {}
  void onShutdown() override;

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
  HoWorldScenes &scenes() { return scenes_; }
  const HoConfiguration &gameConfig() const { return gameConfig_; }
  HoLocalization &localization() { return localization_; }
  HoFontTable &fonts() { return fonts_; }
  // Sets the current and top scene (navigation; also the passes over one script).
  void setSceneSlots(HoScene *currentScene, HoScene *topScene);
  // The profiles and the world as saving sees it (world_profiles.cpp).
  HoProfiles &profiles() { return profiles_; }
  HoWorldSaves &saves() { return saves_; }
  // Saves the running game when scene becomes the current scene, is a gameplay scene and
  // a scene was active before.
  void saveOnEntering(HoScene *scene, bool sceneWasActive);

  int64_t stepCounter = 0;
  HoScene *currentScene = nullptr;
  HoScene *topScene = nullptr;
  float hiddenObjectColours[9] = {};

 private:
  void build();
  void installReporter();
  void readHiddenObjectColours();
  void bindScripts();
  void loadTexts();
  void bindProfileNatives(HoScript *global);
  void setUpProfiles();
  bool flagSet(HoScene *scene, const char *interned, bool above) const;

  // Declared first, so destroyed last: the interface root goes after every scene element
  // that holds a text input field.
  struct InterfaceRoot {
    ~InterfaceRoot();
  } interfaceRoot_;
  HoGame &game_;
  HoScriptContext context_;
  HoConfiguration gameConfig_;
  HoWorldScenes scenes_;
  HoWorldCommands commands_;
  HoWorldOptions options_;
  HoLocalization localization_;
  HoProfiles profiles_;
  HoWorldSaves saves_;
  HoFontTable fonts_;
  HoValue activeScene_, mainScene_, rootScene_;
  const char *noHudName_ = nullptr;
  const char *nonBlockingName_ = nullptr;
};
