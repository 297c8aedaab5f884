// Pointer input over scenes whose elements are placed by hand: the element scan and its
// targets, the handlers that fire against them, clicks on nothing and escape, busy steps,
// layers and the HUD, dragging in its three modes, over-clicking, the cursor and its light.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/configuration.h"
#include "scene/element.h"
#include "scene/scene_finish.h"
#include "scene/pointer_cursor.h"
#include "scene/pointer_gameplay.h"
#include "scene/pointer_input.h"
#include "scene/pointer_marks.h"
#include "scene/scene_records.h"
#include "scene/scene_registry.h"
#include "script/command_host.h"
#include "script/initialise.h"
#include "script/parser.h"
#include "script/script_test_support.h"
#include "script/step_phases.h"

namespace {

// Marks elements as the world does.
struct MarkingHost : HoCommandHost {
  bool offersInteraction(HoElement *element) override {
    return element->visible || element->proActive.asInteger() != 0;
  }
  void markInteraction(HoElement *element, const HoInteractionMark &mark) override {
    applyInteractionMark(element, mark);
  }
};

enum class Button { kUp, kClick, kHeld };

class PointerInput : public testing::Test {
 protected:
  PointerInput() : registry(&context) {
    reports.installOn(context);
    context.runtime.setHost(&host);
    registry.registerAllScenesFromText(
        "data/scenes/office/office\ndata/scenes/office/ho_desk/ho_desk\ndata/scenes/office/zz_safe/zz_safe\n"
        "data/system/hud/hud");
    // Finished empty, for their scene values; elements are placed by hand afterwards.
    for (HoScene *scene : registry.scenes()) finishScene(registry, scene);
    office = registry.findScene("office");
    desk = registry.findScene("office_ho_desk");
    safe = registry.findScene("office_zz_safe");
    hud = registry.hud;
    step.context = &context;
    step.gameScene = registry.gameScene;
    step.hud = hud;
    step.currentScene = step.topScene = office;
  }
  ~PointerInput() override { context.runtime.setHost(nullptr); }

  // An element w x h around (x, y), behind the ones placed before it in the same scene.
  HoElement *place(HoScene *scene, const char *name, float x, float y, float w = 100, float h = 100) {
    HoElement *element = registry.createElement(scene, name);
    element->absX.setNumber(x);
    element->absY.setNumber(y);
    element->w.setNumber(w);
    element->h.setNumber(h);
    element->anchorX.setNumber(0.5f);
    element->anchorY.setNumber(0.5f);
    return element;
  }
  void script(HoScene *scene, const std::string &text) {
    parseText(scene->script, text.c_str(), scene->script->root.commands, scene->name, HoInsert::kAppend);
  }
  void compile() {
    bindRuntimeGlobals(&context);
    for (HoScene *scene : registry.scenes()) compileScript(scene->script);
    for (HoScene *scene : registry.scenes()) initialiseScript(scene->script);
    ASSERT_EQ(take(), "");
  }

  // One update step with the pointer at (x, y), as the world runs it.
  void stepAt(int32_t x, int32_t y, Button button = Button::kUp) {
    step.mouseX = x;
    step.mouseY = y;
    step.buttonDown = button != Button::kUp;
    if (button == Button::kClick) pointer.clickRequested = 1;
    beginStep(&context);
    runInputPass(pointer, step);
    reportPointerTargets(pointer, context.runtime.pointer);
    std::vector<HoScript *> live = {registry.gameScene->script, step.topScene->script, hud->script};
    runStepPhases(live.data(), static_cast<int32_t>(live.size()));
    steps++;
  }
  // Lines printed since the last call.
  std::string take() {
    std::string out = reports.joined();
    reports.lines.clear();
    return out;
  }

