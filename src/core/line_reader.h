// The line reader shared by every line-based text format (configuration, scripts, scenes...).
#pragma once

#include <cstdint>
#include <memory>

class HoLineReader {
 public:
  static constexpr int kLineSize = 8192;  // at most 8191 bytes of a line are kept

  // Copies the text (which must be NUL-terminated) and rewinds.
  void open(const char *text);
  // Takes ownership of a NUL-terminated buffer made with new[] and rewinds.
  void adopt(char *text);
  // The next line into line(); false when no further line exists. CR, LF and CR LF each
  // end one line; a final line break adds no empty line.
  bool nextLine();

  const char *line() const { return line_; }
  int32_t lineLength() const { return lineLength_; }
  int32_t lineNumber() const { return lineNumber_; }
  int32_t position() const { return position_; }

 private:
  std::unique_ptr<char[]> text_;
  int32_t position_ = 0;
  uint8_t previous_ = 0;
  int32_t lineNumber_ = 0;
  int32_t lineLength_ = 0;
  char line_[kLineSize] = {};
};

// Decimal integer with optional "-"; stops at any byte of code 32 or below (as a signed
// byte) and takes every other byte as a digit unchecked, so "1x" gives 82.
int32_t parseInteger(const char *text);
// Decimal real in single precision with the same rules; no exponent form.
float parseReal(const char *text);
