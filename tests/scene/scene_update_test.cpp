// The scene update: transforms relative to parents, fades and the computed alpha, element
// clocks with their triggers and actions, keyed tracks, typewriter text, hover pictures and
// the depth order.
#include <gtest/gtest.h>

#include <vector>

#include "scene/element.h"
#include "scene/element_clock.h"
#include "scene/element_draw.h"
#include "scene/scene.h"
#include "scene/scene_records.h"
#include "scene/scene_update.h"
#include "script/deferred.h"
#include "script/script.h"
#include "script/script_context.h"
#include "script/script_objects.h"

namespace {

class SceneUpdateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scene.context = &context;
    scene.script = createScript(&context, &scene, "room");
    step.runtime = &context.runtime;
  }

  HoElement *add(float x = 512, float y = 384) {
    elements_.push_back(std::make_unique<HoElement>());
    HoElement *e = elements_.back().get();
    setElementDefaults(e);
    e->scene = &scene;
    e->x.setNumber(x);
    e->y.setNumber(y);
    e->sx.setNumber(1);
    e->sy.setNumber(1);
    scene.elements.append(e);
    return e;
  }

  HoDeferred *action(bool nonBlocking = false) {
    HoDeferred *deferred = context.runtime.takeDeferred();
    deferred->script = scene.script;
    deferred->fx = nonBlocking ? 1 : 0;
    return deferred;
  }

  void run(int32_t steps = 1) {
    for (int32_t i = 0; i < steps; i++) updateScene(&scene, step);
  }

  HoScriptContext context;
  HoScene scene;
  HoElementStep step;

 private:
  std::vector<std::unique_ptr<HoElement>> elements_;
};

struct PlacementCase {
  const char *what;
  uint8_t relativeX, relativeY;
  float parentAngle, childX, childY;
  float expectX, expectY;
};

// Flags 1 and 2 set: the child's y points up from the parent; clear: the child's position
// is given on the screen and turned with the parent.
TEST_F(SceneUpdateTest, ChildrenArePlacedRelativeToTheirParent) {
  const PlacementCase cases[] = {
      {"relative", 1, 1, 0, 10, 10, 110, 90},
      {"absolute", 0, 0, 0, 110, 110, 110, 110},
      {"relative, parent turned 90", 1, 1, 90, 10, 0, 100, 90},
      {"absolute, parent turned 90", 0, 0, 90, 110, 100, 100, 90},
  };
  for (const PlacementCase &c : cases) {
    HoElement *parent = add(100, 100);
    parent->angle.setNumber(c.parentAngle);
    HoElement *child = add(c.childX, c.childY);
    child->parent = parent;
    child->placement[0] = c.relativeX;
    child->placement[1] = c.relativeY;
    updateElement(parent, step);
    updateElement(child, step);
    EXPECT_NEAR(child->absX.asNumber(), c.expectX, 1e-3) << c.what;
    EXPECT_NEAR(child->absY.asNumber(), c.expectY, 1e-3) << c.what;
    EXPECT_NEAR(child->absoluteAngle.asNumber(), c.parentAngle, 1e-3) << c.what;
  }
}

TEST_F(SceneUpdateTest, ScaleFlagsMultiplyAndSizesFollow) {
  HoElement *parent = add(0, 0);
  parent->sx.setNumber(2);
  parent->sy.setNumber(3);
  HoElement *child = add(10, -10);
  child->parent = parent;
  child->width = 40, child->height = 20;
  child->polygonCentreX = 5, child->polygonCentreY = 6;
  child->placement[7] = 0;  // sy stays its own
  updateElement(parent, step);
  updateElement(child, step);
  EXPECT_FLOAT_EQ(child->absoluteSx.asNumber(), 2);
  EXPECT_FLOAT_EQ(child->absoluteSy.asNumber(), 1);
  EXPECT_FLOAT_EQ(child->w.asNumber(), 80);
  EXPECT_FLOAT_EQ(child->h.asNumber(), 20);
  EXPECT_FLOAT_EQ(child->absX.asNumber(), 20);
  EXPECT_FLOAT_EQ(child->absY.asNumber(), 30);
  EXPECT_FLOAT_EQ(child->cx.asNumber(), 25);
  EXPECT_FLOAT_EQ(child->cy.asNumber(), 36);
}

// An element without scale has no size, whatever its W and H lines said.
TEST_F(SceneUpdateTest, ScaleZeroGivesNoSize) {
  HoElement *e = add();
  e->sx.setNumber(0), e->sy.setNumber(0);
  e->width = e->height = 50;
  run();
  EXPECT_EQ(e->w.asNumber(), 0);
  EXPECT_EQ(e->h.asNumber(), 0);
}

