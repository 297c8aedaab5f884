// HoHiddenObjects: the hidden-object game of the world's scenes: building a scene's list,
// finding, taking, placing and letting go of objects, the disappear effect, the strike-outs
// with the refill from the reserve, the completion check and the list's drawing in the HUD.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "gameplay/interface_world.h"
#include "scene/hidden_object_records.h"

class HoConfiguration;
class KText;
struct HoPointerState;

// "hud.ho.*" and "ho.color.*" of "data/game.cfg".
struct HoHiddenObjectSettings {
  int32_t disappearType = 1;
  float disappearSpeed = 1.0f;
  float disappearPhase = 1.0f;
  float disappearScale = 0.2f;
  float disappearMinX = 0.0f;
  float clampStart = 23.0f;
  float clampFactor = 2.0f;
  float foundAlpha = 0.5f;
  float strikeoutOffsetY = 0.0f;
  // Normal, complex and concealed names: red, green, blue in 0..1.
  float colours[9] = {1, 1, 1, 1, 1, 1, 1, 1, 1};
};

void readHiddenObjectSettings(const HoConfiguration *config, HoHiddenObjectSettings *settings);

// The dissolve moves this many pixels per update step for an element of scale 1 at speed 1.
// (Read as 0.01 pixels a step, an object 100 pixels wide would take 100 s to dissolve.)
constexpr float kDissolvePixelsPerStep = 1.0f;

// Slot geometry of layout: the centre x and base line of slot i among m shown entries.
void hiddenObjectSlot(int32_t slot, int32_t shown, float *x, float *y);

class HoHiddenObjects {
 public:
  HoHiddenObjects() = default;
  HoHiddenObjects(const HoHiddenObjects &) = delete;
  HoHiddenObjects &operator=(const HoHiddenObjects &) = delete;

  // ho_do_init: a new round in scene with its list built from the scene's "ho_" elements;
  // keepAll lists every entry, else one multi-instance entry and at most count entries stay.
  void buildList(HoScene *scene, bool keepAll, int32_t count);
  // Deletes the list; the records forget their entries (a saved game is being restored).
  void clearList(HoScene *scene);
  // An entry appended to scene's list (saved games restore lists this way).
  HoHiddenObjectEntry *newEntry(HoScene *scene, const char *name);
  // A restored "ho_" element is linked again as the list builder links it: to the entry of
  // its list name (as an instance), to its target (which makes the entry complex) and to its
  // picked element; its effects are forgotten.
  void relinkElement(HoElement *element);

  // A click on element, an instance of a listed entry: a complex object is taken into the
  // pointer's hold, any other is found.
  void click(HoElement *element, HoPointerState &pointer);
  void find(HoElement *element);
  // element (which has a record) is found as one of entry's objects, although it is not one
  // of its instances: a placed object's target showing it, say. An element of another entry
  // is left alone (false).
  bool findFor(HoElement *element, HoHiddenObjectEntry *entry);
  // The held object dropped on its target (place) or let go elsewhere (untake).
  void place(HoPointerState &pointer);
  void untake(HoPointerState &pointer);

  // One update step of a scene in hidden-object mode.
  void update(HoScene *scene);
  // The list in the HUD bar (with world.batch and the list font).
  void drawList(HoScene *scene);
  // The held object at the pointer (x, y): its picked element's picture at its natural size,
  // centred on the pointer when centred, else with its top-left 5 pixels below and right.
  void drawHeld(const HoElement *held, float x, float y, float alpha, bool centred);

  // The name of the entry as the list shows it: the localized name (or the name without
  // "ho_") and, while some instances wait, " (n)".
  std::string listName(const HoHiddenObjectEntry *entry);
  // The strike-out's full length for a listed element: its name's width + 20.
  float strikeLengthOf(HoElement *element) { return listFont ? strikeLength(element, listFont) : 0.0f; }

  HoInterfaceWorld world;
  HoHiddenObjectSettings settings;
  HoElement *strikeout = nullptr;  // "ho_strikeout" of the HUD scene
  KText *listFont = nullptr;       // the font of "hud.ho.inventory_font"; none: no names

 private:
  void setFoundObject(HoScene *scene, HoElement *element);
  void raise(HoScene *scene, const char *event);
  void resetRecord(HoElement *element);
  void listElement(HoScene *scene, HoElement *element);
  void keepOneMultiInstanceEntry(HoScene *scene);
  void reduceTo(HoScene *scene, int32_t count);
  void shuffleAndLayOut(HoScene *scene, int32_t count);
  void deleteEntry(HoHiddenObjectEntry *entry);
  void disappear(HoElement *element);
  void disappearType1(HoElement *element, HoElement *picked, HoHiddenObjectState *record);
  void disappearType2(HoElement *element, HoElement *picked, HoHiddenObjectState *record);
  void placeDissolve(HoHiddenObjectState *record);
  void endDissolve(HoElement *element, HoElement *picked, HoHiddenObjectState *record);
  void completeStrikesUndrawn(HoScene *scene);
  void bookStrikes(HoScene *scene);
  void refill(HoScene *scene);
  void checkCompletion(HoScene *scene);
  float strikeLength(HoElement *element, KText *font);
  bool ignored(const char *fullName, const char *prefix);
  bool concealed(const HoElement *element);

  std::deque<HoHiddenObjectEntry> storage_;
  std::vector<HoHiddenObjectEntry *> free_;
};

// Screen bounds of an element's four corners (absolute position, size, anchors and angle).
void elementScreenBounds(const HoElement *element, float *minX, float *minY, float *maxX, float *maxY);
