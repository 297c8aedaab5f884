// The task state machine, handler gating by task state and by the busy flag, the invalid
// state report, sub-tasks, deferred blocks with their saved locals, and the scan modes.
#include <gtest/gtest.h>

#include "runtime_test_support.h"
#include "script/task_runtime.h"

namespace {

using runtime_test::fakeElement;
using runtime_test::World;

const char *const kDoorTask =
    "task door $door {\n"
    "  init { enable }\n"
    "  on_click {\n"
    "    print clicked\n"
    "  }\n"
    "  on_completed { print completed @door.is_completed }\n"
    "}\n"
    "action knob $knob {\n"
    "  init { enable }\n"
    "  on_click { print knob }\n"
    "}\n";

TEST(TaskRuntime, HandlerLeftRunningCompletesATaskAndRearmsAnAction) {
  World w;
  w.element("door", 1);
  w.element("knob", 2);
  w.load(kDoorTask);
  EXPECT_EQ(w.task("door")->state, kTaskEnabled);
  w.step();
  EXPECT_EQ(w.take(), "");  // nothing clicked

  w.context.runtime.pointer.clicked = fakeElement(1);
  w.step();  // on_completed comes after on_click in the block: it runs in the same walk
  EXPECT_EQ(w.take(), "clicked\nError: State of task door in script test is invalid!\ncompleted 1");
  EXPECT_EQ(w.task("door")->state, kTaskFinished);
  w.context.runtime.pointer.clicked = nullptr;

  w.context.runtime.pointer.clicked = fakeElement(2);
  w.steps(2);
  EXPECT_EQ(w.take(), "knob\nknob");
  EXPECT_EQ(w.task("knob")->state, kTaskEnabled);
}

TEST(TaskRuntime, HandlersReactOnlyInStateTwo) {
  World w;
  w.element("door", 1);
  w.load("action a $door {\n  on_click { print a\n disable }\n}\n");
  w.context.runtime.pointer.clicked = fakeElement(1);
  w.step();
  EXPECT_EQ(w.take(), "");  // declared: state 1
  w.task("a")->state = kTaskEnabled;
  w.steps(2);
  EXPECT_EQ(w.take(), "a");  // the block disabled it again
  EXPECT_EQ(w.task("a")->state, kTaskDisabled);
}

TEST(TaskRuntime, CompletedTaskWithoutOnCompletedFinishesInTheWalk) {
  World w;
  w.load("action a ? {\n  init { complete }\n}\n");
  EXPECT_EQ(w.task("a")->state, kTaskCompleting);
  w.step();
  EXPECT_EQ(w.task("a")->state, kTaskFinished);
}

// While an after block is pending, handlers of kind 6 and statements at script level wait;
// on handlers and on_completed do not.
TEST(TaskRuntime, BusyWorldIgnoresClicksButRunsOnAndOnCompleted) {
  World w;
  w.element("door", 1);
  w.element("knob", 2);
  w.load(
      "task door $door {\n"
      "  init { enable }\n"
      "  on_click { print click\n after 0.1 { print later }\n complete }\n"
      "  on_completed { print completed }\n"
      "}\n"
      "action other $knob {\n  init { enable }\n  on_click { print other }\n}\n"
      "on !!always { add #steps 1 }\n");
  w.context.runtime.pointer.clicked = fakeElement(1);
  w.step();
  EXPECT_EQ(w.take(), "click");
  w.context.runtime.pointer.clicked = fakeElement(2);
  w.steps(9);
  EXPECT_EQ(w.take(), "");  // busy: the timer counts every step until it runs
  EXPECT_EQ(w.variable("#steps")->asNumber(), 10.0f);
  w.step();  // step 11: the timer runs; the task has nothing pending any more
  EXPECT_EQ(w.take(), "later\ncompleted");
  w.step();  // the timer that ran no longer counted: the world is free again
  EXPECT_EQ(w.context.runtime.busy, false);
  EXPECT_EQ(w.take(), "other");
}

TEST(TaskRuntime, AfterFxDoesNotHoldTheTaskNorMakeTheWorldBusy) {
  World w;
  w.load(
      "task t ? {\n  init { after_fx 0.05 { print fx } \n complete }\n  on_completed { print completed }\n}\n"
      "on !!idle { add #idle 1 }\n");
  w.step();
  EXPECT_EQ(w.take(), "completed");
  w.steps(4);
  EXPECT_EQ(w.take(), "fx");
  EXPECT_EQ(w.variable("#idle")->asNumber(), 5.0f);  // never busy
}

TEST(TaskRuntime, GlobalEventsFollowTheBusyCounterOfThePreviousStep) {
  World w;
  w.load("", "on waiting { print waiting }\non idle { print idle }\ninit { after 0.02 { print due } }\n");
  w.steps(4);
  EXPECT_EQ(w.take(), "waiting\ndue\nwaiting\nidle\nidle");
}

TEST(TaskRuntime, CompletingTaskWaitsForItsAfterBlock) {
  World w;
  w.load("task t ? {\n  init { after 2 { print ran }\n complete }\n  on_completed { print completed }\n}\n");
  w.steps(199);
  EXPECT_EQ(w.take(), "");
  EXPECT_EQ(w.task("t")->state, kTaskCompleting);
  w.step();
  EXPECT_EQ(w.take(), "ran\ncompleted");
}

TEST(TaskRuntime, SubTasksShareTheBlockAndAreAddressedByElement) {
  World w;
  w.element("door_01", 1);
  w.element("door_02", 2);
  w.load(
      "action doors $door {\n"
      "  on_click {\n    if #$ = $door_02 { print second }\n    disable\n  }\n"
      "}\n"
      "init { enable @doors $door_02 }\n");
  HoTask *doors = w.task("doors");
  ASSERT_EQ(doors->subTasks.count(), 2);
  EXPECT_EQ(doors->subTasks[0]->state, kTaskDisabled);
  EXPECT_EQ(doors->subTasks[1]->state, kTaskEnabled);
  w.context.runtime.pointer.clicked = fakeElement(1);
  w.step();
  w.context.runtime.pointer.clicked = fakeElement(2);
  w.step();
  EXPECT_EQ(w.take(), "second");
  EXPECT_EQ(doors->subTasks[1]->state, kTaskDisabled);
}

TEST(TaskRuntime, DeferredBlocksSeeTheLocalsOfTheirMoment) {
  World w;
  w.load(
      "init {\n"
      "  set %x 1\n"
      "  after 0 { print after %x }\n"
      "  set %x 2\n"
      "  after_fx 0 { print fx %x }\n"
      "  set %x 3\n"
      "  print now %x\n"
      "}\n");
  EXPECT_EQ(w.take(), "now 3");
  w.step();
  // The timer collected last runs first: the timers were walked from the end.
  EXPECT_EQ(w.take(), "after 1\nfx 2");
}

TEST(TaskRuntime, HandlersOfScansDoNotRunTheirBlocks) {
  World w;
  w.element("door", 1);
  w.load("task door $door {\n  init { enable }\n  on_click { print click\n enable }\n  on_completed { }\n}\n");
  w.context.runtime.pointer.clicked = fakeElement(1);
  w.context.runtime.scan = HoScanMode::kInteraction;
  walkDeclarations(w.script, &w.script->root);
  w.context.runtime.scan = HoScanMode::kHint;
  walkDeclarations(w.script, &w.script->root);
  EXPECT_EQ(w.take(), "");
  EXPECT_EQ(w.context.runtime.showHint->asNumber(), 1.0f);
}

TEST(TaskRuntime, RunawayRecursionIsReportedNotFatal) {
  World w;
  w.load("fun f {\n  call &f\n}\ninit { call &f\n print survived }\n");
  std::string lines = w.take();
  EXPECT_NE(lines.find("Error: Blocks nested too deeply - call"), std::string::npos) << lines;
  EXPECT_NE(lines.find("survived"), std::string::npos);
}

}  // namespace
