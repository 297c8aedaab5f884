// HoLineReader and the two number parsers.
#include "core/line_reader.h"

#include <cstring>

void HoLineReader::open(const char *text) {
  if (!text) {
    text_.reset();
  } else {
    size_t length = std::strlen(text);
    // Copies the text with its NUL, so the caller's buffer need not outlive the reader.
    text_ = std::make_unique<char[]>(length + 1);
    std::memcpy(text_.get(), text, length + 1);
  }
  position_ = 0;
  previous_ = 0;
  lineNumber_ = 0;
  lineLength_ = 0;
  line_[0] = 0;
}

void HoLineReader::adopt(char *text) {
  // Releases any previously held text before taking the new buffer.
  text_.reset(text);
  position_ = 0;
  previous_ = 0;
  lineNumber_ = 0;
  lineLength_ = 0;
  line_[0] = 0;
}

bool HoLineReader::nextLine() {
  // Returns false once the end has been reached, and keeps doing so on later calls.
  if (!text_ || text_[position_] == 0) return false;
  const char *text = text_.get();
  int32_t held = 0;
  bool appended = false;
  while (true) {
    uint8_t c = static_cast<uint8_t>(text[position_]);
    if (c == 0) {
      // Reached when only the LF of a final CR LF remained. For "\r\n" the first call gives one
      // empty line and the second returns false.
      if (!appended) return false;
      break;
    }
    position_++;
    uint8_t before = previous_;
    previous_ = c;
    // previous_ outlives the call, so an LF that starts the next call still pairs with the CR that
    // ended the last line.
    if (c == '\n' && before == '\r') continue;  // second half of CR LF
    if (c == '\r' || c == '\n') {
      line_[held] = 0;
      lineLength_ = held;
      lineNumber_++;
      return true;
    }
    appended = true;
    // Bytes beyond 8191 are consumed but dropped, so the line is cut while the position still
    // advances past it.
    if (held < kLineSize - 1) line_[held++] = static_cast<char>(c);
  }
  line_[held] = 0;
  lineLength_ = held;
  lineNumber_++;
  return true;
}

int32_t parseInteger(const char *text) {
  if (!text) return 0;
  const signed char *c = reinterpret_cast<const signed char *>(text);
  bool negative = false;
  if (*c == '-') {
    negative = true;
    c++;
  }
  uint32_t value = 0;  // wraps like the 32-bit original instead of overflowing
  // Each byte adds its code minus 48 as a digit. "-12" accumulates 12 and the negation gives -12.
  for (; *c > 32; c++) value = value * 10u + static_cast<uint32_t>(*c - 48);
  if (negative) value = 0u - value;
  return static_cast<int32_t>(value);
}

float parseReal(const char *text) {
  if (!text) return 0.0f;
  const signed char *c = reinterpret_cast<const signed char *>(text);
  bool negative = false;
  if (*c == '-') {
    negative = true;
    c++;
  }
  float value = 0.0f;
  // The integer part stops at '.', and each later digit is divided by a growing power of ten:
  // "2.5" gives 2 + 5/10.
  for (; *c > 32 && *c != '.'; c++) value = value * 10.0f + static_cast<float>(*c - 48);
  if (*c == '.') {
    c++;
    float divisor = 1.0f;
    for (; *c > 32; c++) {
      divisor *= 10.0f;
      value += static_cast<float>(*c - 48) / divisor;
    }
  }
  return negative ? -value : value;
}
