// The inventory: "inventory.cfg", stacks and multi-part items picked and used, the bar's
// scrolling to a picked item, taking and putting back, sliding, and the pick flight's timing.
#include <gtest/gtest.h>

#include <string>

#include "gameplay/inventory.h"
#include "scene/element.h"
#include "scene/element_clock.h"
#include "scene/scene_records.h"
#include "scene/scene.h"
#include "scene/scene_finish.h"
#include "scene/scene_registry.h"
#include "script/script_objects.h"
#include "script/script_test_support.h"

namespace {

class Inventory : public testing::Test {
 protected:
  Inventory() : registry(&context), inventory(context.names()) {
    reports.installOn(context);
    registry.registerAllScenesFromText("data/scenes/room/room\ndata/system/hud/hud");
    for (HoScene *scene : registry.scenes()) finishScene(registry, scene);
    inventory.world.context = &context;
    inventory.world.hud = registry.hud;
    // A bar of eight 76-pixel slots, its top-left corner at (200, 692).
    HoElement *bar = registry.createElement(registry.hud, "inventory_background");
    bar->absX.setNumber(504.0f);
    bar->absY.setNumber(730.0f);
    bar->w.setNumber(608.0f);
    bar->h.setNumber(76.0f);
    inventory.elements.background = bar;
  }

  HoInventoryItem *item(const char *name, int32_t pieces = 1) {
    HoInventoryItem *added = inventory.addItem(name);
    for (int32_t i = 0; i < pieces; i++) HoInventory::countElement(added, false);
    return added;
  }
  int32_t steps(int32_t n, const HoBarStep &step = {}) {
    int32_t busy = context.runtime.busyCounter;
    for (int32_t i = 0; i < n; i++) {
      inventory.updateBar(step);
      inventory.updateFlights();
    }
    return context.runtime.busyCounter - busy;
  }

  HoScriptContext context;
  script_test::Reports reports;
  HoSceneRegistry registry;
  HoInventory inventory;
};

TEST_F(Inventory, ItemsComeOneALineSkippingCommentsAndRepeats) {
  HoDataProblems problems;
  inventory.loadItems("key\n;lamp\nitem=oil\n\nkey\ncrank\n", "data/inventory/inventory.cfg", &problems);
  ASSERT_EQ(inventory.items().count(), 3);
  EXPECT_STREQ(inventory.items()[0]->name, "key");
  EXPECT_STREQ(inventory.items()[1]->name, "oil");
  EXPECT_STREQ(inventory.items()[2]->name, "crank");
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].what.find("key"), std::string::npos);
  EXPECT_EQ(inventory.items()[0]->slot, -1);
}

TEST_F(Inventory, StacksCountUpToTheirMaximumAndUseDownToUsedUp) {
  HoInventoryItem *oil = item("oil", 3);
  EXPECT_EQ(itemNumber(oil->totalCount), 3);
  for (int32_t expected : {1, 2, 3, 3}) {
    inventory.pickItem(oil, 0);
    EXPECT_EQ(itemNumber(oil->count), expected);
  }
  EXPECT_EQ(inventory.bar().count(), 1);
  inventory.useItem(oil, 1);
  EXPECT_EQ(itemNumber(oil->count), 2);
  EXPECT_EQ(itemNumber(oil->maxCount), 2);
  EXPECT_EQ(oil->slot, 0);
  inventory.useItem(oil, 5);  // more than the count uses the whole count
  EXPECT_EQ(itemNumber(oil->used), 1);
  EXPECT_EQ(oil->slot, -1);
  EXPECT_EQ(inventory.bar().count(), 0);
  inventory.addToBar(oil);
  EXPECT_EQ(inventory.bar().count(), 0);  // used items stay out
}

