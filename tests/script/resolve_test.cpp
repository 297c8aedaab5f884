// resolveParameter: every written form for the signature letters, and its messages.
#include "script/resolve.h"

#include <gtest/gtest.h>

#include <string>

#include "core/configuration.h"
#include "script/deref.h"
#include "script_test_support.h"

namespace {

using script_test::dumpValue;
using script_test::Fixture;

// One resolve row: the signature letter, the written form, the expected dumpValue of the slot, and
// the expected reports.
struct ResolveCase {
  char letter;
  const char *text;
  const char *value;
  const char *messages;
};

// Numbers win whatever the letter. 5f gives 0.50, 25t gives 0.25, 3- gives -3, and 1.2.5 and 2xy0
// give 1.25 and 20 because later dots and letters are skipped. A leading ~ forces a text, but ~5
// is still a number. ? and the empty word give an empty value. The f row for set still yields a
// function value alongside its error. A number before :: stays a number.
const ResolveCase kCases[] = {
    // Numbers, whatever the letter.
    {'x', "5", "5", ""},
    {'*', "5f", "0.50", ""},
    {'*', "25t", "0.25", ""},
    {'*', "1.5", "1.50", ""},
    {'*', "-0.25", "-0.25", ""},
    {'e', "3-", "-3", ""},
    {'*', "12t", "0.12", ""},
    {'*', "1.2.5", "1.25", ""},
    {'*', "2xy0", "20", ""},
    // Texts and the empty forms.
    {'x', "abc", "'abc'", ""},
    {'*', "~abc", "'abc'", ""},
    {'*', "~5", "5", ""},
    {'*', "", "_", ""},
    {'*', "?", "_", ""},
    {'v', "?anything", "_", ""},
    // Prefixes and typed quotes.
    {'*', "#a", "v:#a", ""},
    {'e', "$door", "v:$door", ""},
    {'*', "!ev", "a:ev", ""},
    {'*', "&fn", "f:fn", ""},
    {'*', "@tk", "t:tk", ""},
    {'*', "a'ev", "a:ev", ""},
    {'*', "t'tk", "t:tk", ""},
    {'*', "x'hello", "'hello'", ""},
    {'*', "$$grp", "kind4:none", ""},
    {'*', "c'office", "kind5:none", ""},
    {'*', "^key", "kind6:none", ""},
    {'*', "s'door", "kind7:none", ""},
    {'m', "theme", "kind7:none", ""},
    {'e', "door", "kind3:none", ""},
    // Letters that cannot take a plain word.
    {'*', "abc", "_", "Error: Cannot resolve parameter of type *: abc"},
    {'b', "abc", "_", "Error: Cannot resolve parameter of type b: abc"},
    {'*', "q'abc", "_", "Error: Cannot resolve parameter of type q: abc"},
    {'v', "abc", "_", "Error: Variable reference must start with % or $ or # - abc"},
    {'v', "%i", "_", "Error: Local variable outside special block - %i"},
    {'f', "set", "f:set", "Error: Command name used as name of function - test:set"},
    {'f', "&&quit", "f:quit", "Error: Command name used as name of function - game:quit"},
    // Structure: properties, indexing, scene-object references.
    {'x', "a.b", "'a'.b", ""},
    {'v', "$door.x", "v:$door.x", ""},
    {'f', ".fn", "_.fn", ""},
    {'f', "@tk.fn", "t:tk.fn", ""},
    {'*', "#a.b.c", "v:#a.b.c", ""},
    {'v', "#grid[1,2]", "v:#grid[1,2]", ""},
    {'v', "#list[#i]", "v:#list[v:#i]", ""},
    {'v', "#list[]", "v:#list[_]", ""},
    {'v', "#a[1].x", "v:#a[1].x", ""},
    {'v', "#a[j]", "v:#a[_]", "Error: Variable reference must start with % or $ or # - j"},
    {'v', "#a]", "v:#a]", "Error: Invalid indexing - missing ["},
    {'e', "::door", "kind5:none::3:'door'", ""},
    {'e', "::!ev", "kind5:none::10:'ev'", ""},
    {'*', "::#v", "kind5:none::12:'#v'", ""},
    {'*', "::$v", "kind5:none::12:'$v'", ""},
    {'*', "::$$grp", "kind5:none::4:'grp'", ""},
    {'*', "::&fn", "kind5:none::8:'fn'", ""},
    {'*', "::@tk", "kind5:none::9:'tk'", ""},
    {'t', "office::tk", "kind5:none::9:'tk'", ""},
    {'*', "::#%n", "kind5:none::12:_", "Error: Local variable outside special block - %n"},
    {'x', "::foo", "'::foo'", "Error: Invalid scene object type"},
    {'*', "1.5::x", "1.50", ""},
};

// A fresh Fixture and a default HoValue per row, so _ in the table is exactly what an untouched
// slot dumps as.
TEST(Resolve, TableOfCases) {
  for (const ResolveCase &c : kCases) {
    Fixture f;
    HoValue slot;
    resolveParameter(f.script, c.letter, c.text, &slot);
    EXPECT_EQ(dumpValue(slot), c.value) << c.letter << " " << c.text;
    EXPECT_EQ(f.reports.joined(), c.messages) << c.letter << " " << c.text;
  }
}

// With a current scope, %i resolves into that scope for both the v and * letters, and it never
// reaches the script's variables. A local inside a scene-object reference resolves there too.
TEST(Resolve, LocalNamesUseTheCurrentScope) {
  Fixture f;
  HoScope scope;
  f.context.currentScope = &scope;
  HoValue slot, again, scene;
  resolveParameter(f.script, 'v', "%i", &slot);
  resolveParameter(f.script, '*', "%i", &again);
  resolveParameter(f.script, '*', "::$%name", &scene);
  // scope is declared after f and so is destroyed first. The context must not keep pointing at it.
  f.context.currentScope = nullptr;
  ASSERT_EQ(slot.kind, kValueVariable);
  EXPECT_EQ(slot.variable, again.variable);
  EXPECT_EQ(scope.variables.find(f.context.names().find("%i")), slot.variable);
  EXPECT_EQ(f.script->variables.find(f.context.names().find("%i")), nullptr);
  EXPECT_EQ(dumpValue(scene), "kind5:none::3:v:%name");
  EXPECT_EQ(f.reports.joined(), "");
}

// The doubled prefixes ##, #$, #@ and #^ live in the global script, so two scripts resolving the
// same name get one variable. A plain #flag gives each script its own variable and is never added
// to the global script.
TEST(Resolve, GlobalPrefixesShareOneVariable) {
  Fixture f;
  HoScript *other = createScript(&f.context, nullptr, "other");
  for (const char *name : {"##flag", "#$cur", "#@task", "#^item"}) {
    HoValue here, there;
    resolveParameter(f.script, 'v', name, &here);
    resolveParameter(other, 'v', name, &there);
    ASSERT_EQ(here.kind, kValueVariable) << name;
    EXPECT_EQ(here.variable, there.variable) << name;
    EXPECT_NE(f.global->variables.find(f.context.names().find(name)), nullptr) << name;
  }
  HoValue here, there;
  resolveParameter(f.script, 'v', "#flag", &here);
  resolveParameter(other, 'v', "#flag", &there);
  EXPECT_NE(here.variable, there.variable);
  EXPECT_EQ(f.global->variables.find(f.context.names().find("#flag")), nullptr);
}

// !! and && bind events and functions to the global script. A single ! or & binds them to the
// script being resolved.
TEST(Resolve, GlobalEventsAndFunctions) {
  Fixture f;
  HoValue event, function;
  resolveParameter(f.script, 'a', "!!ready", &event);
  resolveParameter(f.script, '*', "&&hook", &function);
  EXPECT_EQ(event.event->script, f.global);
  EXPECT_EQ(function.function->script, f.global);
  resolveParameter(f.script, '*', "!ready", &event);
  EXPECT_EQ(event.event->script, f.script);
  resolveParameter(f.script, '*', "&hook", &function);
  EXPECT_EQ(function.function->script, f.script);
}

TEST(Resolve, ConfigurationConstantsAreFixedAtCompileTime) {
  Fixture f;
  HoConfiguration config(&f.context.names());
  const std::string longText(40, 'L');
  config.loadFromText(("speed=-2.5\nname=hello\nempty=\nlong=" + longText).c_str());
  f.context.gameConfig = &config;
  struct Case {
    const char *text;
    std::string value;
  } cases[] = {{"#!speed", "-2.50"},
               {"#?name", "'hello'"},
               {"#!empty", "_"},
               {"#!missing", "_"},
               {"#?long", "'" + longText + "'"}};
  for (const Case &c : cases) {
    HoValue slot;
    resolveParameter(f.script, 'v', c.text, &slot);
    EXPECT_EQ(dumpValue(slot), c.value) << c.text;
  }
  EXPECT_EQ(f.reports.joined(), "");
}

}  // namespace
