// HoInventory: the game's items and the inventory bar: which items are in it and where, its
// scrolling and sliding, the items hovered, pressable and in hand, and the flights of picked
// items into their slots. The operations behind pick, use and untake.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "core/data_problem.h"
#include "core/ho_array.h"
#include "gameplay/interface_world.h"
#include "gameplay/inventory_item.h"
#include "gameplay/pick_flight.h"
#include "script/name_index.h"
#include "script/value.h"

class HoNameTable;
class KText;
struct HoEvent;

// The bar's tuning from "data/game.cfg", read when the inventory is prepared.
struct HoInventorySettings {
  int32_t visibleItems = 8;
  float pickingTime = 1.5f;  // seconds of a flight
  int32_t animateFrom = 70, animateTo = 0;
  float scrollSpeed = 0.04f;
  float xRange = 150.0f, yRangeIn = 40.0f, yRangeOut = 140.0f;
  float slideoutTimeout = 1.0f;
  float slotWidth = 76.0f, slotHeight = 76.0f, slotStep = 76.0f;
  float bound1 = 10.0f, bound2 = 11.0f;
  float upscaleSize = 0.3f, upscaleSpeed = 3.0f, upscaleThreshold = 0.5f, takenUpscaleSpeed = 1.0f;
};

void readInventorySettings(const HoConfiguration *config, HoInventorySettings *settings);

// The bar's slide states.
enum HoSlideState : int32_t { kBarHidden = 0, kBarSlidingIn = 1, kBarShown = 2, kBarSlidingOut = 3 };

// The elements of the HUD scene the bar uses; any may be missing.
struct HoInventoryElements {
  HoElement *background = nullptr;     // "inventory_background": the bar, drawn by the inventory
  HoElement *hudBackground = nullptr;  // "_hud_inventory_background": a second layer
  HoElement *left = nullptr;           // "_hud_inventory_left"
  HoElement *right = nullptr;          // "_hud_inventory_right"
  HoElement *pickupBack = nullptr;     // the flash behind an item arriving in the bar
  HoElement *pickupFront = nullptr;
};

// The world as the bar sees it in one update step.
struct HoBarStep {
  HoScene *currentScene = nullptr;
  bool hiddenObjectScene = false;  // the current scene is a hidden-object scene
  bool barBlocked = false;         // the current scene blocks the bar
  bool gameIdle = true;            // the game scene is idle
  bool inventoryDisabled = false;  // "#disable_inventory" of the game scene is positive
  float pointerX = 0.0f, pointerY = 0.0f;
  bool holding = false;  // an item in hand or a hidden object held
};

class HoInventory {
 public:
  explicit HoInventory(HoNameTable &names);
  HoInventory(const HoInventory &) = delete;
  HoInventory &operator=(const HoInventory &) = delete;

  // The items of "inventory.cfg" (its text, NUL-terminated), in file order. Values that
  // begin with ";", empty ones and repeated names make no item; problems names the file.
  void loadItems(const char *text, const char *file, HoDataProblems *problems);
  HoInventoryItem *addItem(const char *name);
  HoInventoryItem *findItem(const char *name) const;  // name interned
  const HoArray<HoInventoryItem> &items() const { return items_.items(); }
  const HoItemProperties &properties() const { return properties_; }

  // An element of an "inventory" file stands for item: one more piece of the stack, or a
  // part of a multi-part item; max_count follows total_count.
  static void countElement(HoInventoryItem *item, bool multiPart);

  // The bar.
  const HoArray<HoInventoryItem> &bar() const { return bar_; }
  // Appends the item (not one in the bar already or used up).
  void addToBar(HoInventoryItem *item);
  // Takes the item out and closes the gap; the view moves back when it would show room.
  void removeFromBar(HoInventoryItem *item);