  HoScriptContext context;
  script_test::Reports reports;
  MarkingHost host;
  HoSceneRegistry registry;
  HoScene *office = nullptr, *desk = nullptr, *safe = nullptr, *hud = nullptr;
  HoPointerStep step;
  HoPointerState pointer;
  int32_t steps = 0;
};

// An action that prints the handler's name with its element whenever it fires.
std::string reporting(const char *element, const std::vector<std::string> &handlers) {
  std::string text = std::string("action a_") + element + " $" + element + " {\n  init {\n    enable\n  }\n";
  for (const std::string &handler : handlers) {
    std::string name = handler.substr(0, handler.find(' '));
    text += "  " + handler + " {\n    print " + name + " " + element + "\n  }\n";
  }
  return text + "}\n";
}

TEST_F(PointerInput, TheNearestMarkedElementDecides) {
  place(office, "glass", 200, 200);  // no handler: the pointer passes through it
  HoElement *door = place(office, "door", 200, 200);
  place(office, "chest", 200, 200);  // behind the door
  HoElement *gate = place(office, "gate", 500, 200);
  HoElement *lever = place(office, "lever", 700, 200);
  HoElement *idle = place(office, "idle", 900, 200);
  place(office, "hidden", 700, 400)->visible = 0;
  HoElement *ghost = place(office, "ghost", 700, 600);
  ghost->visible = 0;
  ghost->proActive.setNumber(1);
  HoElement *corner = place(office, "corner", 0, 400);
  idle->active.setNumber(0);
  script(office, reporting("door", {"on_look"}) + reporting("chest", {"on_pick"}) + reporting("gate", {"on_goto"}) +
                     reporting("lever", {"on_click"}) + reporting("idle", {"on_click"}) +
                     reporting("hidden", {"on_click"}) + reporting("ghost", {"on_pick"}) +
                     reporting("corner", {"on_pick"}));
  compile();

  struct Probe {
    int32_t x, y;
    HoElement *look, *pick, *goTo, *hovered;
  };
  const Probe probes[] = {
      {200, 200, door, nullptr, nullptr, nullptr},  // looking does not hover
      {500, 200, nullptr, nullptr, gate, gate},
      {700, 200, nullptr, nullptr, nullptr, lever},
      {900, 200, nullptr, nullptr, nullptr, nullptr},  // a click element hovers only when active
      {700, 400, nullptr, nullptr, nullptr, nullptr},  // hidden
      {700, 600, nullptr, ghost, nullptr, ghost},      // pro_active
      {-5, 400, nullptr, nullptr, nullptr, nullptr},   // off the screen nothing is hit
      {10, 400, nullptr, corner, nullptr, corner},
  };
  for (const Probe &probe : probes) {
    stepAt(probe.x, probe.y);
    EXPECT_EQ(pointer.look.hover, probe.look) << probe.x << " " << probe.y;
    EXPECT_EQ(pointer.pick.hover, probe.pick) << probe.x << " " << probe.y;
    EXPECT_EQ(pointer.goTo.hover, probe.goTo) << probe.x << " " << probe.y;
    EXPECT_EQ(pointer.hovered, probe.hovered) << probe.x << " " << probe.y;
    EXPECT_EQ(pointer.look.click, nullptr);
  }
  EXPECT_EQ(take(), "");
}

TEST_F(PointerInput, ClicksReachTheHandlersOfTheirTargets) {
  place(office, "door", 200, 200);
  place(office, "chest", 400, 200);
  place(office, "gate", 600, 200);
  place(office, "lever", 800, 200);
  script(office, reporting("door", {"on_look", "on_hover", "on_mouse_out"}) +
                     reporting("chest", {"on_pick", "on_hover", "on_hovering", "on_mouse_out"}) +
                     reporting("gate", {"on_goto", "on_hover"}) + reporting("lever", {"on_click", "on_mouse_out"}) +
                     "fun on_dummy_click {\n  print dummy office\n}\n");
  script(registry.gameScene, "on on_generic_click {\n  print generic_click\n}\n");
  compile();
  struct Step {
    int32_t x, y;
    Button button;
    const char *printed;
  };
  const Step script[] = {
      {200, 200, Button::kUp, ""},
      {200, 200, Button::kClick, "generic_click\non_look door"},
      {400, 200, Button::kUp, "on_hover chest\non_hovering chest"},
      {400, 200, Button::kClick, "generic_click\non_pick chest\non_hovering chest"},
      {600, 200, Button::kUp, "on_mouse_out chest\non_hover gate"},
      {600, 200, Button::kClick, "generic_click\non_goto gate"},
      {800, 200, Button::kClick, "generic_click\non_click lever"},
      // A click on nothing calls the scene's function during the input pass, before events.
      {100, 600, Button::kClick, "dummy office\ngeneric_click\non_mouse_out lever"},
  };
  for (const Step &each : script) {
    stepAt(each.x, each.y, each.button);
    EXPECT_EQ(take(), each.printed) << "at " << each.x << ", " << each.y;
  }
}

TEST_F(PointerInput, BusyStepsTurnClicksIntoDummyClicksAndHoldEscape) {
  place(office, "lever", 200, 200);
  place(hud, "menu", 500, 700);
  script(office, reporting("lever", {"on_click"}) + "fun on_escape {\n  print escape office\n}\n" +
                     "fun on_dummy_click {\n}\n");  // declared without content
  script(registry.gameScene, "fun on_dummy_click {\n  print dummy game\n}\nfun on_escape {\n  print escape game\n}\n");
  script(hud, reporting("menu", {"on_click"}));
  compile();
  step.busy = true;
  pointer.escapeRequested = 1;
  stepAt(200, 200, Button::kClick);
  EXPECT_EQ(take(), "dummy game");  // the office's own has no content
  EXPECT_EQ(pointer.escapeRequested, 1);
  step.busy = false;
  stepAt(200, 200);
  EXPECT_EQ(take(), "escape office");
  EXPECT_EQ(pointer.escapeRequested, 0);
  // The HUD takes the pointer before the current scene.
  stepAt(500, 700, Button::kClick);
  EXPECT_EQ(take(), "on_click menu");
}

// A dialog in layer 2 or 3 takes the pointer alone: the HUD's buttons beside it neither hover
// nor answer a click; below the HUD (layers 0 and 1) the HUD comes first.
TEST_F(PointerInput, LayersAboveTheHudComeFirstAndNoHudSkipsIt) {
  place(safe, "dial", 500, 700);
  place(hud, "menu", 500, 700);
  place(hud, "journal", 120, 700);
  script(safe, reporting("dial", {"on_click"}));
  script(hud, reporting("menu", {"on_click"}) + reporting("journal", {"on_click", "on_hover"}));
  compile();
  step.topScene = safe;
  safe->layerValue->setNumber(2);
  stepAt(500, 700, Button::kClick);
  EXPECT_EQ(take(), "on_click dial");
  for (int32_t layer : {2, 3}) {
    safe->layerValue->setNumber(static_cast<float>(layer));
    stepAt(120, 700);
    stepAt(120, 700, Button::kClick);
    EXPECT_EQ(take(), "") << "layer " << layer;
    EXPECT_EQ(pointer.hovered, nullptr);
  }
  safe->layerValue->setNumber(1);
  stepAt(500, 700, Button::kClick);
  EXPECT_EQ(take(), "on_click menu");
  safe->noInventoryValue->setNumber(1);
  stepAt(500, 700, Button::kClick);
  EXPECT_EQ(take(), "on_click dial");
  safe->noInventoryValue->clear();
  office->noHudValue->setNumber(1);
  stepAt(500, 700, Button::kClick);
  EXPECT_EQ(take(), "on_click dial");
}

TEST_F(PointerInput, DraggingInTheThreeModes) {
  HoElement *track = place(office, "track", 500, 300, 200, 20);  // spans x 400 to 600
  HoElement *knob = place(office, "knob", 450, 300, 10, 10);
  HoElement *area = place(office, "area", 300, 600, 100, 100);  // spans 250..350, 550..650
  HoElement *token = place(office, "token", 300, 600, 10, 10);
  HoElement *free = place(office, "free", 800, 500, 20, 20);
  (void)track, (void)area;  // without handlers they let the pointer through to the others
  knob->y.setNumber(300);
  script(office, reporting("knob", {"on_start_move", "on_end_move"}) +
                     "action a_knob_move $knob {\n  init {\n    enable\n  }\n  on_move $track 1\n}\n" +
                     "action a_token $token {\n  init {\n    enable\n  }\n  on_move $area 0\n}\n" +
                     "action a_free $free {\n  init {\n    enable\n  }\n  on_move $free 2 {\n    print moved\n  }\n}\n" +
                     "fun pre_process_move %e {\n  print pre %e.name %e.forced_x %e.forced_y\n}\n");
  compile();

  // The slider: pressed 3 pixels right of its anchor, it keeps that offset and stops at the
  // track's right end; its own y stays.
  stepAt(453, 300, Button::kClick);
  EXPECT_EQ(pointer.pressed, knob);
  EXPECT_EQ(take(), "");
  stepAt(500, 320, Button::kHeld);
  EXPECT_EQ(take(), "on_start_move knob");
  EXPECT_TRUE(knob->forcedPosition);
  EXPECT_EQ(knob->forcedX, 497.0f);
  EXPECT_EQ(knob->forcedY, 300.0f);
  EXPECT_EQ(pointer.moved, 1);
  stepAt(900, 100, Button::kHeld);
  EXPECT_EQ(knob->forcedX, 600.0f);
  stepAt(900, 100, Button::kUp);
  EXPECT_EQ(take(), "on_end_move knob");
  EXPECT_EQ(pointer.pressed, nullptr);

  // Mode 0: only points inside the constraint move the element.
  stepAt(300, 600, Button::kClick);
  stepAt(320, 610, Button::kHeld);
  EXPECT_TRUE(token->forcedPosition);
  EXPECT_EQ(token->forcedX, 320.0f);
  EXPECT_EQ(token->forcedY, 610.0f);
  stepAt(400, 610, Button::kHeld);
  EXPECT_EQ(token->forcedX, 320.0f);
  stepAt(400, 610, Button::kUp);

  // Mode 2: the point goes to the element's variables, pre_process_move sees it at once,
  // and on_move runs every step of the drag.
  stepAt(800, 500, Button::kClick);
  EXPECT_EQ(take(), "");
  stepAt(810, 520, Button::kHeld);
  EXPECT_EQ(take(), "pre free 810 520\nmoved");
  EXPECT_EQ(free->forcedX, 810.0f);
  stepAt(810, 520, Button::kHeld);
  EXPECT_EQ(take(), "pre free 810 520\nmoved");
  stepAt(810, 520, Button::kUp);
  EXPECT_EQ(take(), "");
}

TEST_F(PointerInput, FastClicksInAHiddenObjectScenePunish) {
  place(desk, "shelf", 500, 300, 1000, 600);  // transparent backdrop
  script(desk, "on ho_punishment {\n  print punished\n}\nfun on_dummy_click {\n  print dummy\n}\n");
  compile();
  step.topScene = step.currentScene = desk;
  // The first click opens the window, each click within 0.2 s counts; at three counted
  // clicks the click is taken and input pauses for 20 s.
  for (int32_t i = 0; i < 3; i++) {
    stepAt(500, 300, Button::kClick);
    for (int32_t j = 0; j < 9; j++) stepAt(500, 300);
  }
  EXPECT_EQ(pointer.overClickCount, 2);
  EXPECT_EQ(take(), "dummy\ndummy\ndummy");
  stepAt(500, 300, Button::kClick);
  EXPECT_EQ(take(), "punished");
  EXPECT_EQ(pointer.clicked, 0);
  EXPECT_EQ(pointer.overClickPenalty, 2000);
  HoCursorContext cursor;
  selectCursor(pointer, cursor);
  EXPECT_EQ(pointer.cursorIndex, 14);
  // Blocked while at least two steps of penalty remain: clicks are clicks on nothing.
  stepAt(500, 300, Button::kClick);
  EXPECT_EQ(take(), "dummy");
  EXPECT_EQ(pointer.blocked, 1);
  pointer.overClickPenalty = 1;
  stepAt(500, 300, Button::kClick);
  EXPECT_EQ(pointer.overClickPenalty, 0);
  EXPECT_EQ(pointer.blocked, 0);
  EXPECT_EQ(take(), "dummy");  // not blocked: a click on nothing in the desk scene
}

// An item in hand whose only use is on the lock; the door takes other items. What went back
// and what missed is noted.
struct OneItemGameplay : HoPointerGameplay {
  HoInventoryItem *item = reinterpret_cast<HoInventoryItem *>(&storage);
  HoInventoryItem *inHand = nullptr;
  HoElement *lock = nullptr, *door = nullptr;
  int32_t putBack = 0, missed = 0;
  int storage = 0;

