// The command-line documentation of each program, read from the README's "Command line"
// section, and the two forms made from it: the man page and the --help text.
#pragma once

#include <string>
#include <vector>

struct DocBlock {
  enum class Kind { kSynopsis, kParagraph, kItem };
  Kind kind = Kind::kParagraph;
  std::vector<std::string> lines;  // as written, indentation and list marker removed
};

struct ProgramDoc {
  std::string name;
  std::vector<DocBlock> blocks;
};

// The "### NAME" subsection of "## Command line" in a markdown text. False with a message
// when the section or the program is missing, or the program has no synopsis.
bool readProgramDoc(const std::string &markdown, const std::string &program, ProgramDoc *doc,
                    std::string *error);

// The names of every program documented in the section, in order.
std::vector<std::string> listPrograms(const std::string &markdown);

// Every option ("--name") that the synopsis shows, sorted, each once.
std::vector<std::string> synopsisOptions(const ProgramDoc &doc);

// A man page in section 1 (troff with the man macros).
std::string renderManPage(const ProgramDoc &doc, const std::string &version);

// The plain text that --help prints.
std::string renderHelpText(const ProgramDoc &doc);