  // Item operations.
  // The item is picked (part 1 to 8 of a multi-part item, 0 for none) and enters the bar.
  void pickItem(HoInventoryItem *item, int32_t part);
  // n pieces are used (clamped to the count): the item leaves the bar once its count or its
  // maximum reaches 0; at a maximum of 0 it is used up. item null: the item in hand; n < 0:
  // one piece.
  void useItem(HoInventoryItem *item, int32_t pieces);
  // The item in hand goes back to its slot, flying there from the pointer at (x, y).
  void putBack(float x, float y);
  // scroll_inventory: the view's first slot and a speed matched to the distance.
  void scrollTo(int32_t firstSlot);

  // Prepares the bar once the scenes exist: the settings, the items' pictures from folder
  // and their hover effects, the bar's origin.
  void prepare(const char *folder);
  // One update step of the bar: sliding, scrolling, the slots and hovering.
  void updateBar(const HoBarStep &step);
  // One update step of the items' fades (while the interface is updated).
  void updateItemAlpha();
  // The slot's rectangle from the bar's current place, and its rest position.
  void placeSlot(HoInventoryItem *item);
  // A scene became the current one: the HUD's two sets of elements, the flash, the slide.
  void resetForScene(HoScene *scene);

  // Flights (inventory_flights.cpp). A flight of kind from element (or, for a flight back,
  // from the pointer at x, y) for item; event is signalled at its end.
  void startFlight(int32_t kind, HoElement *element, HoInventoryItem *item, HoEvent *event, float x = 0.0f,
                   float y = 0.0f);
  void updateFlights();
  void finishFlight(HoPickAnimation *flight);
  // Every running flight finishes (the world is going).
  void finishAllFlights();

  // Pointer handling (inventory_pointer.cpp): a right press lets go of what is held; over the
  // bar, hovering, taking and putting back, and the arrows. True when the click was the bar's.
  bool rightPress();
  bool handlePointer(const HoBarStep &step, bool clicked);

  // Drawing the bar's items, counts and flights (inventory_draw.cpp).
  void drawBar();
  // The item in hand at the pointer (x, y): its slot's size grown by its pulse, centred 5
  // pixels below and right of the pointer, with its collected parts, at alpha.
  void drawInHand(float x, float y, float alpha);

  HoInterfaceWorld world;
  HoInventorySettings settings;
  KText *countFont = nullptr;  // the font of "hud.inventory.font", for stack counts
  HoInventoryElements elements;
  // "##inventory_index", "#force_inventory" and "##inventory_items" of the global script.
  HoValue *inventoryIndex = nullptr;
  HoValue *forceInventory = nullptr;
  HoValue *inventoryItems = nullptr;

  int32_t firstSlot = 0;         // the first visible slot, where the view scrolls to
  float scrollPosition = 0.0f;   // the animated first slot
  float scrollOverride = 0.0f;   // a scroll speed for this scroll, 0 when none
  int32_t slideState = kBarHidden;
  int32_t slideDelay = 0, showTimer = 0, pointerTimer = 0;
  bool pointerCame = false;  // the pointer reached the bar's edge since it was last hidden
  float barOriginX = 0.0f, barOriginY = 0.0f;  // top-left of the bar when the world was built
  HoInventoryItem *lastPicked = nullptr;
  HoInventoryItem *hovered = nullptr;
  HoInventoryItem *pressable = nullptr;
  HoInventoryItem *taken = nullptr;  // the item in hand
  HoPickFlights flights;

 private:
  // Calls a hook of the global script with one value; nothing when no script declares it.
  void callHook(const char *name, const HoValue &argument);
  void setBarCount();
  void deliver(HoPickAnimation *flight);
  void aimAtSlot(HoPickAnimation *flight);
  void slide(const HoBarStep &step);
  void scroll(const HoBarStep &step);
  void hover(HoInventoryItem *item);
  void runSlideClocks(int32_t from, int32_t to);
  bool barElementStopped() const;

  HoNameTable &names_;
  HoItemProperties properties_;
  std::deque<HoInventoryItem> storage_;
  HoNamedList<HoInventoryItem> items_{10};
  HoArray<HoInventoryItem> bar_;
  friend class HoInventoryTestAccess;
};