// A stack of two picked once: using it empties the hand and the bar but it is not used up.
TEST_F(Inventory, AnEmptiedStackLeavesTheBarUntilPickedAgain) {
  HoInventoryItem *coin = item("coin", 2);
  inventory.pickItem(coin, 0);
  inventory.taken = coin;
  inventory.useItem(nullptr, 1);
  EXPECT_EQ(itemNumber(coin->picked), 0);
  EXPECT_EQ(itemNumber(coin->used), 0);
  EXPECT_EQ(inventory.taken, nullptr);
  EXPECT_EQ(coin->slot, -1);
  inventory.pickItem(coin, 0);
  inventory.useItem(coin, 1);
  EXPECT_EQ(itemNumber(coin->used), 1);
}

TEST_F(Inventory, MultiPartItemsCollectTheirPartsThenAll) {
  HoInventoryItem *crank = item("crank", 0);
  for (int i = 0; i < 3; i++) HoInventory::countElement(crank, true);
  inventory.pickItem(crank, 1);
  inventory.pickItem(crank, 3);
  EXPECT_TRUE(crank->parts[0] && !crank->parts[1] && crank->parts[2]);
  inventory.pickItem(crank, 2);
  for (uint8_t part : crank->parts) EXPECT_TRUE(part);
}

// Eight slots shown and ten items: the tenth picked scrolls the view to slots 2..9.
TEST_F(Inventory, PickingBeyondTheViewScrollsToTheItem) {
  HoInventoryItem *last = nullptr;
  for (int i = 0; i < 10; i++) {
    last = item(("thing" + std::to_string(i)).c_str());
    inventory.pickItem(last, 0);
  }
  inventory.lastPicked = last;
  steps(1);
  EXPECT_EQ(inventory.firstSlot, 2);
  EXPECT_EQ(last->slot - inventory.firstSlot, 7);
  steps(200);
  EXPECT_FLOAT_EQ(inventory.scrollPosition, 2.0f);
  EXPECT_FLOAT_EQ(last->visibility, 1.0f);
  EXPECT_FLOAT_EQ(inventory.bar()[1]->visibility, 0.0f);
  inventory.removeFromBar(inventory.bar()[0]);
  EXPECT_EQ(inventory.firstSlot, 1);  // the view never shows room past the end
  EXPECT_EQ(last->slot, 8);
}

TEST_F(Inventory, ClickingTakesPutsBackAndEmptiesTheHand) {
  HoInventoryItem *key = item("key");
  inventory.pickItem(key, 0);
  inventory.slideState = kBarShown;
  HoBarStep over;
  over.pointerX = 200 + 10 + 5;  // the first slot's rectangle starts 10 pixels into the bar
  over.pointerY = 692 + 10 + 5;
  steps(1, over);
  EXPECT_FLOAT_EQ(key->slotX, 210.0f);
  EXPECT_EQ(inventory.slideState, kBarShown);
  EXPECT_TRUE(inventory.handlePointer(over, true));
  EXPECT_EQ(inventory.taken, key);
  EXPECT_TRUE(inventory.handlePointer(over, true));
  EXPECT_EQ(inventory.taken, nullptr);
  inventory.handlePointer(over, true);
  HoBarStep empty = over;
  empty.pointerX = 700;
  EXPECT_TRUE(inventory.handlePointer(empty, true));
  EXPECT_EQ(inventory.taken, nullptr);
  inventory.taken = key;
  EXPECT_TRUE(inventory.rightPress());
  EXPECT_EQ(inventory.taken, nullptr);
}

