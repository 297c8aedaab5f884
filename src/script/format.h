// formatText: the few printf-style forms the script messages use (%s, %c, %d, %%), built
// without the C stdio layer.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

struct HoFormatArg {
  HoFormatArg(const char *value) : text(value) {}
  HoFormatArg(const std::string &value) : text(value.c_str()) {}
  HoFormatArg(int32_t value) : number(value), isNumber(true) {}
  HoFormatArg(char value) : letter(value), isLetter(true) {}

  const char *text = nullptr;
  int32_t number = 0;
  char letter = 0;
  bool isNumber = false;
  bool isLetter = false;
};

// Each directive takes the next argument; a missing or null one prints nothing.
std::string formatText(const char *format, std::initializer_list<HoFormatArg> args);
void appendInteger(std::string &out, int64_t value);