TEST_F(SceneUpdateTest, ForcedValuesWinOverTracks) {
  HoElement *e = add();
  int32_t times[] = {0, 100};
  float values[] = {0, 100};
  HoTrack track{e, 2, times, values, &e->x};
  scene.tracks.append(&track);
  e->forcedPosition = 1, e->forcedX = 7, e->forcedY = 8;
  e->forcedZ = 1, e->forcedZValue = -3;
  e->forcedAngle = 1, e->forcedAngleValue = 45;
  run(3);
  EXPECT_EQ(e->absX.asNumber(), 7);
  EXPECT_EQ(e->absY.asNumber(), 8);
  EXPECT_EQ(e->sortDepth, -3);
  EXPECT_EQ(e->absoluteAngle.asNumber(), 45);
}

// Fading out over 10 steps: a tenth less each step, hidden after the tenth, the action handed
// to the script then; busy on every step but the last.
TEST_F(SceneUpdateTest, FadeOutLowersAlphaThenHides) {
  HoElement *e = add();
  e->baseAlpha.setNumber(0.8f);
  e->fadeLength = 10;
  e->fadeAction = action();
  for (int32_t i = 1; i < 10; i++) {
    context.runtime.busyCounter = 0;
    run();
    EXPECT_NEAR(e->alpha.asNumber(), 0.8f - 0.08f * i, 1e-5) << "step " << i;
    EXPECT_EQ(context.runtime.busyCounter, 1) << "step " << i;
    EXPECT_EQ(scene.script->timers.count(), 0);
  }
  context.runtime.busyCounter = 0;
  run();
  EXPECT_EQ(e->visible, 0);
  EXPECT_EQ(e->alpha.asNumber(), 0);
  EXPECT_EQ(e->fadeAction, nullptr);
  ASSERT_EQ(scene.script->timers.count(), 1);
  EXPECT_EQ(scene.script->timers[0]->countdown, 0);
  // Handing the blocking action over counts one busy step.
  EXPECT_EQ(context.runtime.busyCounter, 1);
}

TEST_F(SceneUpdateTest, FadeInRisesAndMultiplierScales) {
  HoElement *e = add();
  e->fadingIn = 1, e->fadeLength = 4, e->fadeNonBlocking = 1;
  e->alphaMultiplier = 0.5f;
  run();
  EXPECT_FLOAT_EQ(e->alpha.asNumber(), 0.125f);
  EXPECT_EQ(context.runtime.busyCounter, 0);
  run(3);
  EXPECT_EQ(e->visible, 1);
  EXPECT_FLOAT_EQ(e->alpha.asNumber(), 0.5f);
}

// A backward run from 0.5 s to 0: 50 steps at speed 1; the run's action and a pending
// after-animate go to the script when it ends; busy while it runs.
TEST_F(SceneUpdateTest, BackwardRunEndsAndHandsOverItsActions) {
  HoElement *e = add();
  e->clockStart = 50, e->clockEnd = 0, e->clock = 50, e->clockSpeed = 1, e->animating = 1;
  e->animationAction = action();
  e->afterAnimatePending = 1;
  e->afterAnimateAction = action(true);
  run(49);
  EXPECT_EQ(e->animating, 1);
  EXPECT_FLOAT_EQ(e->clock, 1);
  EXPECT_EQ(scene.script->timers.count(), 0);
  run();
  EXPECT_EQ(e->animating, 0);
  EXPECT_FLOAT_EQ(e->clock, 0);
  EXPECT_EQ(e->afterAnimatePending, 0);
  EXPECT_EQ(scene.script->timers.count(), 2);
  // Stays at its end.
  run();
  EXPECT_FLOAT_EQ(e->clock, 0);
}

// A forward run from 0 never ends: after_animate fires each time the clock passes a multiple
// of the animation length, and frame triggers fire on their frame of every loop.
TEST_F(SceneUpdateTest, EndlessRunFiresAfterAnimateAtEveryLoop) {
  HoElement *e = add();
  e->animationLength = 10;
  e->clockSpeed = 1;
  HoEvent *event = findEvent(scene.script, context.intern("ring"));
  HoFrameTrigger trigger{3, event};
  e->frameTriggers.append(&trigger);
  e->afterAnimatePending = 1;
  e->afterAnimateAction = action();
  std::vector<int32_t> rings;
  for (int32_t i = 1; i <= 25; i++) {
    run();
    if (event->pending) rings.push_back(i), event->pending = 0;
    if (i < 10) ASSERT_EQ(scene.script->timers.count(), 0) << i;
  }
  EXPECT_EQ(rings, (std::vector<int32_t>{3, 13, 23}));
  EXPECT_EQ(scene.script->timers.count(), 1);  // fired at step 10, once
  EXPECT_EQ(e->afterAnimatePending, 0);
}

