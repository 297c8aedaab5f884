// The man page and the --help text of a program, from its documentation blocks.
#include <cctype>

#include "docgen.h"

namespace {

// Markdown's inline marks in the plain text: code spans and emphasis lose their marks.
std::string plainInline(const std::string &text) {
  std::string out;
  for (char c : text) {
    if (c != '`' && c != '*') out += c;
  }
  return out;
}

// troff text: code spans bold, emphasis italic, backslashes and hyphens escaped, and a line
// that would start with a control character protected.
std::string troffInline(const std::string &text) {
  std::string out;
  bool code = false, emphasis = false;
  for (char c : text) {
    if (c == '`') {
      code = !code;
      out += code ? "\\fB" : "\\fR";
    } else if (c == '*' && !code) {
      emphasis = !emphasis;
      out += emphasis ? "\\fI" : "\\fR";
    } else if (c == '\\') {
      out += "\\e";
    } else if (c == '-') {
      out += "\\-";
    } else {
      out += c;
    }
  }
  if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out = "\\&" + out;
  return out;
}

std::string upper(std::string text) {
  for (char &c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// The one-line summary for the NAME section: the first sentence of the first paragraph.
std::string summary(const ProgramDoc &doc) {
  for (const DocBlock &block : doc.blocks) {
    if (block.kind != DocBlock::Kind::kParagraph) continue;
    std::string text;
    for (const std::string &line : block.lines) text += (text.empty() ? "" : " ") + line;
    size_t end = text.find(". ");
    text = plainInline(text.substr(0, end == std::string::npos ? text.size() : end));
    if (!text.empty() && text.back() == '.') text.pop_back();
    if (!text.empty()) text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
    return text;
  }
  return "";
}

// A list item "`--data DIR`: text" becomes a tagged paragraph; other items are bullets.
void manItem(const DocBlock &block, std::string &out) {
  std::string first = block.lines.front();
  size_t close = first.size() > 1 && first[0] == '`' ? first.find('`', 1) : std::string::npos;
  if (close != std::string::npos && first.compare(close + 1, 1, ":") == 0) {
    out += ".TP\n" + troffInline(first.substr(0, close + 1)) + "\n";
    std::string rest = first.substr(close + 2);
    size_t text = rest.find_first_not_of(' ');
    if (text != std::string::npos) out += troffInline(rest.substr(text)) + "\n";
  } else {
    out += ".IP \\(bu 2\n" + troffInline(first) + "\n";
  }
  for (size_t i = 1; i < block.lines.size(); i++) out += troffInline(block.lines[i]) + "\n";
}

}  // namespace

std::string renderManPage(const ProgramDoc &doc, const std::string &version) {
  std::string out = ".\\\" Made from README.md by lumenfall-docgen; edit the README, not this file.\n";
  out += ".TH " + troffInline(upper(doc.name)) + " 1 \"\" \"lumenfall " + version + "\" \"Lumenfall\"\n";
  out += ".SH NAME\n" + troffInline(doc.name) + " \\- " + troffInline(summary(doc)) + "\n";
  bool described = false;
  for (const DocBlock &block : doc.blocks) {
    switch (block.kind) {
      case DocBlock::Kind::kSynopsis:
        if (!described) out += ".SH SYNOPSIS\n";
        out += ".nf\n";
        for (const std::string &line : block.lines) out += troffInline(line) + "\n";
        out += ".fi\n";
        break;
      case DocBlock::Kind::kParagraph:
        out += described ? ".PP\n" : ".SH DESCRIPTION\n";
        described = true;
        for (const std::string &line : block.lines) out += troffInline(line) + "\n";
        break;
      case DocBlock::Kind::kItem:
        if (!described) out += ".SH DESCRIPTION\n";
        described = true;
        manItem(block, out);
        break;
    }
  }
  return out;
}

std::string renderHelpText(const ProgramDoc &doc) {
  std::string out;
  bool firstSynopsis = true;
  const DocBlock *previous = nullptr;
  for (const DocBlock &block : doc.blocks) {
    // List items follow each other without a blank line.
    bool list = previous && previous->kind == DocBlock::Kind::kItem && block.kind == DocBlock::Kind::kItem;
    if (previous && !list) out += "\n";
    previous = &block;
    for (size_t i = 0; i < block.lines.size(); i++) {
      const std::string &line = block.lines[i];
      switch (block.kind) {
        case DocBlock::Kind::kSynopsis:
          out += (firstSynopsis && i == 0 ? "usage: " : "       ") + line + "\n";
          break;
        case DocBlock::Kind::kParagraph:
          out += plainInline(line) + "\n";
          break;
        case DocBlock::Kind::kItem:
          out += (i == 0 ? "  " : "    ") + plainInline(line) + "\n";
          break;
      }
    }
    if (block.kind == DocBlock::Kind::kSynopsis) firstSynopsis = false;
  }
  return out;
}
