// Scripted input files (--input): one event a line, "FRAME verb arguments".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum class HoInputAction { Move, Click, Down, Up, RightClick, Key, Text, FocusLost, FocusGained };

struct HoInputEvent {
  int64_t frame = 0;   // from 1
  HoInputAction action = HoInputAction::Move;
  int32_t x = 0, y = 0;
  int32_t virtualKey = 0;
  std::string text;
  int32_t line = 0;    // where it was written, for messages
};

// The virtual key of a key name (escape, enter, space, backspace, tab, left, right, up, down,
// f1 … f12, a … z, 0 … 9); 0 for an unknown name.
int32_t virtualKeyOfName(const std::string &name);

// Parses a whole input file. "#" starts a comment, except in the text of a text event, which
// is the rest of its line after one space. Events come out ordered by frame, file order kept
// within a frame. False with a one-line error naming the file and line.
bool parseInputScript(const std::string &content, const std::string &name,
                      std::vector<HoInputEvent> &out, std::string &error);
