// Statement handlers and their edge rules, as a table of init blocks and what they print;
// then calls with formal parameters, hooks, and the commands handed to the host.
#include <gtest/gtest.h>

#include "core/random.h"
#include "runtime_test_support.h"
#include "script/functions.h"

namespace {

using runtime_test::fakeElement;
using runtime_test::World;

// body is wrapped in an init block, and printed is what that block prints, one line per print
// joined with newlines.
struct CommandCase {
  const char *name;
  const char *body;  // the lines of an init block
  const char *printed;
};

// Comparisons use a tolerance: 0.00005 = 0 is true and 1 < 1.00005 is false. Not-equal is <>, and
// != or a number in the operator position makes the condition false. for restores its variable
// afterwards, and for_each visits every index from 0 up to the highest one set, giving ? for gaps.
// Text counts as 0 in arithmetic, division by zero gives 0, and set_int rounds halves away from
// zero. print keeps the separator when the first position is empty: "? b" prints " b".
const CommandCase kCases[] = {
    {"tolerant equality", "if 0.00005 = 0 { print yes } else { print no }", "yes"},
    {"less than within tolerance", "if 1 < 1.00005 { print yes } else { print no }", "no"},
    {"not-equal spelled != is false", "if 2 != 3 { print yes } else { print no }", "no"},
    {"== compares with tolerance", "if 2 == 2.00001 { print yes }", "yes"},
    {"<> <= >= >", "if 1 <> 2 { print a }\nif 2 <= 2 { print b }\nif 3 >= 4 { print c }\nif 5 > 4 { print d }", "a\nb\nd"},
    {"operator not a text", "if 1 5 1 { print yes } else { print no }", "no"},
    {"texts by <> and <", "if ~ab <> ~cd { print a }\nif ~ab < ~cd { print b }\nif ~ab = ~ab { print c }", "a\nb\nc"},
    {"number against text reads the text as 0", "if ~abc = 0 { print yes }", "yes"},
    {"objects compare by identity", "if @t = @t { print same }\nif @t = @u { print same2 }\nif #none = #none2 { print empties }",
     "same\nempties"},
    {"single value is false", "if 1 { print yes } else { print no }", "no"},
    {"while counts", "set #i 0\nwhile #i < 3 {\n  print #i\n  add #i 1\n}", "0\n1\n2"},
    {"for up keeps the variable", "set %i 7\nfor %i 1 3 1 { print %i }\nprint after %i", "1\n2\n3\nafter 7"},
    {"for down", "for %i 3 1 -1 { print %i }", "3\n2\n1"},
    {"for with step 0 or a wrong direction", "for %i 1 3 0 { print x }\nfor %i 3 1 1 { print y }", ""},
    {"for defaults: start 1, end 0", "for %i ? 2 { print %i }\nfor %i 1 ? { print never }", "1\n2"},
    {"for_each over a list", "set #l_01 ~a\nset #l_03 ~c\nfor_each %e #l { print %e }", "?\na\n?\nc"},
    {"add sub mul on non-numbers", "set #t ~x\nadd #t 2\nprint #t\nmul #t ~y\nprint #t\nsub #u 1.5\nprint #u", "2\n0\n-1.50"},
    {"div by zero and by a text", "set #a 5\ndiv #a 2\nprint #a\ndiv #a 0\nprint #a\nset #b ~q\ndiv #b ~z\nprint #b",
     "2.50\n0\n0"},
    {"sqrt floor set_int", "sqrt #a 16\nfloor #b -1.5\nfloor #c\nset_int #d 2.5\nset_int #e -2.5\nset_int #f ~x\nprint #a #b #c #d #e #f",
     "4 -2 1 3 -3 0"},
    {"sin cos atan", "sin #s 90\ncos #c 180\ncos #d\natan #a 1 1\natan #b 1\nsin #h 99999999999999\nprint #s #c #a #b", "1 -1 45 45"},
    {"cos without a value is the cosine of 1 degree", "cos #d\ncos #one 0\nif #d < #one { print below }\nif #d > 0.999 { print near }",
     "below\nnear"},
    {"set copies and empties", "set #a 3\nset #b #a\nset #c @t.nothing\nprint #b #c", "3 ?"},
    {"set of a property that is not there empties", "set #c 1\nset #c $none.foo\nprint #c", "?"},
    {"set_text joins printed forms", "set #n 2.5\nset_text #t a #n ~b 3\nprint #t", "a2.50b3"},
    {"print skips empty positions", "print a ? c\nprint ? b", "a c\n b"},
    {"print of objects", "print @t &f !e c'nowhere", "@test:t &test:f !test:e ?"},
    {"list index forms alias", "set #g_25 7\nprint #g[2,5] #g[25]", "7 7"},
    {"get_local_text of a missing key", "get_local_text #t missing\nprint a #t b", "a  b"},
    {"do runs at once with fresh locals", "set %x 1\ndo { print %x\n set %x 2 }\nprint %x", "?\n1"},
};

TEST(Commands, TableOfEdgeRules) {
  for (const CommandCase &c : kCases) {
    // Each case gets a fresh World, so no variable or printed line carries over from an earlier
    // case.
    World w;
    w.load(std::string("init {\n") + c.body + "\n}\n");
    EXPECT_EQ(w.take(), c.printed) << c.name;
  }
}

TEST(Commands, SetRandomStaysWithinBoundsAndIsRepeatable) {
  std::string first;
  for (int run = 0; run < 2; run++) {
    // The same seed before each run must give the same 200 draws, so the two outputs, including
    // the sum, match. Any l, h or f in the output means a low, high or five line fired, which
    // would be a draw out of bounds.
    seedRandom(11);
    World w;
    w.load("init {\n  for %i 1 200 1 {\n    set_random #r 1 3\n    set_random #five 5 5\n"
           "    if #r < 1 { print low }\n    if #r > 3 { print high }\n    if #five <> 5 { print five }\n"
           "    add #sum #r\n  }\n  print #sum\n}\n");
    std::string lines = w.take();
    EXPECT_EQ(lines.find_first_of("lhf"), std::string::npos) << lines;
    if (run == 0) first = lines;
    EXPECT_EQ(lines, first);
  }
}

TEST(Commands, RecursiveCallRestoresFormalsAndEmptiesOtherLocals) {
  World w;
  w.load(
      "fun count %n {\n"
      "  print in %other\n"
      "  set %other %n\n"
      "  if %n > 0 {\n"
      "    set %m %n\n"
      "    sub %m 1\n"
      "    call &count %m\n"
      "  }\n"
      "  print %n\n"
      "}\n"
      "init { call &count 2 }\n");
  // Trace: every call empties %other, so all three depths print "in ?". The formal %n is restored
  // as each call returns, so the values print innermost first: 0, 1, 2.
  EXPECT_EQ(w.take(), "in ?\nin ?\nin ?\n0\n1\n2");
}

TEST(Commands, CallsWithMissingArgumentsAndNonFunctions) {
  World w;
  // The missing second argument leaves %b empty. Calling an undeclared function or a variable that
  // is not a function prints nothing.
  w.load("fun f %a %b {\n  print %a %b\n}\ninit {\n  call &f 1\n  call &undeclared 1\n  call #notfunction\n}\n");
  EXPECT_EQ(w.take(), "1 ?");
}

TEST(Commands, MemberFunctionRunsWithItsTaskCurrent) {
  World w;
  // Inside a member function, #@ is the task that owns it.
  w.load("action t ? {\n  fun .who {\n    print #@\n  }\n}\ninit { call @t.who }\n");
  EXPECT_EQ(w.take(), "@test:t");
}

TEST(Commands, HooksAndCallsWithOneValue) {
  World w;
  // The second argument to load holds the hooks. An unknown hook does nothing, and a null value
  // leaves the formal %key empty.
  w.load("", "fun on_startup {\n  print started\n}\nfun shown %key {\n  print shown %key\n}\n");
  callHook(&w.context, "on_startup");
  callHook(&w.context, "on_unknown");
  HoValue value;
  value.setNumber(4.0f);
  callFunctionWith(&w.context, findHook(&w.context, "shown"), &value);
  callFunctionWith(&w.context, findHook(&w.context, "shown"), nullptr);
  EXPECT_EQ(w.take(), "started\nshown 4\nshown ?");
}

TEST(Commands, NativesRunWithTheirScriptAndCommand) {
  World w;
  // A lambda that converts to a native function pointer cannot capture, so the result goes into a
  // static.
  static std::string seen;
  bindNative(w.global, "native", [](HoScript *script, HoCommand *command) {
    seen = std::string(script->sceneName) + " " + (command ? command->spec->name : "none");
  });
  w.load("init { call &&native 1 2 }\n");
  // The native runs with the global script, named game, and with the call command that invoked it.
  EXPECT_EQ(seen, "game call");
}

TEST(Commands, MessagesCallMsgShowOnlyWithAPositiveTime) {
  World w;
  w.load("init {\n  msg hello 0 ~x\n  msg_top bye 2 ~y\n  msg later\n}\n", "fun msg_show %extra {\n  print show %extra\n}\n");
  EXPECT_EQ(w.take(), "show y\nshow ?");
  // The host receives the time scaled by 100 (2 becomes 200). msg_show runs only when the time is
  // positive: 0 skips it, and a missing time becomes 600, so msg_show runs with an empty %extra.
  EXPECT_EQ(w.host.joined(), "msg hello 0\nmsg_top bye 200\nmsg later 600");
}

TEST(Commands, ElementCommandsNeedAnElementButAnimationsStillRunTheirBlock) {
  World w;
  w.element("door", 1);
  w.load(
      "init {\n"
      "  hide $nothing\n  hide $door\n  move $door 3 ~x\n  blend $door\n"
      "  animate $nothing 1 { print no_element }\n"
      "  animate $door 0.5 { print not_taken }\n"
      "  animate_fx $door 1 2 3\n"
      "  fadeout $door 0.25 { print faded }\n"
      "  event !ev $door 12t\n  event !ev $door\n"
      "}\n");
  // Both animate blocks print, even with no element. hide $nothing sends nothing to the host, and
  // the rest show the defaults: move with a text y sends 0, blend with no value sends 1, and an
  // event time without a number becomes -1.
  EXPECT_EQ(w.take(), "no_element\nnot_taken\nfaded");
  EXPECT_EQ(w.host.joined(),
            "hide\nmove 3.000000 0.000000\nblend 1.000000\nanimate -50 -50 1.000000\nanimate -100 -200 3.000000 fx\n"
            "fadeout 25\nevent ev 12\nevent ev -1");
  // Only the blocking animate and the fadeout add to the busy count; animate_fx does not.
  EXPECT_EQ(w.context.runtime.busyCounter, 2);  // the blocking animation and the fade
}

TEST(Commands, ActionsKeptByTheHostHoldTheirTask) {
  World w;
  w.element("door", 1);
  w.host.takeActions = true;
  w.load("task t ? {\n  init {\n    fadein $door 1 { print faded }\n    complete\n  }\n  on_completed { print done }\n}\n");
  w.steps(3);
  EXPECT_EQ(w.take(), "");
  ASSERT_EQ(w.host.actions.size(), 1u);
  // Once the host keeps the fade's action, the fade block and the task's completion wait. Running
  // the action prints faded, and on_completed runs on the next step.
  runDeferred(&w.context, w.host.actions[0]);  // what the fade's end does
  w.step();
  EXPECT_EQ(w.take(), "faded\ndone");
}

TEST(Commands, GameAndGroupCommands) {
  World w;
  w.element("door", 1);
  w.load(
      "init {\n"
      "  group_add $door $$g\n  group_add $door $$g\n  for_each %e $$g { print member }\n"
      "  group_remove $door $$g\n  for_each %e $$g { print never }\n"
      "  music ? 0.5 1\n  use ? 3\n  use\n  restart c'nowhere\n  quit\n"
      "}\n");
  EXPECT_EQ(w.take(), "member");
  // Adding door to $$g twice leaves one member. A restart to an unknown scene sends an empty name,
  // and use without a count sends 1 with default.
  EXPECT_EQ(w.host.joined(), "music 0.500000 seek\nuse 3\nuse 1 default\nrestart ''\nquit");
  EXPECT_EQ(w.context.runtime.otherBusy, 1);
}

}  // namespace
