// formatText and appendInteger.
#include "script/format.h"

#include <charconv>

void appendInteger(std::string &out, int64_t value) {
  // 24 bytes hold any int64_t in decimal, sign included.
  char digits[24];
  std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, value);
  out.append(digits, end.ptr);
}

std::string formatText(const char *format, std::initializer_list<HoFormatArg> args) {
  std::string out;
  const HoFormatArg *next = args.begin();
  for (const char *c = format; *c; c++) {
    // A % as the last character is copied literally.
    if (*c != '%' || c[1] == 0) {
      out += *c;
      continue;
    }
    c++;
    if (*c == '%') {
      out += '%';
      continue;
    }
    // The letter after % is never checked: any letter takes the next argument, so %s, %d and %c
    // behave alike. Arguments left over are ignored.
    if (next == args.end()) continue;
    const HoFormatArg &arg = *next++;
    if (arg.isNumber) {
      appendInteger(out, arg.number);
    } else if (arg.isLetter) {
      out += arg.letter;
    } else if (arg.text) {
      out += arg.text;
    }
  }
  return out;
}
