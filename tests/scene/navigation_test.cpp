// Scene navigation without a window: scene changes with their fades, events and camera zoom,
// layers opening and closing, the busy rules, and the update and draw order of the stack.
#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "core/configuration.h"
#include "engine/render/render_test_support.h"
#include "media/media_test_support.h"
#include "media/resource_cache.h"
#include "media/texture.h"
#include "scene/scene_finish.h"
#include "scene/scene_load.h"
#include "media/music.h"
#include "media/sound.h"
#include "scene/navigation.h"
#include "scene/scene_registry.h"
#include "scene/scene_stack.h"
#include "script/deferred.h"
#include "script/script.h"
#include "script/script_context.h"

namespace {

const char *const kEvents[] = {"open", "opened", "close", "closed", "enter", "entered", "leaving", "leave"};

class TestHost : public HoNavigationHost {
 public:
  void entered(HoScene *scene, bool sceneWasActive) override {
    log += std::string(scene ? scene->name : "none") + (sceneWasActive ? "+save " : " ");
  }
  void refreshInterface(HoScene *scene) override { log += std::string("refresh:") + (scene ? scene->name : "none") + " "; }
  void resetTiming() override { resets++; }
  std::string log;
  int resets = 0;
};

class Navigation : public ::testing::Test {
 protected:
  Navigation() : registry(&context), config(&context.names()) {
    registry.registerAllScenesFromText(
        "data/system/hud/hud\ndata/system/over_hud/over_hud\ndata/menu/menu\n"
        "data/scenes/office/office\ndata/scenes/office/zz_desk/zz_desk\n"
        "data/scenes/hall/hall\ndata/dialogs/confirm/confirm\ndata/dialogs/note/note");
    office = registry.findScene("office");
    hall = registry.findScene("hall");
    menu = registry.findScene("menu");
    desk = registry.findScene("office_zz_desk");
    confirm = registry.findScene("confirm");
    note = registry.findScene("note");
    for (HoScene *scene : registry.scenes()) {
      for (const char *name : kEvents) findEvent(scene->script, name);
      setTimes(scene, 0.02f, 0.04f);
    }
    portal = registry.createElement(office, "portal_hall");
    portal->cx.setNumber(900.0f);
    portal->cy.setNumber(700.0f);
    nav.registry = &registry;
    nav.context = &context;
    nav.config = &config;
    nav.host = &host;
  }

  HoValue *number(float value) {
    values.emplace_back();
    values.back().setNumber(value);
    return &values.back();
  }
  void setTimes(HoScene *scene, float open, float close) {
    scene->openTimeValue = number(open);
    scene->closeTimeValue = number(close);
  }

  // One step as the world runs it; the events raised in it are logged as "step:scene:event".
  void step() {
    steps++;
    stepNavigation(nav);
    updateBusyAndTop(nav);
    for (HoScene *scene : registry.scenes()) {
      for (HoEvent *event : scene->script->events.items()) {
        if (!event->pending) continue;
        event->pending = 0;
        events += std::to_string(steps) + ":" + scene->name + ":" + event->name + " ";
      }
    }
  }
  void run(int count) {
    for (int i = 0; i < count; i++) step();
  }
  void enter(HoScene *scene) {
    goToScene(nav, scene, nullptr);
    while (nav.transitionRunning()) step();
    events.clear();
    host.log.clear();
    steps = 0;
  }

