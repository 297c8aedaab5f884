// Hidden-object rounds over a scene whose elements are placed by hand: the list's building
// (reduction, multi-instance entries, ignored and forced names, the reserve, a second build),
// the layout, finding with the disappear effect and strike-outs up to ho_finished, complex
// objects taken and placed, and the list's names.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "core/random.h"
#include "gameplay/hidden_objects.h"
#include "scene/element.h"
#include "scene/pointer_state.h"
#include "scene/scene.h"
#include "scene/scene_finish.h"
#include "scene/scene_registry.h"
#include "script/command_host.h"
#include "script/script.h"
#include "script/script_objects.h"
#include "script/script_test_support.h"
#include "text/text.h"
#include "element_host.h"
#include "hidden_object_scene.h"

namespace {

class HiddenObjects : public testing::Test {
 protected:
  HiddenObjects() : registry(&context) {
    reports.installOn(context);
    context.runtime.setHost(&host);
    registry.registerAllScenesFromText("data/scenes/room/room\ndata/scenes/room/ho_desk/ho_desk\ndata/system/hud/hud");
    for (HoScene *scene : registry.scenes()) finishScene(registry, scene);
    desk = registry.findScene("room_ho_desk");
    game.world.context = &context;
    game.world.hud = registry.hud;
    seedRandom(7);
  }
  ~HiddenObjects() override { context.runtime.setHost(nullptr); }

  HoElement *place(const char *name, float x = 100, float y = 100, float w = 100, float h = 60) {
    return placeHiddenObject(registry, desk, name, x, y, w, h);
  }
  void setGlobal(const char *name, const char *text) {
    findVariable(context.globalScript, name)->value->setText(registry.intern(text));
  }
  HoEvent *event(const char *name) { return findEvent(desk->script, registry.intern(name)); }
  std::set<std::string> listed() {
    std::set<std::string> names;
    for (HoHiddenObjectEntry *entry : desk->hiddenObjects.entries) names.insert(entry->name);
    return names;
  }
  // Steps until ho_finished is raised (at most limit); -1 when it never is.
  int32_t stepsToFinish(int32_t limit) {
    for (int32_t step = 1; step <= limit; step++) {
      stepHiddenObjectScene(desk, game);
      if (event("ho_finished")->pending) return step;
    }
    return -1;
  }

