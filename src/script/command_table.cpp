// The built-in command table: names, kinds and parameter signatures, and its look-up.
#include <cstring>

#include "script/command.h"

namespace {

// Search order is table order; parameter counts are filled in once by prepared().
HoCommandSpec gTable[] = {
    {kCommandInclude, "include", "x", nullptr, 0},
    {kCommandInit, "init", "B", nullptr, 0},
    {kCommandStatement, "do", "B", nullptr, 0},
    {kCommandStatement, "quit", "", nullptr, 0},
    {kCommandStatement, "restart", "c", nullptr, 0},
    {kCommandStatement, "survey", "", nullptr, 0},
    {kCommandStatement, "save_wallpapers", "**", nullptr, 0},
    {kCommandStatement, "save_soundtrack", "", nullptr, 0},
    {kCommandStatement, "if", "*x*bxb", nullptr, 0},
    {kCommandStatement, "while", "*x*b", nullptr, 0},
    {kCommandStatement, "for", "v***b", nullptr, 0},
    {kCommandStatement, "for_each", "vgb", nullptr, 0},
    {kCommandFunction, "fun", "fXXXXXXXXB", nullptr, 0},
    {kCommandStatement, "call", "f********", nullptr, 0},
    {kCommandStatement, "set", "v*", nullptr, 0},
    {kCommandStatement, "add", "v*", nullptr, 0},
    {kCommandStatement, "sub", "v*", nullptr, 0},
    {kCommandStatement, "mul", "v*", nullptr, 0},
    {kCommandStatement, "div", "v*", nullptr, 0},
    {kCommandStatement, "sqrt", "v*", nullptr, 0},
    {kCommandStatement, "sin", "v*", nullptr, 0},
    {kCommandStatement, "cos", "v*", nullptr, 0},
    {kCommandStatement, "atan", "v**", nullptr, 0},
    {kCommandStatement, "floor", "v*", nullptr, 0},
    {kCommandStatement, "set_int", "v*", nullptr, 0},
    {kCommandStatement, "set_random", "v**", nullptr, 0},
    {kCommandStatement, "group_add", "eg", nullptr, 0},
    {kCommandStatement, "group_remove", "eg", nullptr, 0},
    {kCommandStatement, "print", "xxxxxxxx", nullptr, 0},
    {kCommandStatement, "msg", "x**", nullptr, 0},
    {kCommandStatement, "msg_top", "x**", nullptr, 0},
    {kCommandStatement, "after", "*b", nullptr, 0},
    {kCommandStatement, "after_fx", "*b", nullptr, 0},
    {kCommandStatement, "show", "e", nullptr, 0},
    {kCommandStatement, "hide", "e", nullptr, 0},
    {kCommandStatement, "move", "e**", nullptr, 0},
    {kCommandStatement, "set_z", "e*", nullptr, 0},
    {kCommandStatement, "rotate", "e*", nullptr, 0},
    {kCommandStatement, "blend", "e*", nullptr, 0},
    {kCommandStatement, "particles", "ee*", nullptr, 0},
    {kCommandStatement, "emit", "ee**", nullptr, 0},
    {kCommandStatement, "pre_emit", "e", nullptr, 0},
    {kCommandStatement, "set_image", "ee", nullptr, 0},
    {kCommandStatement, "get_local_text", "vx", nullptr, 0},
    {kCommandStatement, "set_text", "vxxxxxxxx", nullptr, 0},
    {kCommandStatement, "set_tooltip", "ex", nullptr, 0},
    {kCommandStatement, "set_parent", "ee", nullptr, 0},
    {kCommandStatement, "set_input_text", "exxxxxxxx", nullptr, 0},
    {kCommandStatement, "animate", "e***b", nullptr, 0},
    {kCommandStatement, "animate_fx", "e***b", nullptr, 0},
    {kCommandStatement, "after_animate", "eb", nullptr, 0},
    {kCommandStatement, "after_animate_fx", "eb", nullptr, 0},
    {kCommandStatement, "fadein", "e*b", nullptr, 0},
    {kCommandStatement, "fadein_fx", "e*b", nullptr, 0},
    {kCommandStatement, "fadeout", "e*b", nullptr, 0},
    {kCommandStatement, "fadeout_fx", "e*b", nullptr, 0},
    {kCommandStatement, "event", "ae*", nullptr, 0},
    {kCommandStatement, "signal", "a*", nullptr, 0},
    {kCommandStatement, "wait", "ab", nullptr, 0},
    {kCommandStatement, "abort", "a", nullptr, 0},
    {kCommandStatement, "sound", "s***", nullptr, 0},
    {kCommandStatement, "hover_sound", "es*", nullptr, 0},
    {kCommandStatement, "music", "m**", nullptr, 0},
    {kCommandStatement, "pause_all_voice", "*", nullptr, 0},
    {kCommandStatement, "pause_sounds", "*", nullptr, 0},
    {kCommandStatement, "pick", "vab", nullptr, 0},
    {kCommandStatement, "use", "i*", nullptr, 0},
    {kCommandStatement, "untake", "", nullptr, 0},
    {kCommandStatement, "goto", "c", nullptr, 0},
    {kCommandStatement, "goto_clean", "c", nullptr, 0},
    {kCommandStatement, "open", "c", nullptr, 0},
    {kCommandStatement, "close", "", nullptr, 0},
    {kCommandTask, "task", "xvb", nullptr, 0},
    {kCommandTask, "action", "xvb", nullptr, 0},
    {kCommandStatement, "disable", "teb", nullptr, 0},
    {kCommandStatement, "enable", "teb", nullptr, 0},
    {kCommandStatement, "complete", "teb", nullptr, 0},
    {kCommandOn, "on", "aB", nullptr, 0},
    {kCommandHandler, "on_hint", "B", nullptr, 0},
    {kCommandHandler, "on_look", "*B", nullptr, 0},
    {kCommandHandler, "on_pick", "*B", nullptr, 0},
    {kCommandHandler, "on_use", "i*B", nullptr, 0},
    {kCommandHandler, "on_dummy_use", "B", nullptr, 0},
    {kCommandHandler, "on_goto", "*B", nullptr, 0},
    {kCommandHandler, "on_start_move", "B", nullptr, 0},
    {kCommandHandler, "on_move", "e**B", nullptr, 0},
    {kCommandHandler, "on_end_move", "B", nullptr, 0},
    {kCommandHandler, "on_rotate", "B", nullptr, 0},
    {kCommandHandler, "on_click", "*B", nullptr, 0},
    {kCommandHandler, "on_hover", "B", nullptr, 0},
    {kCommandHandler, "on_hovering", "B", nullptr, 0},
    {kCommandHandler, "on_mouse_out", "B", nullptr, 0},
    {kCommandOnCompleted, "on_completed", "B", nullptr, 0},
    {kCommandStatement, "skip_to", "t", nullptr, 0},
    {0, "", "", nullptr, 0},
};

// This counts the rows without the closing row whose name is empty. The index and commandCount
// both stop before that row.
constexpr int32_t kRows = static_cast<int32_t>(sizeof gTable / sizeof gTable[0]) - 1;

// A hash of the names over a power-of-two table holding row numbers + 1 (0 is free). Names
// are unique, so the first row found is the first row in table order.
constexpr uint32_t kIndexSize = 512;

// The hash reads exactly length bytes, so the name need not end at length. Each byte is xored into
// the hash, which is then multiplied; the initial value and the multiplier are fixed.
uint32_t nameHash(const char *name, size_t length) {
  uint32_t h = 2166136261u;
  for (size_t i = 0; i < length; i++) h = (h ^ static_cast<uint8_t>(name[i])) * 16777619u;
  return h;
}

// This is an open-addressing index of 94 rows in 512 slots. A slot holds the row number + 1, which
// fits easily in uint16_t, and 0 marks a free slot.
struct Index {
  uint16_t slots[kIndexSize] = {};
  Index() {
    for (int32_t row = 0; row < kRows; row++) {
      // parameterCount is only set here, so it reads 0 until prepared() has run. For example,
      // "fXXXXXXXXB" gives 10. commandTable and findCommandSpec both call prepared() first.
      gTable[row].parameterCount = static_cast<int32_t>(std::strlen(gTable[row].signature));
      size_t length = std::strlen(gTable[row].name);
      uint32_t i = nameHash(gTable[row].name, length) & (kIndexSize - 1);
      // This is linear probing: step to the next slot, wrapping through the mask, until the slot
      // is free or holds a row with the same name.
      while (slots[i] != 0 && std::strcmp(gTable[slots[i] - 1].name, gTable[row].name) != 0) {
        i = (i + 1) & (kIndexSize - 1);
      }
      // When a name repeats, its first row is kept, so table order decides which row a lookup
      // finds.
      if (slots[i] == 0) slots[i] = static_cast<uint16_t>(row + 1);
    }
  }
};

const Index &prepared() {
  // The static is built on the first call only. Every later call returns the same index without
  // filling parameterCount again.
  static const Index index;
  return index;
}

}  // namespace

