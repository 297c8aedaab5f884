// parseInputScript: the scripted-input file format.
#include "shell/input_script.h"

#include <algorithm>
#include <sstream>

#include "engine/window/key_table.h"

namespace {

// Script positions are in this fixed space, whatever the window size.
constexpr int32_t kLogicalWidth = 1024;
constexpr int32_t kLogicalHeight = 768;

struct Verb {
  const char *name;
  HoInputAction action;
  bool takesPosition;
};

// Verbs with takesPosition read X and Y right after the name; the others take a key name, text or
// nothing.
constexpr Verb kVerbs[] = {
    {"move", HoInputAction::Move, true},         {"click", HoInputAction::Click, true},
    {"down", HoInputAction::Down, true},         {"up", HoInputAction::Up, true},
    {"rclick", HoInputAction::RightClick, true}, {"key", HoInputAction::Key, false},
    {"text", HoInputAction::Text, false},        {"focus-lost", HoInputAction::FocusLost, false},
    {"focus-gained", HoInputAction::FocusGained, false},
};

// Accepts only plain decimal digits, with no sign or spaces; at most 15 digits keeps value * 10
// far from int64 overflow before the maximum is checked. "0768" with maximum 767 fails as 768.
bool parseWhole(const std::string &word, int64_t maximum, int64_t &out) {
  if (word.empty() || word.size() > 15) return false;
  int64_t value = 0;
  for (char c : word) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  if (value > maximum) return false;
  out = value;
  return true;
}

// Cuts at the first '#', so a comment may follow an event on the same line.
std::string stripComment(const std::string &line) {
  size_t hash = line.find('#');
  return hash == std::string::npos ? line : line.substr(0, hash);
}

// One parser per line: it holds the file name and line number for messages and writes any failure
// into the caller's error string.
struct LineParser {
  const std::string &name;
  int32_t lineNumber;
  std::string &error;

  bool fail(const std::string &message) {
    error = name + ":" + std::to_string(lineNumber) + ": " + message;
    return false;
  }

  bool position(std::istringstream &words, HoInputEvent &event) {
    std::string x, y;
    int64_t vx = 0, vy = 0;
    // A missing word leaves x or y empty, which parseWhole rejects, so "5 click 10" fails with the
    // same message.
    words >> x >> y;
    if (!parseWhole(x, kLogicalWidth - 1, vx) || !parseWhole(y, kLogicalHeight - 1, vy)) {
      return fail("wants X Y within 0-1023 and 0-767");
    }
    event.x = static_cast<int32_t>(vx);
    event.y = static_cast<int32_t>(vy);
    return true;
  }

  bool parse(const std::string &raw, std::vector<HoInputEvent> &out) {
    std::string line = raw;
    // A trailing carriage return from CRLF files is dropped first, which also keeps it out of text
    // events.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::istringstream words(stripComment(line));
    std::string frameWord, verbWord;
    if (!(words >> frameWord)) return true;  // blank or comment
    HoInputEvent event;
    event.line = lineNumber;
    // Frame numbers run from 1 to 999999999999; "0" passes parseWhole but is rejected by the
    // second test.
    if (!parseWhole(frameWord, INT64_C(999999999999), event.frame) || event.frame < 1) {
      return fail("'" + frameWord + "' is not a frame number (1 or more)");
    }
    if (!(words >> verbWord)) return fail("event missing after frame " + frameWord);
    const Verb *verb = nullptr;
    for (const Verb &v : kVerbs) {
      if (verbWord == v.name) verb = &v;
    }
    if (!verb) return fail("unknown event '" + verbWord + "'");
    event.action = verb->action;
    if (verb->takesPosition && !position(words, event)) return false;
    if (event.action == HoInputAction::Key) {
      std::string keyName;
      // A missing key name leaves keyName empty, which maps to 0 and fails as unknown key ''.
      words >> keyName;
      event.virtualKey = virtualKeyOfName(keyName);
      if (!event.virtualKey) return fail("unknown key '" + keyName + "'");
    }
    // Text takes the raw line, comment characters included, rather than the remaining words.
    if (event.action == HoInputAction::Text) return text(line, event, out);
    std::string extra;
    // Any word left over, such as the b in "5 key a b", is an error rather than ignored.
    if (words >> extra) return fail("unexpected '" + extra + "'");
    out.push_back(event);
    return true;
  }

  // The text is everything after "text" and one space, comment characters included.
  bool text(const std::string &line, HoInputEvent &event, std::vector<HoInputEvent> &out) {
    // Only digits and blanks come before the verb, so the first "text" found is the verb itself:
    // "12 text hello" puts it at 3, start at 8 after the space, giving "hello".
    size_t verb = line.find("text");
    size_t start = verb + 4;
    if (start < line.size() && (line[start] == ' ' || line[start] == '\t')) start++;
    event.text = line.substr(std::min(start, line.size()));
    // A line ending right after "text", or after its single space, leaves the text empty and
    // fails.
    if (event.text.empty()) return fail("text event without text");
    out.push_back(event);
    return true;
  }
};

}  // namespace

// Named keys come first, then single lower-case letters map to upper-case codes ('q' gives 'Q'),
// digits to their own character codes, and f1 to f12 count up from K_VK_F1 (f5 gives K_VK_F1 + 4);
// anything else, upper-case letters included, gives 0.
int32_t virtualKeyOfName(const std::string &name) {
  static const struct {
    const char *name;
    int32_t virtualKey;
  } kNamed[] = {{"escape", K_VK_ESCAPE}, {"enter", K_VK_RETURN}, {"space", K_VK_SPACE},
                {"backspace", K_VK_BACK}, {"tab", K_VK_TAB},     {"left", K_VK_LEFT},
                {"right", K_VK_RIGHT},   {"up", K_VK_UP},         {"down", K_VK_DOWN}};
  for (const auto &named : kNamed) {
    if (name == named.name) return named.virtualKey;
  }
  if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z') return 'A' + (name[0] - 'a');
  if (name.size() == 1 && name[0] >= '0' && name[0] <= '9') return name[0];
  if (name.size() >= 2 && name[0] == 'f') {
    int64_t number = 0;
    // f0 and f13 upward are rejected, and so is "f" alone because parseWhole refuses an empty
    // word.
    if (parseWhole(name.substr(1), 12, number) && number >= 1) {
      return K_VK_F1 + static_cast<int32_t>(number) - 1;
    }
  }
  return 0;
}

bool parseInputScript(const std::string &content, const std::string &name,
                      std::vector<HoInputEvent> &out, std::string &error) {
  out.clear();
  error.clear();
  std::istringstream lines(content);
  std::string line;
  int32_t number = 0;
  while (std::getline(lines, line)) {
    // Each line gets a fresh parser numbered from 1; the first bad line stops parsing, empties out
    // and leaves its message in error.
    LineParser parser{name, ++number, error};
    if (!parser.parse(line, out)) {
      out.clear();
      return false;
    }
  }
  // stable_sort orders by frame but keeps file order inside a frame, so "5 down" written before "5
  // up" stays in that order.
  std::stable_sort(out.begin(), out.end(),
                   [](const HoInputEvent &a, const HoInputEvent &b) { return a.frame < b.frame; });
  return true;
}