  HoInventoryItem *itemInHand() override { return inHand; }
  void markUseTargets(HoScene *) override { lock->inputUseTarget = door->inputUseTarget = 1; }
  HoElement *itemTargetAt(HoScene *, float x, float) override {
    return inHand && x > 550 && x < 650 ? lock : nullptr;  // the lock spans 550..650
  }
  void putBackItem(HoPointerState &) override { putBack++, inHand = nullptr; }
  void missedWithItem(HoPointerState &, HoElement *) override { missed++, inHand = nullptr; }
};

// An item clicked on an element that takes only other items goes back at once, and that
// element's on_dummy_use answers in the same step; on its own use target it is used, on
// nothing it misses; without an item the door takes no click and starts no press.
TEST_F(PointerInput, AnItemTriedWhereItHasNoUseGoesBackAndTheElementAnswers) {
  OneItemGameplay gameplay;
  gameplay.door = place(office, "door", 300, 300);
  gameplay.lock = place(office, "lock", 600, 300);
  script(office, reporting("door", {"on_dummy_use"}) + "fun on_dummy_click {\n  print nothing\n}\n");
  compile();
  step.gameplay = &gameplay;
  struct Case {
    bool holding;
    int32_t x;
    const char *printed;
    HoElement *dummyUse, *usedOn;
    int32_t putBack, missed;
  };
  const Case cases[] = {
      {true, 300, "on_dummy_use door", gameplay.door, nullptr, 1, 0},
      {true, 600, "", nullptr, gameplay.lock, 0, 0},
      {true, 900, "nothing", nullptr, nullptr, 0, 1},
      {false, 300, "", nullptr, nullptr, 0, 0},
  };
  for (const Case &c : cases) {
    gameplay.inHand = c.holding ? gameplay.item : nullptr;
    gameplay.putBack = gameplay.missed = 0;
    stepAt(c.x, 300, Button::kClick);
    runMissCheck(pointer, step);
    EXPECT_EQ(take(), c.printed) << c.x;
    EXPECT_EQ(context.runtime.pointer.dummyUseTarget, c.dummyUse) << c.x;
    EXPECT_EQ(pointer.usedOn, c.usedOn) << c.x;
    EXPECT_EQ(gameplay.putBack, c.putBack) << c.x;
    EXPECT_EQ(gameplay.missed, c.missed) << c.x;
    EXPECT_EQ(pointer.pressed, nullptr) << c.x;
    if (c.dummyUse) EXPECT_EQ(context.runtime.pointer.itemInHand, nullptr);
  }
}

TEST_F(PointerInput, OverClickCountingRules) {
  compile();
  step.topScene = desk;
  struct Case {
    const char *what;
    HoScene *top;
    int32_t y;
    int32_t gap;  // steps between clicks
    int32_t counted;
  };
  const Case cases[] = {
      {"fast clicks", desk, 300, 10, 3},
      {"on the bar", desk, 700, 10, 0},
      {"slow clicks decay", desk, 300, 21, 0},
      {"not a hidden-object scene", office, 300, 10, 0},
  };
  for (const Case &c : cases) {
    pointer = HoPointerState{};
    step.topScene = c.top;
    int32_t most = 0;
    for (int32_t i = 0; i < 4; i++) {
      stepAt(500, c.y, Button::kClick);
      most = std::max(most, pointer.overClickCount + (pointer.overClickPenalty > 0 ? 3 : 0));
      for (int32_t j = 1; j < c.gap; j++) stepAt(500, c.y);
    }
    EXPECT_EQ(most, c.counted) << c.what;
  }
}

TEST_F(PointerInput, CursorFollowsTheTargets) {
  HoElement *door = place(office, "door", 100, 100);
  HoElement *chest = place(office, "chest", 300, 100);
  HoElement *gate = place(office, "gate", 500, 100);
  HoElement *lever = place(office, "lever", 700, 100);
  HoElement *knob = place(office, "knob", 900, 100);
  script(office,
         reporting("door", {"on_look"}) + reporting("chest", {"on_pick 9"}) + reporting("gate", {"on_goto"}) +
             reporting("lever", {"on_click"}) +
             "action a_knob $knob {\n  init {\n    enable\n  }\n  on_move $knob 0 3\n}\n");
  compile();
  struct Case {
    int32_t x;
    int32_t cursor;
  };
  const Case cases[] = {{100, 1}, {300, 9}, {500, 0}, {700, 0}, {900, 3}, {100, 1}};
  HoCursorContext context;
  context.currentScene = office;
  for (const Case &c : cases) {
    stepAt(c.x, 100);
    selectCursor(pointer, context);
    EXPECT_EQ(pointer.cursorIndex, c.cursor) << c.x;
    EXPECT_EQ(pointer.cursorAlpha, 1.0f) << c.x;
  }
  (void)door, (void)chest, (void)gate, (void)lever, (void)knob;
  context.busy = true;
  selectCursor(pointer, context);
  EXPECT_EQ(pointer.cursorIndex, 0);
  EXPECT_EQ(pointer.cursorAlpha, 0.33f);
  context.transitionRunning = true;
  selectCursor(pointer, context);
  EXPECT_EQ(pointer.cursorAlpha, 1.0f);
  // Over an item's slot in the bar: the hand, dimmed while the item cannot be taken.
  context.busy = context.transitionRunning = false;
  context.overSlot = true;
  selectCursor(pointer, context);
  EXPECT_EQ(pointer.cursorIndex, 4);
  EXPECT_EQ(pointer.cursorAlpha, 0.33f);
  context.slotTakeable = true;
  selectCursor(pointer, context);
  EXPECT_EQ(pointer.cursorIndex, 4);
  EXPECT_EQ(pointer.cursorAlpha, 1.0f);
  office->noPointerValue->setNumber(1);
  selectCursor(pointer, context);
  EXPECT_EQ(pointer.cursorAlpha, 0.0f);
}

TEST_F(PointerInput, MarksKeepAGivenCursorAndClearEachPass) {
  HoElement *door = place(office, "door", 100, 100);
  HoElement *track = place(office, "track", 300, 100);
  script(office,
         "action a $door {\n  init {\n    enable\n  }\n  on_look 6 {\n  }\n  on_click {\n  }\n"
         "  on_move $track 2.4 {\n  }\n}\n");
  compile();
  markSceneInteractions(office);
  EXPECT_TRUE(door->inputLook && door->inputClick && door->inputMove);
  EXPECT_EQ(door->pointerIndex, 6);
  EXPECT_EQ(door->dragConstraint, track);
  EXPECT_EQ(door->dragMode, 2);
  findTask(office->script, "a")->state = kTaskDisabled;
  markSceneInteractions(office);
  EXPECT_FALSE(hasInteractionMark(door));
  EXPECT_EQ(door->pointerIndex, 255);
}

TEST_F(PointerInput, TheLightPlaysForTheCurrentCursorAfterTheTimeout) {
  HoConfiguration config(&context.names());
  config.loadFromText("pointers.lights.timeout=0.05\n");
  HoElement *lights[HoPointerState::kCursors] = {};
  HoElement light;
  light.clock = 40;
  lights[3] = &light;
  pointer.cursorIndex = 3;
  for (int32_t i = 0; i < 4; i++) stepPointerLight(pointer, &config, lights);
  EXPECT_EQ(pointer.lightIndex, -1);
  stepPointerLight(pointer, &config, lights);
  EXPECT_EQ(pointer.lightIndex, 3);
  EXPECT_EQ(light.clock, 0.0f);
  // Nothing counts while it plays; a cursor without a light element gets none.
  for (int32_t i = 0; i < 10; i++) stepPointerLight(pointer, &config, lights);
  EXPECT_EQ(pointer.lightCounter, 0.0f);
  pointer.lightIndex = -1;
  pointer.cursorIndex = 4;
  for (int32_t i = 0; i < 5; i++) stepPointerLight(pointer, &config, lights);
  EXPECT_EQ(pointer.lightIndex, -1);
  EXPECT_EQ(pointer.lightCounter, 0.0f);
  HoConfiguration none(&context.names());
  for (int32_t i = 0; i < 10; i++) stepPointerLight(pointer, &none, lights);
  EXPECT_EQ(pointer.lightCounter, 0.0f);
}

}  // namespace
