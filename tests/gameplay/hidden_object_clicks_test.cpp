// A hidden-object round played by clicks through pointer input: objects found by clicking
// them, a complex object taken and dropped on its target, one let go by a click on nothing,
// careless clicking punished, and a round that ends with ho_finished.
#include <gtest/gtest.h>

#include "gameplay/hidden_objects.h"
#include "scene/element.h"
#include "scene/pointer_gameplay.h"
#include "scene/pointer_input.h"
#include "scene/pointer_state.h"
#include "scene/scene.h"
#include "scene/scene_finish.h"
#include "scene/scene_registry.h"
#include "script/command_host.h"
#include "script/script.h"
#include "script/script_objects.h"
#include "script/script_test_support.h"
#include "element_host.h"
#include "hidden_object_scene.h"

namespace {

// Hidden-object mode as the world hands it to pointer input.
struct Mode : HoPointerGameplay {
  explicit Mode(HoHiddenObjects &game) : game(game) {}
  void clickHiddenObject(HoElement *element, HoPointerState &pointer) override { game.click(element, pointer); }
  void placeHeldObject(HoPointerState &pointer) override { game.place(pointer); }
  void releaseHeldObject(HoPointerState &pointer) override { game.untake(pointer); }
  HoHiddenObjects &game;
};

class HiddenObjectClicks : public testing::Test {
 protected:
  HiddenObjectClicks() : registry(&context), mode(game) {
    reports.installOn(context);
    context.runtime.setHost(&host);
    registry.registerAllScenesFromText("data/scenes/room/room\ndata/scenes/room/ho_desk/ho_desk\ndata/system/hud/hud");
    for (HoScene *scene : registry.scenes()) finishScene(registry, scene);
    desk = registry.findScene("room_ho_desk");
    game.world.context = &context;
    game.world.hud = registry.hud;
    step.context = &context;
    step.gameScene = registry.gameScene;
    step.hud = registry.hud;
    step.currentScene = step.topScene = desk;
    step.gameplay = &mode;
  }
  ~HiddenObjectClicks() override { context.runtime.setHost(nullptr); }

  HoElement *place(const char *name, float x, float y) { return placeHiddenObject(registry, desk, name, x, y, 60, 60); }
  // One update step, with a click at (x, y) when asked, then the round's update.
  void stepAt(float x, float y, bool click) {
    pointer.clickRequested = click ? 1 : 0;
    step.mouseX = static_cast<int32_t>(x);
    step.mouseY = static_cast<int32_t>(y);
    step.busy = context.runtime.busyCounter > busySeen;
    busySeen = context.runtime.busyCounter;
    runInputPass(pointer, step);
    runMissCheck(pointer, step);
    stepHiddenObjectScene(desk, game);
  }
  bool pending(const char *name) {
    HoEvent *event = findEvent(desk->script, registry.intern(name));
    bool was = event->pending;
    event->pending = 0;
    return was;
  }

  HoScriptContext context;
  script_test::Reports reports;
  ElementHost host;
  HoSceneRegistry registry;
  HoHiddenObjects game;
  Mode mode;
  HoScene *desk = nullptr;
  HoPointerStep step;
  HoPointerState pointer;
  int32_t busySeen = 0;
};

TEST_F(HiddenObjectClicks, ARoundPlayedByClicks) {
  HoElement *key = place("ho_key", 100, 100);
  HoElement *feather = place("ho_feather", 300, 100);
  HoElement *inkwell = place("target_ho_feather", 500, 300);
  game.buildList(desk, true, 12);

  stepAt(100, 100, true);
  EXPECT_TRUE(key->hiddenObject->found);
  EXPECT_TRUE(pending("ho_found"));

  // Three quick clicks on nothing above the bar: the third is punished.
  stepAt(700, 500, true);
  stepAt(700, 500, true);
  EXPECT_FALSE(pending("ho_punishment"));
  stepAt(700, 500, true);
  EXPECT_TRUE(pending("ho_punishment"));
  for (int i = 0; i < 3000 && pointer.overClickPenalty > 0; i++) stepAt(700, 500, false);

  // The feather is taken, let go by a click on nothing, taken again and placed.
  stepAt(300, 100, true);
  EXPECT_EQ(pointer.heldObject, feather);
  EXPECT_TRUE(pending("ho_take"));
  stepAt(800, 600, true);
  EXPECT_EQ(pointer.heldObject, nullptr);
  EXPECT_TRUE(pending("ho_untake"));
  EXPECT_TRUE(feather->visible);
  stepAt(300, 100, true);
  stepAt(500, 300, true);
  EXPECT_TRUE(pending("ho_placed"));
  EXPECT_EQ(pointer.heldObject, nullptr);
  EXPECT_TRUE(feather->hiddenObject->clicked);
  EXPECT_FALSE(feather->hiddenObject->found);  // placing leaves finding to the script
  EXPECT_TRUE(isHiddenObjectDropPlace(inkwell));

  // The placing script finds the feather; the round then ends on its own.
  game.find(feather);
  int32_t steps = 0;
  while (!pending("ho_finished") && steps < 2000) {
    stepAt(0, 0, false);
    steps++;
  }
  EXPECT_LT(steps, 2000);
  EXPECT_FALSE(desk->hiddenObjects.mode);
  EXPECT_TRUE(desk->hiddenObjects.finished);
}

}  // namespace
