// Reads a program's subsection of the README's "Command line" section into blocks.
#include <algorithm>
#include <cctype>
#include <sstream>

#include "docgen.h"

namespace {

// Compared with the whole heading line, so trailing spaces or other wording after it mean the
// section is not found.
const char kSection[] = "## Command line";

// Strips a trailing carriage return so that files with CRLF endings still match headings exactly;
// a last line without a newline is kept.
std::vector<std::string> splitLines(const std::string &text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

bool startsWith(const std::string &text, const char *prefix) { return text.rfind(prefix, 0) == 0; }

// The lines of "## Command line" up to the next section of the same level.
std::vector<std::string> sectionLines(const std::string &markdown) {
  // A "### " line does not start with "## " (its third character is '#'), so program subsections
  // stay inside; only the first "## Command line" is read, up to the next "## " heading.
  std::vector<std::string> all = splitLines(markdown), section;
  bool inside = false;
  for (const std::string &line : all) {
    if (startsWith(line, "## ")) {
      if (inside) break;
      inside = line == kSection;
      continue;
    }
    if (inside) section.push_back(line);
  }
  return section;
}

// Only spaces are stripped, so a tab-indented line keeps its tab and is not treated as indented.
std::string stripLeft(const std::string &line) {
  size_t first = line.find_first_not_of(' ');
  return first == std::string::npos ? "" : line.substr(first);
}

// Blocks are separated by blank lines: four-space indented lines are the synopsis, "- "
// starts a list item (continued by indented lines), anything else is a paragraph.
std::vector<DocBlock> readBlocks(const std::vector<std::string> &lines) {
  std::vector<DocBlock> blocks;
  // Always points at the last block, and it is set again right after each push_back, so vector
  // reallocation never leaves it dangling.
  DocBlock *open = nullptr;
  auto start = [&](DocBlock::Kind kind) {
    blocks.push_back(DocBlock{kind, {}});
    open = &blocks.back();
  };
  for (const std::string &line : lines) {
    if (stripLeft(line).empty()) {
      open = nullptr;
    } else if (startsWith(line, "    ") && (!open || open->kind == DocBlock::Kind::kSynopsis)) {
      if (!open) start(DocBlock::Kind::kSynopsis);
      open->lines.push_back(line.substr(4));
    } else if (startsWith(line, "- ")) {
      start(DocBlock::Kind::kItem);
      open->lines.push_back(line.substr(2));
    } else if (open && open->kind == DocBlock::Kind::kItem && startsWith(line, "  ")) {
      open->lines.push_back(stripLeft(line));
    } else {
      // A line without indentation right after an item, with no blank line between them, starts a
      // new paragraph.
      if (!open || open->kind != DocBlock::Kind::kParagraph) start(DocBlock::Kind::kParagraph);
      open->lines.push_back(stripLeft(line));
    }
  }
  return blocks;
}

}  // namespace

std::vector<std::string> listPrograms(const std::string &markdown) {
  std::vector<std::string> names;
  for (const std::string &line : sectionLines(markdown)) {
    // Names are trimmed only on the left, and repeated headings are listed again.
    if (startsWith(line, "### ")) names.push_back(stripLeft(line.substr(4)));
  }
  return names;
}

bool readProgramDoc(const std::string &markdown, const std::string &program, ProgramDoc *doc,
                    std::string *error) {
  std::vector<std::string> section = sectionLines(markdown), own;
  if (section.empty()) {
    *error = std::string("no \"") + kSection + "\" section";
    return false;
  }
  bool inside = false, found = false;
  for (const std::string &line : section) {
    if (startsWith(line, "### ")) {
      // If the same program heading appears twice, the lines under both are joined into one
      // document.
      inside = stripLeft(line.substr(4)) == program;
      found = found || inside;
      continue;
    }
    if (inside) own.push_back(line);
  }
  if (!found) {
    *error = "no \"### " + program + "\" in the \"" + kSection + "\" section";
    return false;
  }
  doc->name = program;
  doc->blocks = readBlocks(own);
  if (doc->blocks.empty() || doc->blocks.front().kind != DocBlock::Kind::kSynopsis) {
    *error = program + ": the first block must be the synopsis (lines indented by four spaces)";
    return false;
  }
  return true;
}

std::vector<std::string> synopsisOptions(const ProgramDoc &doc) {
  std::vector<std::string> options;
  for (const DocBlock &block : doc.blocks) {
    if (block.kind != DocBlock::Kind::kSynopsis) continue;
    for (const std::string &line : block.lines) {
      for (size_t at = line.find("--"); at != std::string::npos; at = line.find("--", at + 2)) {
        // An option counts only at the start of a line or after a space, '[' or '|': "[--data
        // DIR]" gives "--data", and a bare "--" gives nothing because no name characters follow
        // it.
        if (at > 0 && line[at - 1] != ' ' && line[at - 1] != '[' && line[at - 1] != '|') continue;
        size_t end = at + 2;
        while (end < line.size() && (std::isalnum(static_cast<unsigned char>(line[end])) || line[end] == '-')) end++;
        if (end > at + 2) options.push_back(line.substr(at, end - at));
      }
    }
  }
  // Sorting first puts duplicates next to each other, so unique then keeps each option once.
  std::sort(options.begin(), options.end());
  options.erase(std::unique(options.begin(), options.end()), options.end());
  return options;
}
