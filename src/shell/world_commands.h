// HoWorldCommands: what the script commands do to the world and to the element records.
// Effects of the parts of the game that are not there yet (drawing, navigation, sound,
// inventory, messages) stay with the default of HoCommandHost: nothing.
#pragma once

#include "script/command_host.h"

class HoWorldBase;
class HoScriptContext;
class HoWorldMedia;
class HoLocalization;
class HoHintSearch;
struct HoMessageState;
class HoParticlePool;
class HoWorldGameplay;
struct HoNavigation;
struct HoPointerState;

class HoWorldCommands : public HoCommandHost {
 public:
  HoWorldCommands(HoWorldBase &world, HoScriptContext &context) : world_(world), context_(context) {}

  // The game's life cycle.
  void requestQuit() override;
  void requestRestart(const char *sceneName) override;
  // Bonus export and the survey launcher (world_bonus.cpp).
  void runSurvey() override;
  void saveWallpaper(HoScript *script, int32_t number, int32_t sizeIndex) override;
  void saveSoundtrack(HoScript *script) override;

  // Texts (world_texts.cpp): the table is set once the world has read it.
  void setLocalization(HoLocalization *table) { localization_ = table; }
  const char *localText(const char *key) override;
  // Messages (world_messages.cpp): the state is set once the world has found its elements.
  void setMessage(HoMessageState *message) { message_ = message; }
  void showMessage(const char *key, int32_t steps, HoMessagePlace place) override;

  // Sounds and music (world_commands_media.cpp): the world's media are set once it has made them.
  void setMedia(HoWorldMedia *media) { media_ = media; }
  void playSound(HoSound *sound, float volume, bool ignoreFade, bool stop) override;
  void playMusic(HoSound *track, float volume, bool randomSeek) override;
  void pauseVoices(bool pause) override;
  void pauseEffects(bool pause) override;

  // Particle effects (world_particles.cpp): the world's emitters and its system scene
  // "particles", set once the world has made them.
  void setParticles(HoParticlePool *pool, const HoScene *particlesScene) {
    particles_ = pool;
    particlesScene_ = particlesScene;
  }
  void setParticles(HoElement *element, HoElement *source, float fadeRate) override;
  void emitParticles(HoElement *element, HoElement *at, float dx, float dy, HoScene *scene) override;
  void preEmit(HoElement *element) override;
  // Scenes (world_commands_scenes.cpp): the navigation is set once the world has built it.
  void setNavigation(HoNavigation *navigation, HoPointerState *pointer) { navigation_ = navigation, pointer_ = pointer; }
  void gotoScene(const HoValue &target) override;
  void gotoClean(HoScene *scene) override;
  void openScene(const HoValue &target) override;
  void closeLayer() override;

  // Element records (world_elements.cpp).
  void showElement(HoElement *element) override;
  void hideElement(HoElement *element) override;
  void moveElement(HoElement *element, float x, float y) override;
  void setElementZ(HoElement *element, float z) override;
  void rotateElement(HoElement *element, float angle) override;
  void blendElement(HoElement *element, float factor) override;
  void setElementImage(HoElement *element, HoElement *source) override;
  void setElementTooltip(HoElement *element, const char *key) override;
  void setElementParent(HoElement *element, HoElement *parent) override;
  void setElementInputText(HoElement *element, const char *text) override;
  void setElementCursor(HoElement *element, int32_t cursor) override;
  bool animateElement(HoElement *element, int32_t start, int32_t end, float speed, HoDeferred *action,
                      bool nonBlocking) override;
  bool afterAnimate(HoElement *element, HoDeferred *action, bool nonBlocking) override;
  bool fadeElement(HoElement *element, bool fadeIn, int32_t steps, HoDeferred *action, bool nonBlocking) override;
  void attachFrameEvent(HoElement *element, HoEvent *event, int32_t frame) override;
  void setHoverSound(HoElement *element, HoSound *sound, float volume) override;
  HoArray<HoElement> *groupMembers(HoElementGroup *group) override;
  bool offersInteraction(HoElement *element) override;
  // The hint scan (world_hints.cpp): the search is set once the world has bound its natives.
  void setHints(HoHintSearch *hints) { hints_ = hints; }
  void hintCandidate(HoScript *script, HoCommand *command, HoTask *task) override;
  void markInteraction(HoElement *element, const HoInteractionMark &mark) override;

  // The inventory and hidden-object mode (world_commands_inventory.cpp).
  void setGameplay(HoWorldGameplay *gameplay, HoPointerState *pointer) {
    gameplay_ = gameplay;
    pointer_ = pointer;
  }
  void pick(HoScript *script, const HoValue &what, HoEvent *event, HoElement *instance) override;
  void useItem(HoInventoryItem *item, int32_t pieces, bool piecesGiven) override;
  void untake() override;

 private:
  // Hands a finished action to its element's scene script, to run in the next timer phase.
  void handOver(HoElement *element, HoDeferred *&action);
  void finishFade(HoElement *element);

  HoWorldBase &world_;
  HoScriptContext &context_;
  HoLocalization *localization_ = nullptr;
  HoWorldMedia *media_ = nullptr;
  HoHintSearch *hints_ = nullptr;
  HoMessageState *message_ = nullptr;
  HoParticlePool *particles_ = nullptr;
  const HoScene *particlesScene_ = nullptr;
  HoWorldGameplay *gameplay_ = nullptr;
  HoNavigation *navigation_ = nullptr;
  HoPointerState *pointer_ = nullptr;
};
