// The line reader and the two number parsers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/line_reader.h"

namespace {

std::vector<std::string> linesOf(const std::string &text) {
  HoLineReader reader;
  reader.open(text.c_str());
  std::vector<std::string> lines;
  while (reader.nextLine()) {
    lines.push_back(reader.line());
    // lineNumber counts from 1 and matches the number of lines read so far.
    EXPECT_EQ(reader.lineNumber(), static_cast<int>(lines.size()));
  }
  return lines;
}

TEST(LineReader, LineBreaks) {
  using Lines = std::vector<std::string>;
  // CRLF, LF and CR each end one line. A final break adds no empty line, while LF then CR counts
  // as two breaks.
  struct Case { std::string text; Lines lines; } cases[] = {
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\nb\n", {"a", "b"}},
      {"a\rb\r", {"a", "b"}},
      {"a\nb", {"a", "b"}},           // last line without a break
      {"a\n\nb", {"a", "", "b"}},      // empty line inside
      {"a\r\n\r\nb", {"a", "", "b"}},
      {"\n", {""}},
      {"", {}},
      {"a\n\r", {"a", ""}},           // LF then CR: two breaks
  };
  for (const Case &c : cases) EXPECT_EQ(linesOf(c.text), c.lines) << c.text;
}

TEST(LineReader, LongLinesAreCut) {
  std::string text(9000, 'x');
  text += "\nnext";
  std::vector<std::string> lines = linesOf(text);
  // The 9000-character line comes back as 8191 characters. The rest of it is dropped, and the next
  // line starts after the break.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].size(), 8191u);
  EXPECT_EQ(lines[1], "next");
}

TEST(LineReader, NoTextGivesNoLines) {
  HoLineReader reader;
  reader.open(nullptr);
  EXPECT_FALSE(reader.nextLine());
}

TEST(NumberParsers, Integer) {
  // Bytes below 128 are folded in as value * 10 + (byte - '0'): "1x" is 10 + 72 = 82, and "1.5" is
  // (10 - 2) * 10 + 5 = 85. A space ends the number.
  struct Case { const char *text; int32_t value; } cases[] = {
      {"42", 42}, {"-17", -17}, {"1x", 82}, {"12x", 192}, {"7 8", 7}, {"", 0}, {"-", 0},
      {"3\xc3\xa9", 3},  // bytes of 128 or more stop it
      {"0012", 12}, {"1.5", 1 * 100 + (46 - 48) * 10 + 5},
  };
  for (const Case &c : cases) EXPECT_EQ(parseInteger(c.text), c.value) << c.text;
}

TEST(NumberParsers, Real) {
  struct Case { const char *text; float value; } cases[] = {
      {"1.5", 1.5f}, {"-0.5", -0.5f}, {".25", 0.25f}, {"0.003921569", 0.003921569f},
      {"2", 2.0f}, {"", 0.0f}, {"1e3", 633.0f}, {"4.5 x", 4.5f},
  };
  for (const Case &c : cases) EXPECT_FLOAT_EQ(parseReal(c.text), c.value) << c.text;
}

}  // namespace