// The bar as drawn, its frame and both arrows (enabled or not), takes the pointer while it is
// on screen, so nothing under it answers; hidden, or in a hidden-object scene, it takes nothing.
TEST_F(Inventory, TheShownBarWithItsFrameAndArrowsCoversWhatIsBelow) {
  auto place = [&](const char *name, float x, float y, float w, float h) {
    HoElement *element = registry.createElement(registry.hud, name);
    element->absX.setNumber(x);
    element->absY.setNumber(y);
    element->w.setNumber(w);
    element->h.setNumber(h);
    element->anchorX.setNumber(0.5f);
    element->anchorY.setNumber(0.5f);
    return element;
  };
  inventory.elements.hudBackground = place("_hud_inventory_background", 504.0f, 720.0f, 700.0f, 96.0f);
  inventory.elements.left = place("_hud_inventory_left", 170.0f, 730.0f, 40.0f, 56.0f);
  inventory.elements.right = place("_hud_inventory_right", 838.0f, 730.0f, 40.0f, 56.0f);
  inventory.elements.left->active.setNumber(0.0f);
  inventory.elements.right->active.setNumber(0.0f);
  struct Case {
    float x, y;
    int32_t slide;
    bool hiddenObject, covered;
  } cases[] = {
      {838, 730, kBarShown, false, true},       // the right arrow, disabled, beside the item area
      {170, 730, kBarSlidingIn, false, true},   // the left arrow while the bar slides in
      {166, 680, kBarSlidingOut, false, true},  // the frame's corner while it slides out
      {500, 700, kBarShown, false, true},       // the item area
      {838, 730, kBarHidden, false, false},     // a hidden bar takes nothing
      {838, 730, kBarShown, true, false},       // the search's list is not the bar
      {500, 660, kBarShown, false, false},      // above the frame
  };
  for (const Case &c : cases) {
    inventory.slideState = c.slide;
    HoBarStep step;
    step.pointerX = c.x;
    step.pointerY = c.y;
    step.hiddenObjectScene = c.hiddenObject;
    EXPECT_EQ(inventory.handlePointer(step, false), c.covered) << c.x << "," << c.y << " hover";
    EXPECT_EQ(inventory.handlePointer(step, true), c.covered) << c.x << "," << c.y << " click";
  }
  // Shown but hidden by the HUD (as in a hidden-object scene), an arrow takes nothing.
  inventory.slideState = kBarShown;
  inventory.elements.right->visible = 0;
  inventory.elements.hudBackground->visible = 0;
  HoBarStep arrow;
  arrow.pointerX = 838;
  arrow.pointerY = 730;
  EXPECT_FALSE(inventory.handlePointer(arrow, true));
}

TEST_F(Inventory, ForcedInventorySlidesInAndStays) {
  HoValue force;
  force.setNumber(1.0f);
  inventory.forceInventory = &force;
  steps(1);
  EXPECT_EQ(inventory.slideState, kBarSlidingIn);
  inventory.elements.background->animating = 0;  // the slide's clock has run out
  steps(500);
  EXPECT_EQ(inventory.slideState, kBarShown);
  force.setNumber(0.0f);
  steps(2);
  EXPECT_EQ(inventory.slideState, kBarSlidingOut);
}

// A pick shows the bar for its two seconds; a pointer resting where the item lay, low in the
// scene but above the bar's edge, does not keep it covering the scene. Once the pointer has
// come to the bar's edge it holds the bar over the wider zone, as before.
TEST_F(Inventory, ThePointerHoldsTheBarOnlyOnceItHasComeToIt) {
  HoBarStep resting;
  resting.pointerX = 410.0f;
  resting.pointerY = 684.0f;  // within the 140 pixels that hold a shown bar, not the 40 that call it
  inventory.showTimer = 200;
  steps(1, resting);
  EXPECT_EQ(inventory.slideState, kBarSlidingIn);
  inventory.elements.background->animating = 0;
  steps(300, resting);
  EXPECT_EQ(inventory.slideState, kBarHidden);

  HoBarStep edge = resting;
  edge.pointerY = 750.0f;
  steps(1, edge);
  EXPECT_EQ(inventory.slideState, kBarSlidingIn);
  inventory.elements.background->animating = 0;
  steps(300, resting);  // back up to 684: still over the bar's zone
  EXPECT_EQ(inventory.slideState, kBarShown);
}