  HoScriptContext context;
  HoSceneRegistry registry;
  HoConfiguration config;
  std::deque<HoValue> values;
  TestHost host;
  HoNavigation nav;
  HoScene *office, *hall, *menu, *desk, *confirm, *note;
  HoElement *portal;
  int steps = 0;
  std::string events;
};

TEST_F(Navigation, GoesFromSceneToSceneThroughBlack) {
  goToScene(nav, menu, nullptr);
  EXPECT_EQ(nav.state, HoTransition::kSwitching);
  step();
  EXPECT_EQ(nav.current, menu);
  EXPECT_EQ(nav.screenFade, 0.0f);
  step();
  EXPECT_FLOAT_EQ(nav.screenFade, 0.5f);
  step();
  EXPECT_EQ(nav.state, HoTransition::kIdle);
  EXPECT_EQ(nav.screenFade, 1.0f);

  goToScene(nav, office, nullptr);
  float fades[4];
  for (float &fade : fades) step(), fade = nav.screenFade;
  EXPECT_FLOAT_EQ(fades[0], 0.75f);
  EXPECT_FLOAT_EQ(fades[2], 0.25f);
  EXPECT_EQ(fades[3], 0.0f);
  run(3);
  goToScene(nav, hall, nullptr);
  run(7);
  EXPECT_EQ(events,
            "1:hud:enter 1:menu:enter 3:menu:entered 4:menu:leaving 7:hud:leave 7:menu:leave 8:hud:enter "
            "8:office:enter 10:office:entered 11:office:leaving 14:hud:leave 14:office:leave 15:hud:enter "
            "15:hall:enter 17:hall:entered ");
  // The save on entering: a gameplay scene, entered while some scene was active before; then
  // the interface is refreshed for it.
  EXPECT_EQ(host.log, "menu refresh:menu office+save refresh:office hall+save refresh:hall ");
  EXPECT_EQ(host.resets, 3);
}

TEST_F(Navigation, EnterAndLeaveTouchTheElements) {
  HoElement *lamp = registry.createElement(hall, "lamp"), *clock = registry.createElement(hall, "clock");
  lamp->clock = 40.0f;
  lamp->hoverAlpha = 0.5f;
  clock->clock = -30.0f;
  enter(hall);
  EXPECT_EQ(lamp->clock, 0.0f);
  EXPECT_EQ(lamp->hoverAlpha, 0.0f);
  EXPECT_EQ(clock->clock, -30.0f);
  lamp->animationAction = context.runtime.takeDeferred();
  lamp->fadeAction = context.runtime.takeDeferred();
  lamp->afterAnimatePending = 1;
  goToScene(nav, office, nullptr);
  run(4);
  EXPECT_EQ(lamp->animationAction, nullptr);
  EXPECT_EQ(lamp->fadeAction, nullptr);
  EXPECT_EQ(lamp->afterAnimatePending, 0);
}

TEST_F(Navigation, OpenTimeGivesTheFadeInSteps) {
  struct Case {
    float openTime;
    int steps;
  };
  setTimes(office, 0.02f, 0.01f);
  for (const Case &test : {Case{0.5f, 50}, Case{0.0f, 1}, Case{0.004f, 1}}) {
    setTimes(hall, test.openTime, 0.01f);
    enter(office);
    goToScene(nav, hall, nullptr);
    run(2);  // the leave, the switch
    ASSERT_EQ(nav.current, hall);
    int counted = 0;
    while (nav.transitionRunning()) step(), counted++;
    EXPECT_EQ(counted, test.steps) << test.openTime;
    EXPECT_NE(events.find(std::to_string(steps) + ":hall:entered"), std::string::npos);
  }
}

TEST_F(Navigation, GotoWhileEnteringLeavesAtTheNextStep) {
  setTimes(office, 0.02f, 0.01f);
  enter(office);
  setTimes(hall, 0.5f, 0.5f);
  goToScene(nav, hall, nullptr);
  run(2);
  ASSERT_EQ(nav.current, hall);
  step();
  goToScene(nav, office, nullptr);
  goToScene(nav, office, nullptr);  // already the target: ignored
  events.clear();
  step();
  EXPECT_EQ(nav.state, HoTransition::kSwitching);
  std::string at = std::to_string(steps);
  EXPECT_EQ(events, at + ":hud:leave " + at + ":hall:leaving " + at + ":hall:leave ");
}

TEST_F(Navigation, LeavingZoomsTowardThePortal) {
  setTimes(office, 0.02f, 0.04f);
  enter(office);
  goToScene(nav, hall, portal);
  run(2);
  EXPECT_FLOAT_EQ(nav.screenFade, 0.5f);
  EXPECT_FLOAT_EQ(office->zoomScale, 1.5f);
  EXPECT_FLOAT_EQ(office->zoomCentreX, 318.0f);
  EXPECT_FLOAT_EQ(office->zoomCentreY, 226.0f);
  step();
  EXPECT_FLOAT_EQ(office->zoomScale, 1.75f);
  EXPECT_FLOAT_EQ(office->zoomCentreX, 221.0f);
  EXPECT_FLOAT_EQ(office->zoomCentreY, 147.0f);
  // Toward the top-left corner the centre is held where the zoomed scene still covers the
  // screen.
  enter(office);
  portal->cx.setNumber(-200.0f);
  portal->cy.setNumber(-200.0f);
  goToScene(nav, hall, portal);
  run(3);
  EXPECT_FLOAT_EQ(office->zoomCentreX, 512.0f * 1.75f);
  EXPECT_FLOAT_EQ(office->zoomCentreY, 384.0f * 1.75f);
  // A zoom of 0 in the configuration, or a change without a portal, leaves the camera alone.
  enter(office);
  config.loadFromText("scenes.transition.camera_zoom=0\n");
  goToScene(nav, hall, portal);
  run(2);
  EXPECT_EQ(office->zoomScale, 1.0f);
  EXPECT_EQ(office->zoomCentreX, 512.0f);
}

TEST_F(Navigation, ChangesWaitWhileOtherWorkKeepsTheWorldBusy) {
  enter(office);
  goToScene(nav, hall, nullptr);
  step();
  EXPECT_EQ(nav.counter, 1);
  EXPECT_FALSE(nav.otherBusy);  // the transition's own busy step does not hold it
  EXPECT_TRUE(context.runtime.busy);
  context.runtime.busyCounter++;  // a blocking animation of this step
  step();
  EXPECT_TRUE(nav.otherBusy);
  step();
  EXPECT_EQ(nav.counter, 2);
  context.runtime.otherBusy++;  // a music command
  step();
  step();
  EXPECT_EQ(nav.counter, 3);
}

TEST_F(Navigation, StartupSceneWhenNothingIsTargeted) {
  goToScene(nav, nullptr, nullptr);
  step();
  EXPECT_EQ(nav.current, nullptr);
  EXPECT_EQ(nav.state, HoTransition::kIdle);
  EXPECT_EQ(nav.screenFade, 1.0f);
  config.loadFromText("startup=menu\n");
  goToScene(nav, nullptr, nullptr);
  run(2);  // the first change's busy step holds the next one
  EXPECT_EQ(nav.current, menu);
}

TEST_F(Navigation, LayersOpenCloseAndQueue) {
  enter(office);
  HoElement *drawer = registry.createElement(office, "zz_desk");
  drawer->cx.setNumber(312.0f);
  drawer->cy.setNumber(184.0f);
  setTimes(desk, 0.04f, 0.02f);
  setTimes(confirm, 0.02f, 0.02f);
  closeLayered(nav, -1, -1);  // nothing open: nothing happens
  openLayered(nav, desk, drawer);
  step();
  step();
  EXPECT_EQ(nav.top, desk);
  EXPECT_FLOAT_EQ(nav.layers[0].amount, 0.5f);
  // The current scene's centre moves toward the source, the layer grows from 0.75.
  EXPECT_FLOAT_EQ(office->zoomCentreX, (1024.0f - 312.0f - 512.0f) * 0.5f + 512.0f);
  EXPECT_FLOAT_EQ(office->zoomCentreY, (768.0f - 184.0f - 384.0f) * 0.5f + 384.0f);
  EXPECT_FLOAT_EQ(desk->zoomScale, 0.875f);
  EXPECT_FLOAT_EQ(nav.layers[0].alpha, 0.5f);
  run(2);
  EXPECT_EQ(nav.layers[0].state, HoLayerState::kIdle);
  openLayered(nav, desk, drawer);  // already open: nothing
  openLayered(nav, confirm, nullptr);  // the same slot: the desk closes first
  run(5);
  EXPECT_EQ(nav.layers[0].scene, confirm);
  EXPECT_EQ(events,
            "1:office_zz_desk:open 4:office_zz_desk:opened 5:office_zz_desk:close 6:office_zz_desk:closed "
            "7:confirm:open 9:confirm:opened ");
  EXPECT_FLOAT_EQ(office->zoomScale, 1.0f);
  EXPECT_FLOAT_EQ(office->zoomCentreX, 512.0f);
}

TEST_F(Navigation, ChangeClosesEveryLayerAtOnce) {
  enter(office);
  openLayered(nav, desk, nullptr);
  run(4);
  goToScene(nav, hall, nullptr);
  openLayered(nav, confirm, nullptr);  // refused while leaving
  run(4);
  EXPECT_EQ(nav.layers[0].scene, desk);
  step();  // the switch: the layer is still on top while its "close" fires
  EXPECT_EQ(nav.layers[0].state, HoLayerState::kClosing);
  EXPECT_EQ(nav.top, desk);
  step();
  EXPECT_EQ(nav.layers[0].scene, nullptr);
  EXPECT_EQ(events.find("closed"), std::string::npos);
  EXPECT_NE(events.find("office_zz_desk:close"), std::string::npos);
  EXPECT_EQ(events.find("confirm"), std::string::npos);
}

// A loaded game's zoom zone opens from its element once its location has been entered.
TEST_F(Navigation, PendingZoomZoneOpensAfterEntering) {
  HoElement *drawer = registry.createElement(office, "zz_desk");
  nav.pendingZoomZone = desk;
  nav.pendingZoomSource = drawer;
  goToScene(nav, hall, nullptr);
  run(3);
  EXPECT_EQ(nav.pendingZoomZone, desk);  // not the zone's parent: it waits
  goToScene(nav, office, nullptr);
  run(8);
  EXPECT_EQ(nav.pendingZoomZone, nullptr);
  EXPECT_EQ(nav.layers[0].scene, desk);
  EXPECT_EQ(nav.layers[0].openSource, drawer);
}

// The scene's music is asked for when the change starts and again on entering; a sound that
// is not streamed is no music.
TEST_F(Navigation, AsksForTheBackgroundMusic) {
  HoMusicState music;
  nav.music = &music;
  HoSound theme, beep;
  theme.stream = 1;
  HoValue themeValue, beepValue;
  themeValue.set(kValueSound, &theme);
  beepValue.set(kValueSound, &beep);
  hall->backgroundMusicValue = &themeValue;
  hall->backgroundMusicSeekValue = number(1.0f);
  office->backgroundMusicValue = &beepValue;
  goToScene(nav, hall, nullptr);
  EXPECT_EQ(music.pending, &theme);
  EXPECT_EQ(music.randomSeek, 1);
  EXPECT_EQ(music.switchRequested, 1);
  music.current = &theme;  // the cross-fade reached it
  music.switchRequested = 0;
  run(3);
  EXPECT_EQ(music.switchRequested, 0);  // entering asks again: already playing
  goToScene(nav, office, nullptr);
  EXPECT_EQ(music.switchRequested, 1);
  EXPECT_EQ(music.pending, nullptr);
}

// Names of the scenes in the order given, with alpha and veil for draws.
std::string names(HoScene *const *scenes, int count) {
  std::string out;
  for (int i = 0; i < count; i++) out += std::string(scenes[i]->name) + " ";
  return out;
}

TEST_F(Navigation, UpdatesAndDrawsTheStackInOrder) {
  enter(office);
  note->layerValue = number(2.0f);
  desk->backgroundFadeValue = number(0.5f);
  note->backgroundFadeValue = number(0.5f);
  openLayered(nav, desk, nullptr);
  openLayered(nav, note, nullptr);
  step();
  HoScene *scenes[kMaxStackScenes];
  int count = scenesToUpdate(nav, false, scenes);
  EXPECT_EQ(names(scenes, count), "game office office_zz_desk hud note over_hud ");
  HoStackDraw draws[kMaxStackScenes];
  count = scenesToDraw(nav, draws);
  ASSERT_EQ(count, 5);
  EXPECT_EQ(draws[1].scene, desk);
  EXPECT_FLOAT_EQ(draws[1].veilAlpha, 0.5f * 0.5f * 0.75f);  // its #background_fade counts
  EXPECT_FLOAT_EQ(draws[1].alpha, 0.5f);
  EXPECT_EQ(draws[2].scene, registry.hud);
  EXPECT_FLOAT_EQ(draws[3].veilAlpha, 0.5f * 0.75f);  // layers 2 and 3 ignore it
  step();
  // Fully open and blocking: the current scene stops updating; non-blocking lets it run.
  count = scenesToUpdate(nav, false, scenes);
  EXPECT_EQ(names(scenes, count), "game office_zz_desk hud note over_hud ");
  desk->nonBlockingValue = note->nonBlockingValue = number(1.0f);
  count = scenesToUpdate(nav, false, scenes);
  EXPECT_EQ(names(scenes, count), "game office office_zz_desk hud note over_hud ");
  count = scenesToUpdate(nav, true, scenes);
  EXPECT_EQ(names(scenes, count), "game note ");
  office->noHudValue = number(1.0f);
  count = scenesToDraw(nav, draws);
  EXPECT_EQ(count, 4);
  EXPECT_EQ(draws[2].scene, note);
}

// Pictures are held by the scenes in play only: the current scene with its zoom zones, the
// scenes every gameplay scene shares while gameplay lasts, and open layers of other scenes.
TEST(NavigationResources, OnlyScenesInPlayHoldPictures) {
  ASSERT_TRUE(render_test::openDevice());
  DataFolder folder;
  folder.write("data/scenes.cfg",
               "data/menu/menu\ndata/scenes/office/office\ndata/scenes/office/zz_desk/zz_desk\n"
               "data/scenes/hall/hall\ndata/dialogs/confirm/confirm\ndata/common_gameplay/shared/shared\n");
  const char *const pictures[][2] = {{"data/menu", "menu"},          {"data/scenes/office", "office"},
                                     {"data/scenes/office/zz_desk", "zz_desk"}, {"data/scenes/hall", "hall"},
                                     {"data/dialogs/confirm", "confirm"}, {"data/common_gameplay/shared", "shared"}};
  for (const auto &picture : pictures) {
    std::string base = std::string(picture[0]) + "/" + picture[1];
    folder.write(base + ".scene", "O picture\nI picture.png\n");
    folder.writePng(std::string(picture[0]) + "/picture.png", 4, 4);
  }
  HoScriptContext context;
  HoResourceCache cache(context.names());
  cache.setGameConfig(cache.getConfiguration("data/game.cfg"));
  HoSceneRegistry registry(&context);
  registry.setResourceCache(&cache);
  registry.registerAllScenes();
  for (HoScene *scene : registry.scenes()) loadScene(registry, scene, nullptr);
  for (HoScene *scene : registry.scenes()) finishScene(registry, scene);
  HoNavigation nav;
  nav.registry = &registry;
  nav.context = &context;
  nav.cache = &cache;
  auto loaded = [&](const char *folderName) {
    auto *texture = static_cast<HoTexture *>(cache.find((std::string(folderName) + "/picture.png").c_str()));
    return texture && texture->hasPayload();
  };
  auto held = [&]() {
    std::string out;
    for (const auto &picture : pictures) out += loaded(picture[0]) ? std::string(picture[1]) + " " : "";
    return out;
  };
  auto go = [&](const char *name) {
    goToScene(nav, registry.findScene(name), nullptr);
    for (int i = 0; i < 300 && nav.transitionRunning(); i++) stepNavigation(nav), updateBusyAndTop(nav);
  };
  go("menu");
  EXPECT_EQ(held(), "menu ");
  go("office");
  EXPECT_EQ(held(), "office zz_desk shared ");
  openLayered(nav, registry.findScene("confirm"), nullptr);
  stepNavigation(nav);
  EXPECT_EQ(held(), "office zz_desk confirm shared ");
  closeLayered(nav, -1, 0);
  stepNavigation(nav), stepNavigation(nav);
  EXPECT_EQ(nav.layers[0].scene, nullptr);
  EXPECT_EQ(held(), "office zz_desk shared ");
  openLayered(nav, registry.findScene("office_zz_desk"), nullptr);
  stepNavigation(nav);
  go("hall");
  for (int i = 0; i < 3; i++) stepNavigation(nav), updateBusyAndTop(nav);
  EXPECT_EQ(held(), "hall shared ");
  go("menu");
  EXPECT_EQ(held(), "menu ");
}

}  // namespace
