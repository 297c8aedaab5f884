// The README's command-line section read into blocks, and the man page and --help text made
// from it.
#include <gtest/gtest.h>

#include <string>

#include "docgen.h"

namespace {

// Only the two programs under "## Command line" should be found: the indented line under Quick
// start comes before the section, and not-a-program sits under the next "##" heading. tool-a
// covers a two-line synopsis, a paragraph that starts with a dot and holds a backslash and a code
// span, a list whose first item goes on over an indented line, and a closing paragraph.
const char kReadme[] =
    "# Title\n\n## Quick start\n\n    not a synopsis\n\n## Command line\n\nIntro.\n\n"
    "### tool-a\n\n"
    "    tool-a IN [--fast] [--out-file FILE]\n"
    "           [--help | --version]\n\n"
    "Packs a thing. Second sentence.\n"
    ".dot starts this line, a \\ backslash and `code-span` too.\n\n"
    "- `--fast`: go fast,\n"
    "  really fast.\n"
    "- plain item\n\n"
    "Closing words.\n\n"
    "### tool-b\n\n    tool-b\n\nDoes b.\n\n"
    "## Layout\n\n### not-a-program\n\n    not-a-program\n";

// Reads one program's blocks from kReadme and fails the running test with the returned error if
// reading fails.
ProgramDoc read(const char *program) {
  ProgramDoc doc;
  std::string error;
  EXPECT_TRUE(readProgramDoc(kReadme, program, &doc, &error)) << error;
  return doc;
}

TEST(Docgen, ReadsOnlyTheCommandLineSection) {
  EXPECT_EQ(listPrograms(kReadme), (std::vector<std::string>{"tool-a", "tool-b"}));
  ProgramDoc doc = read("tool-a");
  ASSERT_EQ(doc.blocks.size(), 5u);
  EXPECT_EQ(doc.blocks[0].kind, DocBlock::Kind::kSynopsis);
  // The synopsis loses only its four-space indent, so 11 leading spaces become 7 and the
  // continuation stays aligned under the first line.
  EXPECT_EQ(doc.blocks[0].lines[1], "       [--help | --version]");
  EXPECT_EQ(doc.blocks[1].kind, DocBlock::Kind::kParagraph);
  EXPECT_EQ(doc.blocks[2].kind, DocBlock::Kind::kItem);
  // The "- " marker and the continuation line's two-space indent are both removed.
  EXPECT_EQ(doc.blocks[2].lines, (std::vector<std::string>{"`--fast`: go fast,", "really fast."}));
  EXPECT_EQ(doc.blocks[3].lines, std::vector<std::string>{"plain item"});
  EXPECT_EQ(doc.blocks[4].lines, std::vector<std::string>{"Closing words."});
  // The options come from both synopsis lines and are listed in sorted order, not in the order
  // they appear.
  EXPECT_EQ(synopsisOptions(doc), (std::vector<std::string>{"--fast", "--help", "--out-file", "--version"}));
}

// Each case fails for its own reason: the section is missing, the program has no heading inside
// the section, or the first block is not indented.
TEST(Docgen, RefusesWhatItCannotUse) {
  struct Case {
    const char *markdown, *program, *message;
  } cases[] = {
      {"## Other\n", "x", "no \"## Command line\" section"},
      {kReadme, "not-a-program", "no \"### not-a-program\" in the \"## Command line\" section"},
      {"## Command line\n\n### x\n\nText first.\n", "x", "x: the first block must be the synopsis (lines indented by four spaces)"},
  };
  for (const Case &c : cases) {
    ProgramDoc doc;
    std::string error;
    EXPECT_FALSE(readProgramDoc(c.markdown, c.program, &doc, &error)) << c.program;
    EXPECT_EQ(error, c.message);
  }
}

// The title upper-cases the name and escapes each hyphen. NAME takes the first sentence in lower
// case without its full stop. A line starting with a dot gets \&, a backslash becomes \e, and a
// code span turns bold. A "`option`: text" item becomes a .TP tag, and any other item becomes a
// bullet.
TEST(Docgen, ManPageEscapesAndTagsOptions) {
  std::string page = renderManPage(read("tool-a"), "9.8");
  for (const char *expected : {
           ".TH TOOL\\-A 1 \"\" \"lumenfall 9.8\" \"Lumenfall\"\n",
           ".SH NAME\ntool\\-a \\- packs a thing\n",
           ".SH SYNOPSIS\n.nf\ntool\\-a IN [\\-\\-fast] [\\-\\-out\\-file FILE]\n",
           ".fi\n.SH DESCRIPTION\nPacks a thing. Second sentence.\n",
           "\\&.dot starts this line, a \\e backslash and \\fBcode\\-span\\fR too.\n",
           ".TP\n\\fB\\-\\-fast\\fR\ngo fast,\nreally fast.\n",
           ".IP \\(bu 2\nplain item\n",
           ".PP\nClosing words.\n",
       }) {
    EXPECT_NE(page.find(expected), std::string::npos) << expected << "\nin:\n" << page;
  }
}

// "usage: " is 7 characters, so the continuation line moves from 7 to 14 spaces to stay aligned.
// Code spans lose their backticks, items are indented 2 spaces and their continuations 4.
TEST(Docgen, HelpTextIsThePlainSection) {
  EXPECT_EQ(renderHelpText(read("tool-a")),
            "usage: tool-a IN [--fast] [--out-file FILE]\n"
            "              [--help | --version]\n"
            "\n"
            "Packs a thing. Second sentence.\n"
            ".dot starts this line, a \\ backslash and code-span too.\n"
            "\n"
            "  --fast: go fast,\n"
            "    really fast.\n"
            "  plain item\n"
            "\n"
            "Closing words.\n");
}

}  // namespace
