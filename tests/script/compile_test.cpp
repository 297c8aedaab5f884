// compileScript: the resolve pass over whole trees and the declare pass with its messages.
#include <gtest/gtest.h>

#include <string>

#include "script/deref.h"
#include "script_test_support.h"

namespace {

using script_test::Fixture;

// One row of the table: a label that only appears in failure output, a script text compiled in a
// fresh fixture, and every expected report joined by newlines. An empty string means the text must
// compile silently.
struct CompileCase {
  const char *name;
  const char *text;
  const char *messages;
};

// The rows cover both passes. A task needs an on_completed block but an action does not. A local
// is accepted in a B handler, and in a b block nested inside a B block such as init's. Declaration
// messages qualify names with the script name, as in test:t. The last row shows the resolve
// message for a parameter reported before the declare message of the same command.
const CompileCase kCases[] = {
    {"statement at script level", "set #a 1", "Error: set cannot be used as root command"},
    {"statement in a task block", "action a ? {\n  print x\n}",
     "Error: print cannot be used as root command"},
    {"statements inside handlers are fine", "action a ? {\n  on_click {\n    print x\n  }\n}", ""},
    {"init and on anywhere",
     "init {\n  set %i 1\n}\non !ev {\n  set %j 2\n}\naction a ? {\n  init {\n  }\n}", ""},
    {"handler outside a task", "on_click {\n}", "Error: on_click outside of task/action block"},
    {"on_completed outside a task", "on_completed {\n}",
     "Error: on_completed outside of task/action block"},
    {"task without on_completed", "task t ? {\n  on_click {\n  }\n}",
     "Error: Task has no on_completed block: test:t"},
    {"action without on_completed", "action t ? {\n}", ""},
    {"task with on_completed", "task t ? {\n  on_completed {\n  }\n}", ""},
    {"duplicate task", "action t ? {\n}\naction t ? {\n}",
     "Error: Duplicate task declaration: test:t"},
    {"local at script level", "action t %x {\n}",
     "Error: Local variable outside special block - %x"},
    {"local inside a B handler", "action t ? {\n  on_click {\n    set %x 1\n  }\n}", ""},
    {"local inside a b block of a B block", "init {\n  if 1 = 1 {\n    set %x 1\n  }\n}", ""},
    {"formal parameters", "fun f %a b {\n}",
     "Error: Formal function parameters must start with % - b"},
    {"member outside a task", "fun .g {\n}", "Error: Invalid task of task-function"},
    {"qualified member inside a task", "action t ? {\n  fun @t.g {\n  }\n}",
     "Error: Task-function inside task should be named .function-name"},
    {"member without a name", "fun @t. {\n}", "Error: Invalid property of task-function"},
    {"invalid function name", "fun 5 {\n}", "Error: Invalid function declaration"},
    {"function named like a command", "fun print {\n}",
     "Error: Command name used as name of function - test:print"},
    {"unresolvable parameter", "on_click abc {\n}",
     "Error: Cannot resolve parameter of type *: abc\nError: on_click outside of task/action "
     "block"},
};

// Each case gets its own Fixture, so reports and declared tasks or functions from one row cannot
// leak into the next.
TEST(Compile, TableOfMessages) {
  for (const CompileCase &c : kCases) {
    Fixture f;
    f.compile(c.text);
    EXPECT_EQ(f.reports.joined(), c.messages) << c.name;
  }
}

// The expected dump shows how deep the resolve pass goes. The nested if, its else block and every
// word are resolved: 5f becomes 0.50, hello and the words '=' and 'else' become texts, #a a
// variable, and @t.x a task property.
TEST(Compile, ResolvesEveryWordOfTheTree) {
  Fixture f;
  EXPECT_EQ(
      f.compile("init {\n  if #a = 5f {\n    print hello #a\n  } else {\n    set %i @t.x\n  }\n}"),
      "init {if v:#a '=' 0.50 {print 'hello' v:#a} 'else' {set v:%i t:t.x}}");
  EXPECT_EQ(f.reports.joined(), "");
}

// Two bodies for f produce no duplicate message, unlike duplicate tasks. The function is bound to
// the later declaration, and ownerTask stays null for a function declared outside any task.
TEST(Compile, FunctionsAreBoundToTheirDeclarations) {
  Fixture f;
  f.compile("fun f %a {\n  set %a 1\n}\nfun f {\n}");
  HoFunction *function = findFunction(f.script, "f");
  EXPECT_EQ(function->declaration, f.script->root.commands[1]);  // the later body wins
  EXPECT_EQ(function->isDefinedValue.asInteger(), 1);
  EXPECT_EQ(function->ownerTask, nullptr);
  // The formal parameter became a local of the first body.
  const HoBlock *body = f.script->root.commands[0]->parameters[9].block;
  // The formal %a is declared in the body's own scope, and the set inside the body must resolve to
  // that same variable rather than to a new one.
  HoVariable *formal = body->scope->variables.find(f.context.names().find("%a"));
  ASSERT_NE(formal, nullptr);
  EXPECT_EQ(body->commands[0]->parameters[0].variable, formal);
  EXPECT_EQ(f.reports.joined(), "");
}

// inner is declared inside the action as .inner and outer is declared outside as @t.outer. Both
// must end up registered as @t.<name>, owned by t, and stored as function-valued properties of t.
// The && form puts global into the fixture's global script instead.
TEST(Compile, TaskMemberFunctions) {
  Fixture f;
  f.compile("action t ? {\n  fun .inner {\n  }\n}\nfun @t.outer {\n}\nfun &&global {\n}");
  HoTask *task = findTask(f.script, "t");
  for (const char *name : {"inner", "outer"}) {
    HoFunction *member = findFunction(f.script, (std::string("@t.") + name).c_str());
    EXPECT_EQ(member->ownerTask, task) << name;
    EXPECT_EQ(member->isDefinedValue.asInteger(), 1) << name;
    HoVariable *property = task->variables.find(f.context.names().find(name));
    ASSERT_NE(property, nullptr) << name;
    EXPECT_EQ(property->value->kind, kValueFunction);
    EXPECT_EQ(property->value->function, member);
  }
  EXPECT_EQ(findFunction(f.global, "global")->isDefinedValue.asInteger(), 1);
  EXPECT_EQ(f.reports.joined(), "");
}

// The task's element is written #none and is expected to come out null. Both the task and the
// action start disabled. Compiling replaces the name word in slot 0 of the declaration with a task
// value.
TEST(Compile, TasksAndActions) {
  Fixture f;
  f.compile(
      "task t #none {\n  on_completed {\n  }\n}\naction a ? {\n}\naction a ? {\n  fun .later {\n  "
      "}\n}");
  HoTask *task = findTask(f.script, "t");
  HoTask *action = findTask(f.script, "a");
  EXPECT_EQ(task->isTask, 1);
  EXPECT_EQ(task->state, kTaskDisabled);
  EXPECT_EQ(task->hasOnCompleted, 1);
  EXPECT_EQ(task->element, nullptr);
  EXPECT_EQ(task->declaration, f.script->root.commands[0]);
  EXPECT_EQ(f.script->root.commands[0]->parameters[0].kind, kValueTask);
  EXPECT_EQ(action->isTask, 0);
  EXPECT_EQ(action->state, kTaskDisabled);
  // The duplicate keeps the first declaration: the second block is not walked.
  EXPECT_EQ(action->declaration, f.script->root.commands[1]);
  // Because the duplicate block is skipped, @a.later is never bound to a declaration, so its
  // declaration stays null.
  EXPECT_EQ(findFunction(f.script, "@a.later")->declaration, nullptr);
  EXPECT_EQ(f.reports.joined(), "Error: Duplicate task declaration: test:a");
}

TEST(Compile, LocalsOfInitBlocksAndHandlers) {
  Fixture f;
  f.compile("init {\n  set %i 1\n}\naction a ? {\n  on_click {\n    set %i 2\n  }\n}");
  // Slot 0 of an init command holds its block, and set puts its variable in slot 0.
  const HoCommand *init = f.script->root.commands[0];
  const HoBlock *block = init->parameters[0].block;
  HoVariable *local = block->commands[0]->parameters[0].variable;
  EXPECT_EQ(local, block->scope->variables.find(f.context.names().find("%i")));
  // Slot 2 of an action is its block. Inside it, on_click keeps its optional parameter in slot 0
  // and its block in slot 1.
  const HoBlock *handler =
      f.script->root.commands[1]->parameters[2].block->commands[0]->parameters[1].block;
  EXPECT_NE(handler->commands[0]->parameters[0].variable, local);  // each B block its own
  EXPECT_EQ(f.reports.joined(), "");
}

// compileScript must put back whatever scope was current before it ran. A local of an init block
// also has to land in that block's own scope, not in the caller's.
TEST(Compile, ScopeIsRestoredAfterCompiling) {
  Fixture f;
  HoScope outer;
  f.context.currentScope = &outer;
  f.compile("init {\n  set %i 1\n}");
  EXPECT_EQ(f.context.currentScope, &outer);
  // A count of zero proves %i went into the init block's scope even though another scope was
  // current.
  EXPECT_EQ(outer.variables.count(), 0);
}

}  // namespace
