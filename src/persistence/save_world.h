// HoSaveWorld: what saving and loading need of the world: its scripts and scenes, and the
// operations of the parts of the game that hold the rest of the saved state. The shell
// implements it; the operations do nothing until their parts exist.
#pragma once

class HoScriptContext;
class HoSceneRegistry;
class HoInventory;
class HoHiddenObjects;
class HoParticlePool;
struct HoScene;
struct HoElement;
struct HoMusicState;
struct HoMessageState;

class HoSaveWorld {
 public:
  HoSaveWorld(HoScriptContext &context, HoSceneRegistry &scenes) : context(context), scenes(scenes) {}
  virtual ~HoSaveWorld() = default;

  HoScriptContext &context;
  HoSceneRegistry &scenes;

  // The scene the player is in (none before the first scene change).
  virtual HoScene *currentScene() = 0;
  // The scene of the topmost open layer over it, or none.
  virtual HoScene *overlayScene() { return nullptr; }
  // While a transition leaves the current scene: the scene it goes to; else none.
  virtual HoScene *transitionTarget() { return nullptr; }
  // Asks for a scene change to scene (none: the change without target).
  virtual void requestSceneChange(HoScene *scene) { (void)scene; }
  virtual bool sceneChangePending() { return false; }
  // The zoom zone of the first layer that holds one and is not closing, with the element it
  // was opened from (none); false when no layer holds one.
  virtual bool openZoomZone(HoScene *&zone, HoElement *&source) {
    (void)zone, (void)source;
    return false;
  }
  // A loaded game's zoom zone: it opens from the element of that name in the scene the change
  // goes to once that scene is entered.
  virtual void setPendingZoomZone(HoScene *zone, const char *sourceName) { (void)zone, (void)sourceName; }

  // Before a save: the pending timed actions of a scene run now.
  virtual void completePending(HoScene *scene) { (void)scene; }
  // Before a save: a dragged hidden object and a dragged element are let go.
  virtual void releaseDragged() {}
  // Before a save: every running item flight to the inventory ends.
  virtual void finishItemFlights() {}
  // The world's background music, or none.
  virtual HoMusicState *music() { return nullptr; }
  // The message on screen, or none.
  virtual HoMessageState *message() { return nullptr; }
  // The items and the bar, and the hidden-object game that keeps the lists; none in worlds
  // without them.
  virtual HoInventory *inventory() { return nullptr; }
  virtual HoHiddenObjects *hiddenObjects() { return nullptr; }
  // The emitters of the elements; none in worlds without particle effects.
  virtual HoParticlePool *particles() { return nullptr; }
};
