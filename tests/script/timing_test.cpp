// Timing in steps: after and its delays, signal with and without delay, abort, wait, the
// order within a step, and flushing a script's timers.
#include <gtest/gtest.h>

#include "runtime_test_support.h"
#include "script/step_phases.h"

namespace {

using runtime_test::World;

// The step (counted from 1) in which each line was printed.
std::string stepsOfLines(World &w, int steps) {
  // Clearing the reports after each step keeps a line from being counted again; the result reads
  // like "1:zero 2:two_steps ".
  std::string out;
  for (int i = 1; i <= steps; i++) {
    w.step();
    for (const std::string &line : w.reports.lines) out += std::to_string(i) + ":" + line + " ";
    w.reports.lines.clear();
  }
  return out;
}

TEST(Timing, AfterDelaysInSteps) {
  World w;
  // As the expected string shows, delays of 0 and below run in the first step, 0.5 in step 50 and
  // 1 in step 100, while 2t counts two steps.
  w.load("init {\n  after 1 { print one }\n  after 0 { print zero }\n  after 0.5 { print half }\n"
         "  after -3 { print negative }\n  after 2t { print two_steps }\n}\n");
  EXPECT_EQ(stepsOfLines(w, 101), "1:zero 1:negative 2:two_steps 50:half 100:one ");
}

TEST(Timing, SignalWithDelayAndAbort) {
  World w;
  // The delayed !other never prints because the !now handler, run in step 1, aborts it.
  w.load(
      "on !ev { print fired }\n"
      "on !other { print other }\n"
      "init {\n  signal !ev 0.5\n  signal !other 0.5\n  signal !now\n}\n"
      "on !now { abort !other\n print now }\n");
  EXPECT_EQ(stepsOfLines(w, 60), "1:now 50:fired ");
}

TEST(Timing, WaitOnAnEventSignalledLaterInTheSameWalkRunsInTheNextStep) {
  World w;
  w.load(
      "action a ? {\n  init { wait !ev { print released } }\n}\n"
      "on !go { print go\n signal !ev }\n"
      "init { signal !go }\n");
  // The !ev signalled during the walk of step 1 releases the wait only in step 2.
  EXPECT_EQ(stepsOfLines(w, 3), "1:go 2:released ");
}

TEST(Timing, SignalFromATimerFiresInTheSameStep) {
  World w;
  w.load("on !ev { print fired }\ninit { after 0.03 { print timer\n signal !ev } }\n");
  // A delay of 0.03 is three steps; the signal sent from the timer reaches its on block in that
  // same step.
  EXPECT_EQ(stepsOfLines(w, 4), "3:timer 3:fired ");
}

TEST(Timing, InactiveEventsDoNotRunTheirOnBlocks) {
  World w;
  w.load("on !ev { print fired }\ninit { set !ev.active 0\n signal !ev }\n");
  EXPECT_EQ(stepsOfLines(w, 2), "");
}

TEST(Timing, FlushRunsTimersLeastTimeFirstIncludingTheOnesTheyStart) {
  World w;
  w.load("init {\n  after 3 { print three }\n  after 1 { print one\n after 5 { print started } }\n"
         "  after 2 { print two }\n}\n");
  // Flushing runs every pending timer at once in order of remaining time, including the one
  // started by the after 1 block, and leaves the list empty.
  flushTimers(w.script);
  EXPECT_EQ(w.take(), "one\ntwo\nthree\nstarted");
  EXPECT_EQ(w.script->timers.count(), 0);
}

}  // namespace