  HoScriptContext context;
  script_test::Reports reports;
  ElementHost host;
  HoSceneRegistry registry;
  HoScene *desk = nullptr;
  HoHiddenObjects game;
};

TEST(HiddenObjectLayout, SlotsFillRowsUpwardFromTheBottomRow) {
  struct Case {
    int32_t slot, shown;
    float x, y;
  };
  const Case cases[] = {
      {0, 4, 428.0f, 722.5f}, {1, 4, 596.0f, 722.5f}, {2, 4, 428.0f, 699.5f},   // two columns, two rows
      {0, 12, 260.0f, 734.0f}, {3, 12, 764.0f, 734.0f}, {11, 12, 764.0f, 688.0f},  // four columns, three rows
      {0, 1, 512.0f, 711.0f},                                                     // one name, centred
      {13, 12, 428.0f, 665.0f},  // reserve slots continue upward, rows counted at most 3
  };
  for (const Case &c : cases) {
    float x = 0, y = 0;
    hiddenObjectSlot(c.slot, c.shown, &x, &y);
    EXPECT_FLOAT_EQ(x, c.x) << c.slot << " of " << c.shown;
    EXPECT_FLOAT_EQ(y, c.y) << c.slot << " of " << c.shown;
  }
}

// Fourteen entries cut to twelve: over many seeds the forced ones always stay.
TEST_F(HiddenObjects, ReductionKeepsForcedEntries) {
  for (int i = 0; i < 14; i++) place(("ho_thing" + std::to_string(i)).c_str());
  setGlobal("#ho_forced_object_01", "thing0");
  setGlobal("#ho_forced_object_02", "thing5");
  setGlobal("#ho_forced_object_12", "thing13");
  std::set<std::string> removed;
  for (uint32_t seed = 1; seed <= 40; seed++) {
    seedRandom(seed);
    for (HoElement *element : desk->elements) element->hiddenObject->listed = 0;
    game.buildList(desk, false, 12);
    std::set<std::string> names = listed();
    ASSERT_EQ(names.size(), 12u);
    for (const char *forced : {"ho_thing0", "ho_thing5", "ho_thing13"}) EXPECT_TRUE(names.count(forced)) << seed;
    for (int i = 0; i < 14; i++) {
      std::string name = "ho_thing" + std::to_string(i);
      if (!names.count(name)) removed.insert(name);
    }
  }
  EXPECT_GT(removed.size(), 4u);  // the choice is random, not always the same two
}

TEST_F(HiddenObjects, OneMultiInstanceEntryStaysForced) {
  for (const char *name : {"ho_shell|1", "ho_shell|2", "ho_shell|3", "ho_coin|1", "ho_coin|2", "ho_coin|3",
                           "ho_coin|4", "ho_coin|5", "ho_nut|1", "ho_nut|2", "ho_nut|3", "ho_nut|4", "ho_pen"}) {
    place(name);
  }
  game.buildList(desk, false, 12);
  ASSERT_EQ(desk->hiddenObjects.entries.count(), 2);
  int32_t multi = 0;
  for (HoHiddenObjectEntry *entry : desk->hiddenObjects.entries) {
    if (entry->instances.count() > 1) {
      multi++;
      EXPECT_TRUE(entry->forced);
    }
  }
  EXPECT_EQ(multi, 1);
  EXPECT_TRUE(listed().count("ho_pen"));
}

// Keep-all lists fifteen names; twelve are shown and findable, three wait in reserve and take
// the place of a struck one.
TEST_F(HiddenObjects, KeepAllFillsTheReserveIntoStruckSlots) {
  for (int i = 0; i < 15; i++) place(("ho_thing" + std::to_string(i)).c_str());
  game.buildList(desk, true, 12);
  HoArray<HoHiddenObjectEntry> &entries = desk->hiddenObjects.entries;
  ASSERT_EQ(entries.count(), 15);
  int32_t findable = 0;
  for (HoElement *element : desk->elements) findable += isFindableHiddenObject(element);
  EXPECT_EQ(findable, 12);
  HoHiddenObjectEntry *first = entries[0];
  HoHiddenObjectEntry *reserve = entries[12];
  HoElement *object = first->instances[0];
  game.find(object);
  for (int32_t step = 0; step < 600 && entries[0] != reserve; step++) stepHiddenObjectScene(desk, game);
  EXPECT_EQ(entries[0], reserve);
  EXPECT_EQ(reserve->index, 0);
  EXPECT_FLOAT_EQ(reserve->x, 260.0f);
  EXPECT_FLOAT_EQ(reserve->y, 734.0f);
  EXPECT_EQ(first->index, 12);
  EXPECT_TRUE(isFindableHiddenObject(reserve->instances[0]));
}

TEST_F(HiddenObjects, IgnoredNamesStayVisibleUnlistedAndSecondBuildsDoNotRelist) {
  HoElement *key = place("ho_key");
  HoElement *cup = place("ho_cup");
  HoElement *picked = place("picked_ho_cup");
  setGlobal("#ho_ignore_object_05", "key");
  game.buildList(desk, true, 12);
  EXPECT_EQ(listed(), std::set<std::string>{"ho_cup"});
  EXPECT_TRUE(key->visible);
  EXPECT_FALSE(key->hiddenObject->entry);
  EXPECT_FALSE(isFindableHiddenObject(key));
  EXPECT_FALSE(picked->visible);
  EXPECT_EQ(cup->hiddenObject->picked, picked);
  game.buildList(desk, true, 12);
  EXPECT_TRUE(listed().empty());
  EXPECT_TRUE(cup->visible);
}

// Every object found by a click: the round ends with ho_finished once every strike-out ran,
// in the update alone (no drawing of the list), and input is blocked while the last run.
TEST_F(HiddenObjects, ARoundEndsWithoutTheListBeingDrawn) {
  HoElement *key = place("ho_key", 200, 200, 100, 50);
  HoElement *shells[] = {place("ho_shell|a"), place("ho_shell|b"), place("ho_shell|c")};
  game.buildList(desk, true, 12);
  HoHiddenObjectEntry *shell = shells[0]->hiddenObject->entry;
  EXPECT_EQ(game.listName(shell), "shell (3)");
  HoPointerState pointer;
  game.click(shells[1], pointer);
  EXPECT_TRUE(event("ho_found")->pending);
  EXPECT_EQ(findVariable(desk->script, "#ho_found_object")->value->element, shells[1]);
  EXPECT_EQ(stepsToFinish(400), -1);
  EXPECT_EQ(game.listName(shell), "shell (2)");
  game.click(key, pointer);
  game.click(shells[0], pointer);
  game.click(shells[2], pointer);
  int32_t busyBefore = context.runtime.busyCounter;
  int32_t steps = stepsToFinish(2000);
  EXPECT_GT(steps, 0);
  EXPECT_GT(context.runtime.busyCounter, busyBefore);
  EXPECT_FALSE(desk->hiddenObjects.mode);
  EXPECT_EQ(shell->struckCount, 3);
  EXPECT_EQ(shells[2]->hiddenObject->foundOrder, 3);
  event("ho_finished")->pending = 0;
  EXPECT_EQ(stepsToFinish(50), -1);  // once per round
}

// A font of glyphs 10 pixels wide: "key" measures 30, so its strike-out runs 50 pixels,
// 2 a step. The round ends on the same step whether or not the HUD draws the list.
TEST_F(HiddenObjects, StrikeOutTimingIsTheSameDrawnOrNot) {
  static KTextGlyph glyphs[128];
  for (int c = 32; c < 127; c++) glyphs[c - 32] = KTextGlyph{c, 0, 0, 9, 19, 10, 20, 0, 0, 0};
  KText font;
  font.setGlyphTable(glyphs);
  game.listFont = &font;
  HoElement *key = place("ho_key", 200, 200, 40, 40);
  int32_t steps[2] = {};
  for (int drawn = 0; drawn < 2; drawn++) {
    key->hiddenObject->listed = 0;
    game.buildList(desk, true, 12);
    EXPECT_EQ(game.strikeLengthOf(key), 50.0f);
    game.find(key);
    for (int32_t step = 1; step <= 1000 && !steps[drawn]; step++) {
      stepHiddenObjectScene(desk, game);
      if (drawn) game.drawList(desk);
      if (event("ho_finished")->pending) steps[drawn] = step;
    }
    event("ho_finished")->pending = 0;
  }
  EXPECT_GT(steps[0], 70 + 25);
  EXPECT_EQ(steps[0], steps[1]);
}

// An object of ordinary size dissolves in about a second after its 0.7 s swell: at the
// default speed the dissolve moves one pixel a step for scale 1.
TEST_F(HiddenObjects, DissolveTakesAboutOneStepPerPixel) {
  HoElement *vase = place("ho_vase", 300, 300, 120, 80);
  game.buildList(desk, true, 12);
  game.find(vase);
  int32_t steps = 0;
  while (vase->hiddenObject->disappearing && steps < 10000) {
    stepHiddenObjectScene(desk, game);
    steps++;
  }
  // 70 steps of swell, then the dissolve across the swollen width (about 120 pixels).
  EXPECT_GE(steps, 70 + 110);
  EXPECT_LE(steps, 70 + 140);
  EXPECT_FALSE(vase->visible);
  // Without a list font the strike-out completes at once.
  EXPECT_EQ(vase->hiddenObject->entry->struckCount, 1);
}

// The swell and the front place hold for the step they are computed in: the round's update
// comes after its scene's transforms and before the depth sort.
TEST_F(HiddenObjects, FoundObjectSwellsInFrontOfTheScene) {
  HoElement *nearer = place("lamp", 100, 100, 40, 40);
  nearer->z.setNumber(-5.0f);
  HoElement *vase = place("ho_vase", 300, 300, 100, 60);
  game.buildList(desk, true, 12);
  game.find(vase);
  float widest = 0.0f;
  bool inFront = true;
  for (int32_t step = 0; step < 60; step++) {
    stepHiddenObjectScene(desk, game);
    widest = std::max(widest, vase->w.asNumber());
    inFront = inFront && desk->elements[0] == vase;
  }
  // The first steps swell by 0.2 x (sin 1 / 1 + 0.22) + 1, about 1.21.
  EXPECT_GT(widest, 118.0f);
  EXPECT_LT(widest, 125.0f);
  EXPECT_TRUE(inFront);
  EXPECT_LT(vase->hiddenObject->minX, 250.0f);  // the bounds are the swollen picture's
}

TEST_F(HiddenObjects, ComplexObjectsAreTakenThenPlacedOrLetGo) {
  HoElement *feather = place("ho_feather");
  HoElement *inkwell = place("target_ho_feather");
  game.buildList(desk, true, 12);
  EXPECT_TRUE(feather->hiddenObject->entry->complex);
  EXPECT_TRUE(isHiddenObjectDropPlace(inkwell));
  HoPointerState pointer;
  game.click(feather, pointer);
  EXPECT_EQ(pointer.heldObject, feather);
  EXPECT_FALSE(feather->hiddenObject->found);
  EXPECT_TRUE(event("ho_take")->pending);
  game.untake(pointer);
  EXPECT_TRUE(event("ho_untake")->pending);
  EXPECT_FALSE(pointer.heldObject);
  EXPECT_TRUE(feather->visible);
  game.click(feather, pointer);
  game.place(pointer);
  EXPECT_TRUE(event("ho_placed")->pending);
  EXPECT_TRUE(pointer.placed);
  EXPECT_TRUE(feather->hiddenObject->clicked);
  EXPECT_FALSE(feather->hiddenObject->found);  // the script decides what placing means
}

// The two-element pick: an element that is none of the entry's instances (here the target
// showing the placed feather, and a plain element given a record) is found for the entry and
// plays the effect itself; the round can end on it. An instance of another entry is refused.
TEST_F(HiddenObjects, AnElementFoundForAnotherEntryPlaysItsFind) {
  HoElement *feather = place("ho_feather");
  HoElement *inkwell = place("target_ho_feather", 300, 100);
  HoElement *pen = place("ho_pen");
  HoElement *note = registry.createElement(desk, "note");
  note->hiddenObject = registry.newHiddenObjectState(note);
  game.buildList(desk, true, 12);
  HoHiddenObjectEntry *entry = feather->hiddenObject->entry;
  EXPECT_FALSE(game.findFor(pen, entry));
  EXPECT_FALSE(pen->hiddenObject->found);
  EXPECT_TRUE(game.findFor(inkwell, entry));
  EXPECT_EQ(inkwell->hiddenObject->entry, entry);
  EXPECT_EQ(inkwell->hiddenObject->foundOrder, 1);
  EXPECT_TRUE(inkwell->hiddenObject->disappearing);
  EXPECT_FALSE(feather->hiddenObject->disappearing);
  EXPECT_TRUE(event("ho_found")->pending);
  EXPECT_EQ(findVariable(desk->script, "#ho_found_object")->value->element, inkwell);
  EXPECT_EQ(entry->instances.count(), 1);
  game.find(pen);
  EXPECT_GT(stepsToFinish(2000), 0);
  EXPECT_EQ(entry->struckCount, 1);
  EXPECT_FALSE(inkwell->visible);
  // A plain element given a record from the pool is found for an entry as well.
  EXPECT_TRUE(game.findFor(note, pen->hiddenObject->entry));
  EXPECT_EQ(note->hiddenObject->foundOrder, 2);
}

}  // namespace