// A scene change parks the bar's clock where the slide leaves it: hidden in a location, shown in
// a hidden-object scene, and it stays there while the element clocks run.
TEST_F(Inventory, ASceneChangeParksTheBarClock) {
  HoElement *bar = inventory.elements.background;
  bar->active.setNumber(1.0f);
  bar->clockStart = 0;
  bar->clockEnd = 0;
  bar->clockSpeed = 1.0f;
  HoScene *room = registry.findScene("room");
  ASSERT_NE(room, nullptr);
  for (bool hiddenObject : {false, true}) {
    room->isHiddenObject = hiddenObject;
    inventory.resetForScene(room);
    for (int32_t i = 0; i < 200; i++) stepElementClocks(registry.hud, &context.runtime);
    float expected = hiddenObject ? -inventory.settings.animateTo : -inventory.settings.animateFrom;
    EXPECT_EQ(bar->clock, expected) << "hidden-object scene " << hiddenObject;
    EXPECT_EQ(inventory.slideState, hiddenObject ? kBarShown : kBarHidden);
  }
}

// A flight of 150 steps, then the 79-step flash: input is blocked throughout, the item
// arrives when the flight ends and the event fires then.
TEST_F(Inventory, AFlightReachesTheSlotThenFlashes) {
  HoInventoryItem *knife = item("knife");
  HoElement *element = registry.createElement(registry.findScene("room"), "knife");
  HoImage image;
  element->image = &image;
  element->absX.setNumber(500.0f);
  element->absY.setNumber(300.0f);
  element->w.setNumber(80.0f);
  element->h.setNumber(80.0f);
  HoEvent event;
  inventory.startFlight(kFlightToItem, element, knife, &event);
  EXPECT_EQ(knife->slot, 0);  // the slot is kept before it arrives
  EXPECT_EQ(knife->pendingPicks, 1);
  EXPECT_EQ(steps(149), 149);
  EXPECT_EQ(itemNumber(knife->count), 0);
  EXPECT_FALSE(event.pending);
  EXPECT_EQ(steps(1), 1);
  EXPECT_EQ(itemNumber(knife->count), 1);
  EXPECT_EQ(knife->pendingPicks, 0);
  EXPECT_TRUE(event.pending);
  EXPECT_EQ(steps(79), 79);
  EXPECT_EQ(inventory.flights.running.count(), 0);
  EXPECT_EQ(steps(5), 0);
  EXPECT_EQ(inventory.showTimer, 200 - 5);
}

// A journal element flies to the journal's corner for 150 steps, blocking input, and ends
// there: no item, no flash; the event fires at its end.
TEST_F(Inventory, AJournalFlightEndsAtTheJournalWithoutAFlash) {
  HoElement *letter = registry.createElement(registry.findScene("room"), "letter");
  HoImage image;
  letter->image = &image;
  letter->absX.setNumber(300.0f);
  letter->absY.setNumber(300.0f);
  letter->w.setNumber(40.0f);
  letter->h.setNumber(40.0f);
  HoEvent event;
  inventory.startFlight(kFlightToJournal, letter, nullptr, &event);
  ASSERT_EQ(inventory.flights.running.count(), 1);
  const HoPickAnimation &flight = *inventory.flights.running[0];
  EXPECT_FLOAT_EQ(flight.target.x, 60.0f);
  EXPECT_FLOAT_EQ(flight.target.y, 673.0f);
  EXPECT_FLOAT_EQ(flight.target.anchorX, 0.5f);
  EXPECT_EQ(steps(149), 149);
  EXPECT_FALSE(event.pending);
  EXPECT_EQ(steps(1), 0);
  EXPECT_TRUE(event.pending);
  EXPECT_EQ(inventory.flights.running.count(), 0);
  EXPECT_EQ(inventory.bar().count(), 0);
}

