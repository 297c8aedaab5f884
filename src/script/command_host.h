// HoCommandHost: what the commands ask of the world and the layers above the script
// language (elements, scenes, sounds, the inventory, messages, the game's life cycle). Every
// operation does nothing by default, so a script runs the same with parts of the game absent.
#pragma once

#include <cstdint>

#include "core/ho_array.h"
#include "script/value.h"

struct HoScript;
struct HoCommand;
struct HoTask;
struct HoDeferred;

enum class HoMessagePlace : uint8_t { kNormal, kTop };

// What an element handler offers in the interaction scan.
enum class HoInteraction : uint8_t { kLook, kPick, kUse, kGoto, kClick, kRotate, kMove };

struct HoInteractionMark {
  HoInteraction kind = HoInteraction::kClick;
  int32_t cursor = -1;                 // cursor index, or -1 / 255 for the kind's default
  HoInventoryItem *item = nullptr;     // on_use: the item the element is a use target of
  HoElement *constraint = nullptr;     // on_move: the drag-constraint element
  int32_t dragMode = 0;                // on_move: 0, 1 or 2
};

class HoCommandHost {
 public:
  virtual ~HoCommandHost() = default;

  // The game's life cycle.
  virtual void requestQuit() {}
  // sceneName is the full name of the scene to go to after the restart, or "".
  virtual void requestRestart(const char *sceneName) { (void)sceneName; }
  virtual void runSurvey() {}
  virtual void saveWallpaper(HoScript *script, int32_t number, int32_t sizeIndex) {
    (void)script, (void)number, (void)sizeIndex;
  }
  virtual void saveSoundtrack(HoScript *script) { (void)script; }

  // Texts and messages. localText gives null for a key the table does not have.
  virtual const char *localText(const char *key) { (void)key; return nullptr; }
  virtual void showMessage(const char *key, int32_t steps, HoMessagePlace place) {
    (void)key, (void)steps, (void)place;
  }

  // Elements: every operation is given an element that exists.
  virtual void showElement(HoElement *element) { (void)element; }
  virtual void hideElement(HoElement *element) { (void)element; }
  virtual void moveElement(HoElement *element, float x, float y) { (void)element, (void)x, (void)y; }
  virtual void setElementZ(HoElement *element, float z) { (void)element, (void)z; }
  virtual void rotateElement(HoElement *element, float angle) { (void)element, (void)angle; }
  virtual void blendElement(HoElement *element, float factor) { (void)element, (void)factor; }
  virtual void setElementImage(HoElement *element, HoElement *source) { (void)element, (void)source; }
  virtual void setElementTooltip(HoElement *element, const char *key) { (void)element, (void)key; }
  virtual void setElementParent(HoElement *element, HoElement *parent) { (void)element, (void)parent; }
  virtual void setElementInputText(HoElement *element, const char *text) { (void)element, (void)text; }
  virtual void setElementCursor(HoElement *element, int32_t cursor) { (void)element, (void)cursor; }
  // The operations that keep a deferred action return true when they took it; otherwise
  // the caller runs the block at once, as for a missing element. action may be null.
  virtual bool animateElement(HoElement *element, int32_t start, int32_t end, float speed,
                              HoDeferred *action, bool nonBlocking) {
    (void)element, (void)start, (void)end, (void)speed, (void)action, (void)nonBlocking;
    return false;
  }
  virtual bool afterAnimate(HoElement *element, HoDeferred *action, bool nonBlocking) {
    (void)element, (void)action, (void)nonBlocking;
    return false;
  }
  virtual bool fadeElement(HoElement *element, bool fadeIn, int32_t steps, HoDeferred *action,
                           bool nonBlocking) {
    (void)element, (void)fadeIn, (void)steps, (void)action, (void)nonBlocking;
    return false;
  }
  // A frame below 0 removes the attachment of that event.
  virtual void attachFrameEvent(HoElement *element, HoEvent *event, int32_t frame) {
    (void)element, (void)event, (void)frame;
  }
  virtual void setParticles(HoElement *element, HoElement *source, float fadeRate) {
    (void)element, (void)source, (void)fadeRate;
  }
  // scene: the scene of the script that fires the effect, which draws it (may be null).
  virtual void emitParticles(HoElement *element, HoElement *at, float dx, float dy, HoScene *scene) {
    (void)element, (void)at, (void)dx, (void)dy, (void)scene;
  }
  virtual void preEmit(HoElement *element) { (void)element; }
  virtual void setHoverSound(HoElement *element, HoSound *sound, float volume) {
    (void)element, (void)sound, (void)volume;
  }
  // The members of a group (null when unknown).
  virtual HoArray<HoElement> *groupMembers(HoElementGroup *group) { (void)group; return nullptr; }

  // Sounds and music.
  virtual void playSound(HoSound *sound, float volume, bool ignoreFade, bool stop) {
    (void)sound, (void)volume, (void)ignoreFade, (void)stop;
  }
  // track may be null (no music).
  virtual void playMusic(HoSound *track, float volume, bool randomSeek) {
    (void)track, (void)volume, (void)randomSeek;
  }
  virtual void pauseVoices(bool pause) { (void)pause; }
  virtual void pauseEffects(bool pause) { (void)pause; }

  // Inventory. what is an item or an element; event may be null; instance, when given, is a
  // hidden object whose entry the element what is found for.
  virtual void pick(HoScript *script, const HoValue &what, HoEvent *event, HoElement *instance) {
    (void)script, (void)what, (void)event, (void)instance;
  }
  // item null: the item the player is using.
  virtual void useItem(HoInventoryItem *item, int32_t pieces, bool piecesGiven) {
    (void)item, (void)pieces, (void)piecesGiven;
  }
  virtual void untake() {}

  // Scenes. target is a scene or an element.
  virtual void gotoScene(const HoValue &target) { (void)target; }
  virtual void gotoClean(HoScene *scene) { (void)scene; }
  virtual void openScene(const HoValue &target) { (void)target; }
  virtual void closeLayer() {}

  // The scans. offersInteraction: the element is shown or pro_active.
  virtual bool offersInteraction(HoElement *element) { (void)element; return false; }
  virtual void markInteraction(HoElement *element, const HoInteractionMark &mark) {
    (void)element, (void)mark;
  }
  // A handler met in the hint scan with its task current.
  virtual void hintCandidate(HoScript *script, HoCommand *command, HoTask *task) {
    (void)script, (void)command, (void)task;
  }
};