// The clock stands still while the element is not active.
TEST_F(SceneUpdateTest, InactiveClockStandsStill) {
  HoElement *e = add();
  e->active.setNumber(0);
  run(5);
  EXPECT_EQ(e->clock, 0);
}

struct TrackCase {
  const char *what;
  std::vector<int32_t> times;
  std::vector<float> values;
  bool angle;
  int32_t t;
  float expect;
};

TEST(TrackValue, KeysLoopsHoldsAndAngles) {
  const TrackCase cases[] = {
      {"between keys", {0, 100}, {10, 30}, false, 25, 15},
      {"loops past the last key", {0, 100}, {0, 100}, false, 150, 50},
      {"before the first key", {20, 100}, {5, 9}, false, 10, 5},
      {"wrapped below the first key", {20, 100}, {5, 9}, false, 110, 5},
      {"only key time 0 holds", {0}, {4}, false, 500, 4},
      {"last key at 0 holds", {-10, 0}, {1, 2}, false, 50, 2},
      {"angle the short way", {0, 100}, {350, 10}, true, 50, 360},
      {"angle the short way back", {0, 100}, {10, 350}, true, 50, 360},
      {"angle less than half a turn", {0, 100}, {0, 90}, true, 50, 45},
      {"no keys", {}, {}, false, 5, 0},
  };
  for (const TrackCase &c : cases) {
    HoTrack track;
    std::vector<int32_t> times = c.times;
    std::vector<float> values = c.values;
    track.keyCount = static_cast<int32_t>(times.size());
    track.keyTimes = times.data();
    track.keyValues = values.data();
    EXPECT_FLOAT_EQ(trackValueAt(track, c.t, c.angle), c.expect) << c.what;
  }
}

TEST_F(SceneUpdateTest, TypewriterTextAdvancesByItsSpeed) {
  HoElement *typed = add();
  typed->text.charsCount.setNumber(0);
  typed->text.charsSpeed.setNumber(0.5f);
  HoElement *whole = add();
  whole->text.charsSpeed.setNumber(0.5f);
  run(4);
  EXPECT_FLOAT_EQ(typed->text.charsCount.asNumber(), 2);
  EXPECT_FLOAT_EQ(whole->text.charsCount.asNumber(), -1);
}

TEST_F(SceneUpdateTest, HoverPictureFadesWithThePointer) {
  HoImage image;
  HoElement *e = add();
  e->image = &image;
  step.hovered = e;
  run(3);
  EXPECT_NEAR(e->hoverAlpha, 0.15f, 1e-6);
  step.pointerBlocked = true;
  step.hovered = nullptr;
  run(2);
  EXPECT_NEAR(e->hoverAlpha, 0.15f, 1e-6);
  step.pointerBlocked = false;
  run(5);
  EXPECT_EQ(e->hoverAlpha, 0);
}

// Equal depths keep their order; the first update records where elements started.
TEST_F(SceneUpdateTest, DepthSortIsStable) {
  HoElement *a = add(1, 0), *b = add(2, 0), *c = add(3, 0), *d = add(4, 0);
  a->z.setNumber(5), b->z.setNumber(1), c->z.setNumber(5);
  d->z.setNumber(2), d->offsetZ.setNumber(-1);
  run();
  ASSERT_EQ(scene.elements.count(), 4);
  EXPECT_EQ(scene.elements[0], b);
  EXPECT_EQ(scene.elements[1], d);
  EXPECT_EQ(scene.elements[2], a);
  EXPECT_EQ(scene.elements[3], c);
  EXPECT_EQ(a->firstFrameX, 1);
  a->x.setNumber(9);
  run();
  EXPECT_EQ(a->firstFrameX, 1);
}

TEST_F(SceneUpdateTest, EnteringResetsPositiveClocksAndLeavingDropsActions) {
  HoElement *ahead = add(), *behind = add();
  ahead->clock = 40, behind->clock = -20;
  ahead->fadeAction = action();
  ahead->animationAction = action(true);
  resetClocksOnEnter(&scene);
  discardElementActions(context, &scene);
  EXPECT_EQ(ahead->clock, 0);
  EXPECT_EQ(behind->clock, -20);
  EXPECT_EQ(ahead->fadeAction, nullptr);
  EXPECT_EQ(ahead->animationAction, nullptr);
}

TEST_F(SceneUpdateTest, AnimateFramesChoosesTheSheetTime) {
  HoElement *e = add();
  e->clock = 37.6f;
  EXPECT_EQ(elementFrameTime(e, 500), 38);
  HoVariable *frames = findListVariable(&context, e->variables, context.intern("animate_frames"));
  frames->value->setNumber(-1);
  EXPECT_EQ(elementFrameTime(e, 500), 0);
  frames->value->setNumber(1);
  EXPECT_EQ(elementFrameTime(e, 500), 500);
}

}  // namespace