// Put back from the pointer: the item keeps its slot and count, cannot be taken again while
// it flies (and is not drawn in its slot meanwhile), and is back after the flight.
TEST_F(Inventory, AnItemPutBackFliesFromThePointerToItsSlot) {
  HoInventoryItem *key = item("key");
  HoInventoryItem *oil = item("oil", 2);
  inventory.pickItem(oil, 0);
  inventory.pickItem(key, 0);
  inventory.slideState = kBarShown;
  steps(1);
  inventory.taken = key;
  inventory.putBack(900.0f, 100.0f);
  EXPECT_EQ(inventory.taken, nullptr);
  ASSERT_EQ(inventory.flights.running.count(), 1);
  const HoPickAnimation &flight = *inventory.flights.running[0];
  EXPECT_EQ(flight.kind, kFlightBack);
  EXPECT_FLOAT_EQ(flight.start.x, 900.0f);
  EXPECT_FLOAT_EQ(flight.target.x, key->slotX + key->slotWidth / 2.0f);
  EXPECT_FLOAT_EQ(flight.target.width, key->slotWidth);
  HoFlightPose mid = flightPose(flight, 0.5f);
  EXPECT_FLOAT_EQ(mid.width, key->slotWidth);  // no swell on the way back
  EXPECT_EQ(key->pendingPicks, 1);
  HoBarStep over;
  over.pointerX = key->slotX + 5.0f;
  over.pointerY = key->slotY + 5.0f;
  EXPECT_EQ(steps(149, over), 149);
  inventory.handlePointer(over, true);
  EXPECT_EQ(inventory.taken, nullptr);
  EXPECT_EQ(steps(1, over), 0);
  EXPECT_EQ(key->pendingPicks, 0);
  EXPECT_EQ(itemNumber(key->count), 1);
  EXPECT_EQ(key->slot, 1);
  EXPECT_EQ(inventory.bar().count(), 2);
  inventory.handlePointer(over, true);
  EXPECT_EQ(inventory.taken, key);
  inventory.taken = nullptr;
  inventory.putBack(10.0f, 10.0f);  // nothing in hand: nothing flies
  EXPECT_EQ(inventory.flights.running.count(), 0);
}

// Picked while the bar is out of view: the flight lands where the slot stands once the bar
// has slid up, not where it was when the flight started.
TEST_F(Inventory, AFlightFollowsItsSlotWhileTheBarSlidesIn) {
  HoInventoryItem *knife = item("knife");
  HoElement *element = registry.createElement(registry.findScene("room"), "knife");
  HoImage image;
  element->image = &image;
  element->w.setNumber(80.0f);
  element->h.setNumber(80.0f);
  HoElement *bar = inventory.elements.background;
  bar->absY.setNumber(830.0f);  // 100 pixels below its place
  inventory.startFlight(kFlightToItem, element, knife, nullptr);
  const HoPickAnimation &flight = *inventory.flights.running[0];
  EXPECT_FLOAT_EQ(flight.target.y, 792.0f + 10.0f);
  steps(40);
  bar->absY.setNumber(730.0f);
  steps(1);
  EXPECT_FLOAT_EQ(flight.target.y, 692.0f + 10.0f);
  EXPECT_FLOAT_EQ(flight.target.x, knife->slotX);
}

TEST(PickFlight, ArcsOneHundredPixelsAboveTheLineAndSwells) {
  HoPickAnimation flight;
  flight.kind = kFlightToItem;
  flight.start = HoFlightPose{100, 500, 80, 40, 0.5f, 0.5f, 30};
  flight.target = HoFlightPose{300, 700, 60, 60, 0, 0, 0};
  HoFlightPose mid = flightPose(flight, 0.5f);
  EXPECT_FLOAT_EQ(mid.x, 200.0f);
  EXPECT_FLOAT_EQ(mid.y, 500.0f);  // 600 on the line, 100 above
  EXPECT_FLOAT_EQ(mid.width, 70.0f * 2.0f);
  EXPECT_FLOAT_EQ(mid.height, 35.0f * 2.0f);
  EXPECT_FLOAT_EQ(mid.angle, 30.0f * (1.0f - 0.75f));
  HoFlightPose end = flightPose(flight, 1.0f);
  EXPECT_FLOAT_EQ(end.x, 300.0f);
  EXPECT_FLOAT_EQ(end.y, 700.0f);
  EXPECT_FLOAT_EQ(flightAlpha(flight, 0.99f), 1.0f);
  flight.kind = kFlightToJournal;
  EXPECT_FLOAT_EQ(flightAlpha(flight, 0.5f), 1.0f);
  EXPECT_NEAR(flightAlpha(flight, 0.97f), 0.2f, 1e-4f);
}

}  // namespace