HoCommandSpec *commandTable() {
  prepared();
  return gTable;
}

int32_t commandCount() { return kRows; }

const HoCommandSpec *findCommandSpec(const char *name, size_t length) {
  const Index &index = prepared();
  if (length == 0) return nullptr;  // the empty name only ends the table
  // The probe stops at the first free slot. Because at most 94 of the 512 slots are used, a free
  // slot always ends the run for a name that is not in the table.
  for (uint32_t i = nameHash(name, length) & (kIndexSize - 1); index.slots[i] != 0;
       i = (i + 1) & (kIndexSize - 1)) {
    const HoCommandSpec &row = gTable[index.slots[i] - 1];
    // Comparing the lengths first keeps "set" from matching "set_int" or "set_z" on a shared
    // prefix. It also lets name be a word inside a longer text.
    if (std::strlen(row.name) == length && std::memcmp(row.name, name, length) == 0) return &row;
  }
  return nullptr;
}

const HoCommandSpec *findCommandSpec(const char *name) {
  // A null name finds nothing and never reaches strlen.
  return name ? findCommandSpec(name, std::strlen(name)) : nullptr;
}

bool setCommandHandler(const char *name, HoCommandHandler handler) {
  const HoCommandSpec *row = findCommandSpec(name);
  if (!row) return false;
  // The row found is const, so its offset from gTable gives the index for writing through the
  // mutable array. Every later lookup of that name sees the new handler, and a second call
  // replaces it.
  gTable[row - gTable].handler = handler;
  return true;
}
