// The parser: words and tokens, statements and blocks, includes, and every parse message.
#include "script/parser.h"

#include <gtest/gtest.h>

#include <string>

#include "script_test_support.h"

namespace {

using script_test::Fixture;

// One parser row: a label, a text, the expected dump, and the expected reports. In the dump,
// commands are joined by "; ", blocks are shown in braces, and unfilled slots as _.
struct ParseCase {
  const char *name;
  std::string text;
  const char *tree;
  const char *messages;
};

// Notes on the rows. A block fills the next b slot, skipping unfilled parameter slots: if #a {}
// dumps as if #a _ _ {}. The escapes \001 and \303\251 separate words while \177 stays inside one.
// An unknown command drops its whole line and block. Each unclosed block gets its own Expected }
// at the last line. After an unmatched } the rest of the text is dropped, and Parsing stopped!
// names the next line only when something follows it.
const ParseCase kCases[] = {
    {"statement", "set #a 5", "set #a 5", ""},
    {"no parameters", "quit", "quit", ""},
    {"question mark line", "?\n? foo bar", "", ""},
    {"comment ends the command", "set #a 1 ;x y", "set #a 1", ""},
    {"semicolon inside a word", "set #a;b 1", "set #a;b 1", ""},
    {"comment line", "; set #a 1\n  ;\nquit", "quit", ""},
    {"X words are texts", "fun f %a %b {\n}", "fun f '%a' '%b' _ _ _ _ _ _ {}", ""},
    {"if with else over lines", "if #a = 1 {\n  print yes\n} else {\n  print no\n}",
     "if #a = 1 {print yes} else {print no}", ""},
    {"braces inside words", "if #a = 1 {print yes}else{print no}",
     "if #a = 1 {print yes} else {print no}", ""},
    {"block skips to the next b", "if #a {\n}", "if #a _ _ {}", ""},
    {"one-line block", "do {print a}\nquit", "do {print a}; quit", ""},
    {"closing brace after a command", "do {\nprint a }\nquit", "do {print a}; quit", ""},
    {"separators", "print\ta\001b\303\251c\177d", "print a b c\177d", ""},
    {"CR LF and CR lines", "print a\r\nprint b\rprint c", "print a; print b; print c", ""},
    {"case-sensitive names", "Quit\nquit", "quit", "Error in script test, line 1: Unknown command"},
    {"unknown command drops its line", "frob 1 2 3\nquit", "quit",
     "Error in script test, line 1: Unknown command"},
    {"unknown command drops its block", "frob {\nquit\n}\nquit", "quit",
     "Error in script test, line 1: Unknown command"},
    {"block not expected", "quit {\nprint a\n}\nsurvey", "quit; survey",
     "Error in script test, line 3: Block is not expected here"},
    {"too many parameters", "set #a 1 2 3", "set #a 1",
     "Error in script test, line 1: Too many parameters\nError in script test, line 1: Too many "
     "parameters"},
    {"words after a last block", "do {print a} print b", "do {print a}",
     "Error in script test, line 1: Too many parameters\nError in script test, line 1: Too many "
     "parameters"},
    {"unclosed blocks", "do {\n  do {\n    quit", "do {do {quit}}",
     "Error in script test, line 3: Expected }\nError in script test, line 3: Expected }"},
    {"unmatched brace stops parsing", "quit\n}\nsurvey\nsave_soundtrack", "quit",
     "Error in script test, line 2: Found } without matching {\n"
     "Error in script test, line 3: Parsing stopped!"},
    {"unmatched brace at the end", "quit\n}\n\n", "quit",
     "Error in script test, line 2: Found } without matching {"},
    {"unmatched brace after a command", "quit }\nsurvey", "quit",
     "Error in script test, line 1: Found } without matching {\n"
     "Error in script test, line 2: Parsing stopped!"},
    {"brace as command name", "{\nquit", "quit", "Error in script test, line 1: Unknown command"},
};

// Besides the tree and messages, scriptErrorSeen must be set exactly when a row expects messages.
// c.messages[0] != 0 tests for a non-empty string.
TEST(Parser, TableOfCases) {
  for (const ParseCase &c : kCases) {
    Fixture f;
    EXPECT_EQ(f.parse(c.text), c.tree) << c.name;
    EXPECT_EQ(f.reports.joined(), c.messages) << c.name;
    EXPECT_EQ(f.context.scriptErrorSeen(), c.messages[0] != 0) << c.name;
  }
}

// Only the first 1023 of the 3000 bytes are kept. The rest of the word, including its {, is
// discarded, so no block opens and x becomes the second parameter.
TEST(Parser, LongWordsAreCutTo1023Bytes) {
  Fixture f;
  std::string word(3000, 'w');
  f.parse("print " + word + "{ x");  // the brace lies beyond the kept part
  ASSERT_EQ(f.script->root.commands.count(), 1);
  const HoValue &kept = f.script->root.commands[0]->parameters[0];
  EXPECT_EQ(std::string(kept.text), std::string(1023, 'w'));
  EXPECT_EQ(std::string(f.script->root.commands[0]->parameters[1].text), "x");
  EXPECT_EQ(f.reports.joined(), "");
}

// Equal words share one interned pointer, the same one the context's names table returns. Later
// passes can therefore compare names by pointer.
TEST(Parser, WordsAreInterned) {
  Fixture f;
  f.parse("set #a #a");
  const HoCommand *command = f.script->root.commands[0];
  EXPECT_EQ(command->parameters[0].kind, kValueWord);
  EXPECT_EQ(command->parameters[0].text, command->parameters[1].text);
  EXPECT_EQ(command->parameters[0].text, f.context.names().find("#a"));
}

// The if and else blocks in slots 3 and 5 are b blocks and get no scope. The init block is a B
// block and gets one; this is where locals are declared during compiling.
TEST(Parser, BlockPositionsGetScopesOnlyForB) {
  Fixture f;
  f.parse("if #a = 1 {\n} else {\n}\ninit {\n}");
  const HoCommand *branch = f.script->root.commands[0];
  EXPECT_EQ(branch->parameters[3].block->scope, nullptr);
  EXPECT_EQ(branch->parameters[5].block->scope, nullptr);
  EXPECT_NE(f.script->root.commands[1]->parameters[0].block->scope, nullptr);
}

TEST(Parser, IncludeLandsWhereItStood) {
  Fixture f;
  f.files.files["data/scripts/lib.script"] = "print in_lib\nfrob";
  EXPECT_EQ(
      f.parse("quit\ninclude lib\ndo {\n  include lib\n  include lib\n}\ninclude missing\nsurvey"),
      "quit; print in_lib; do {print in_lib; print in_lib}; survey");
  // Errors inside an included file name that file and its own lines.
  EXPECT_EQ(f.reports.lines.size(), 3u);
  EXPECT_EQ(f.reports.lines[0], "Error in script lib, line 2: Unknown command");
}

// The unmatched brace stops parsing only the included text. The outer text carries on with print
// c, and the enclosing do block stays balanced.
TEST(Parser, IncludedFileIsParsedAsAWholeText) {
  Fixture f;
  f.files.files["data/scripts/lib.script"] = "print a\n}\nprint b";
  EXPECT_EQ(f.parse("do {\ninclude lib\nprint c\n}"), "do {print a; print c}");
  EXPECT_EQ(f.reports.joined(),
            "Error in script lib, line 2: Found } without matching {\n"
            "Error in script lib, line 3: Parsing stopped!");
}

// Each nesting level adds one print x before including again. The root therefore ends with exactly
// kMaxIncludeDepth commands, and the refused include reports its own file and line.
TEST(Parser, SelfIncludeStopsAtTheNestingLimit) {
  Fixture f;
  f.files.files["data/scripts/loop.script"] = "print x\ninclude loop";
  f.parse("include loop");
  EXPECT_EQ(f.script->root.commands.count(), kMaxIncludeDepth);
  EXPECT_EQ(f.reports.joined(), "Error in script loop, line 2: Include nesting too deep - loop");
}

// Each fan level includes two more, so the count would double with every level. The per-text
// budget caps the total at kMaxIncludesPerText. The second parse shows the budget is reset for
// each new top-level text.
TEST(Parser, IncludesThatFanOutStopAtTheBudget) {
  Fixture f;
  f.files.files["data/scripts/fan.script"] = "print x\ninclude fan\ninclude fan";
  f.parse("include fan");
  EXPECT_EQ(f.script->root.commands.count(), kMaxIncludesPerText);
  ASSERT_FALSE(f.reports.lines.empty());
  EXPECT_EQ(f.reports.lines.back(), "Error in script fan, line 3: Too many includes - fan");
  // A new top-level text starts with a fresh budget.
  f.reports.lines.clear();
  f.files.files["data/scripts/one.script"] = "print y";
  f.parse("include one");
  EXPECT_EQ(f.reports.joined(), "");
}

// Blocks deeper than kMaxBlockDepth are dropped, but their braces are still matched. The root
// therefore keeps only the outer do, and the final quit is still parsed as a separate command.
TEST(Parser, DeepNestingIsCutWithoutLosingBraceBalance) {
  Fixture f;
  std::string text;
  for (int i = 0; i < kMaxBlockDepth + 5; i++) text += "do {\n";
  for (int i = 0; i < kMaxBlockDepth + 5; i++) text += "}\n";
  f.parse(text + "quit");
  EXPECT_EQ(f.reports.joined(), "Error in script test, line 201: Blocks nested too deeply");
  ASSERT_EQ(f.script->root.commands.count(), 2);
  EXPECT_EQ(f.script->root.commands[1]->spec->name, std::string("quit"));
}

// With kAtFront each parsed command goes to the front on its own, so print a and print b come out
// reversed and ahead of every earlier text. The include inside the generated action still expands
// within its block.
TEST(Parser, GeneratedTextsGoToTheFront) {
  Fixture f;
  f.files.files["data/scripts/task_zz.script"] = "on_click {\n}";
  f.parse("quit");
  parseText(f.script, "action zz_desk $zz_desk { include task_zz }", f.script->root.commands,
            "inline task_zz", HoInsert::kAtFront);
  parseText(f.script, "print a\nprint b", f.script->root.commands, "inline", HoInsert::kAtFront);
  EXPECT_EQ(script_test::dumpList(f.script->root.commands),
            "print b; print a; action zz_desk $zz_desk {on_click _ {}}; quit");
}

TEST(Parser, ErrorFormats) {
  Fixture f;
  reportScriptError(0, "no line", f.script, "x");
  reportScriptError(7, "no source", f.script, nullptr);
  EXPECT_EQ(f.reports.joined(), "Error: no line\nError in script <console>, line 7: no source");
}

// With no reporter attached, a parse error must still set the context's error flag.
TEST(Parser, ErrorFlagIsSetWithoutAReporter) {
  HoScriptContext context;
  HoScript *script = createScript(&context, nullptr, "s");
  parseText(script, "frob", script->root.commands, "s", HoInsert::kAppend);
  EXPECT_TRUE(context.scriptErrorSeen());
}

}  // namespace
