// Tests of KEncoding: character stepping in every encoding and the UTF-8/UTF-16 conversions.
#include "engine/system/encoding.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Encodes characters one by one into a terminated buffer of the encoding.
std::vector<unsigned char> encodeAll(int32_t encoding, const std::vector<uint32_t> &chars) {
  // Each character takes at most 4 units of at most 4 bytes, plus room for the terminator; the
  // non-zero fill keeps any byte the encoder skipped from reading as a terminator.
  std::vector<unsigned char> buffer(chars.size() * 4 * 4 + 8, 0xEE);
  int32_t position = 0;
  for (uint32_t c : chars) KEncoding::encodeChar(c, &position, encoding, buffer.data());
  // Encoding character 0 writes the terminator, which lengthInUnits, countChars and the decode
  // loops stop on.
  KEncoding::encodeChar(0, &position, encoding, buffer.data());
  // position counts units, so it is scaled by unitSize to get bytes; for example, UTF-8 {'a',
  // 0xE9} plus terminator gives 1 + 2 + 1 = 4 bytes.
  buffer.resize(position * KEncoding::unitSize(encoding));
  return buffer;
}

// Collects characters until decodeChar returns 0, so inputs must not contain U+0000 themselves.
std::vector<uint32_t> decodeForward(int32_t encoding, const void *text) {
  std::vector<uint32_t> out;
  int32_t position = 0;
  while (uint32_t c = KEncoding::decodeChar(encoding, text, &position, true)) out.push_back(c);
  return out;
}

std::vector<uint32_t> decodeBackward(int32_t encoding, const void *text) {
  std::vector<uint32_t> out;
  // Starts on the terminator's unit and steps back one whole character per call, inserting at the
  // front to keep text order.
  int32_t position = KEncoding::lengthInUnits(text, encoding);
  while (uint32_t c = KEncoding::decodeChar(encoding, text, &position, false)) {
    out.insert(out.begin(), c);
  }
  // Stepping backward must land exactly on the first unit, never before or after it.
  EXPECT_EQ(position, 0);
  return out;
}

// Mixes 1-, 2-, 3- and 4-byte UTF-8 forms; in UTF-16, U+1F600 and U+10FFFF each need a pair, so
// the 7 characters take 1+1+1+2+1+2+1 = 9 units.
const std::vector<uint32_t> kMixed = {'a', 0xE9, 0x20AC, 0x1F600, '\n', 0x10FFFF, 'z'};

}  // namespace

// Every encoding round-trips characters it can hold, forward and backward, and counts them.
TEST(EncodingTest, RoundTripInEveryEncoding) {
  struct Case {
    int32_t encoding;
    std::vector<uint32_t> chars;
    int32_t units;
  };
  // The UTF-8 case uses 0x10FFFE because 0x10FFFF is written as '?' (see the next test), and
  // UTF-32 holds 0x7FFFFFFF, far beyond Unicode.
  const Case cases[] = {
      {KEncoding::kEightBit, {'a', 0xE9, 0xFF, '\n'}, 4},
      {KEncoding::kUtf8, {'a', 0xE9, 0x20AC, 0x1F600, '\n', 0x10FFFE}, 1 + 2 + 3 + 4 + 1 + 4},
      {KEncoding::kUtf16, kMixed, 9},
      {KEncoding::kUtf16Alt, kMixed, 9},
      {KEncoding::kUtf16Swapped, kMixed, 9},
      {KEncoding::kUtf32, {'a', 0x1F600, 0x7FFFFFFF}, 3},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.encoding);
    std::vector<unsigned char> text = encodeAll(c.encoding, c.chars);
    EXPECT_EQ(KEncoding::lengthInUnits(text.data(), c.encoding), c.units);
    // countChars counts characters, not units, so it always matches the number encoded.
    EXPECT_EQ(KEncoding::countChars(c.encoding, text.data()), static_cast<int32_t>(c.chars.size()));
    EXPECT_EQ(decodeForward(c.encoding, text.data()), c.chars);
    EXPECT_EQ(decodeBackward(c.encoding, text.data()), c.chars);
  }
}

TEST(EncodingTest, EncodedBytesAndUnencodableCharacters) {
  struct Case {
    int32_t encoding;
    uint32_t character;
    std::vector<unsigned char> bytes;
  };
  // Characters an encoding cannot hold become '?'; the UTF-8 rows fix the edges: 0xFFFE is written
  // in three bytes while 0xFFFF, 0x10FFFF and 0x110000 become '?'.
  const Case cases[] = {
      {KEncoding::kEightBit, 0x100, {'?'}},
      {KEncoding::kUtf8, 0x7F, {0x7F}},
      {KEncoding::kUtf8, 0x7FF, {0xDF, 0xBF}},
      {KEncoding::kUtf8, 0xFFFE, {0xEF, 0xBF, 0xBE}},
      {KEncoding::kUtf8, 0xFFFF, {'?'}},
      {KEncoding::kUtf8, 0x1F600, {0xF0, 0x9F, 0x98, 0x80}},
      {KEncoding::kUtf8, 0x10FFFF, {'?'}},
      {KEncoding::kUtf8, 0x110000, {'?'}},
      {KEncoding::kUtf16, 0x1F600, {0x3D, 0xD8, 0x00, 0xDE}},
      {KEncoding::kUtf16, 0x110000, {'?', 0}},
      {KEncoding::kUtf16Swapped, 0x20AC, {0x20, 0xAC}},
      {KEncoding::kUtf16Swapped, 0x1F600, {0xD8, 0x3D, 0xDE, 0x00}},
      {KEncoding::kUtf32, 0x1F600, {0x00, 0xF6, 0x01, 0x00}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << c.encoding << " U+" << std::hex << c.character);
    unsigned char buffer[8] = {};
    int32_t position = 0;
    KEncoding::encodeChar(c.character, &position, c.encoding, buffer);
    // One call advances position by the units written, so units times unitSize must equal the
    // expected byte count.
    EXPECT_EQ(position * KEncoding::unitSize(c.encoding), static_cast<int32_t>(c.bytes.size()));
    EXPECT_EQ(std::vector<unsigned char>(buffer, buffer + c.bytes.size()), c.bytes);
  }
}

TEST(EncodingTest, UnknownEncodingsDoNothing) {
  unsigned char buffer[8] = {'a', 0};
  int32_t position = 0;
  // 6 and -1 are not encodings; decodeChar answers 0 as at a terminator and must not move
  // position.
  EXPECT_EQ(KEncoding::decodeChar(6, buffer, &position, true), 0u);
  EXPECT_EQ(KEncoding::decodeChar(-1, buffer, &position, true), 0u);
  // An unknown encoding leaves both position and the buffer untouched.
  KEncoding::encodeChar('b', &position, 6, buffer);
  EXPECT_EQ(position, 0);
  EXPECT_EQ(buffer[0], 'a');
  EXPECT_EQ(KEncoding::countChars(6, buffer), 0);
  // offsetOfChar answers -1 and insertChar false for an unknown encoding, the same as for a bad
  // index.
  EXPECT_EQ(KEncoding::offsetOfChar(0, 6, buffer), -1);
  EXPECT_FALSE(KEncoding::insertChar(0, 6, buffer, 'b'));
}

// Malformed UTF-8 is read leniently: stray continuation bytes and bytes from 0xF8 stand for
// themselves, and a following byte's low bits are used whatever its high bits.
TEST(EncodingTest, Utf8DecodingQuirks) {
  struct Case {
    const char *text;
    std::vector<uint32_t> chars;
  };
  // For "\xC3\x29" the lead's low bits 3 shifted left six give 0xC0, and adding 0x29 gives the
  // expected 0xE9.
  const Case cases[] = {
      {"\x80" "a", {0x80, 'a'}},
      {"\xF8\xFF", {0xF8, 0xFF}},
      {"\xC3\x29", {0xE9}},                 // 0x29's low six bits are 0x29
      {"\xF7\xBF\xBF\xBF", {0x1FFFFF}},     // beyond Unicode, still decoded
      {"a\xE2\x82", {'a'}},                 // cut short by the terminator
      {"\xF0\x9F\x98", {}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(decodeForward(KEncoding::kUtf8, c.text), c.chars);
  }
}

// A sequence cut short stops on the terminator: the position never passes it, so a buffer
// ending right after the terminator is never over-read.
TEST(EncodingTest, TruncatedSequenceStopsOnTerminator) {
  const char *texts[] = {"\xC3", "\xE2\x82", "\xF0\x9F\x98"};
  for (const char *t : texts) {
    size_t length = strlen(t);
    // The copy ends exactly at the terminator, so any read past it leaves the allocation.
    std::vector<char> exact(t, t + length + 1);  // nothing readable after the terminator
    int32_t position = 0;
    EXPECT_EQ(KEncoding::decodeChar(KEncoding::kUtf8, exact.data(), &position, true), 0u);
    // A cut sequence leaves position on the terminator's index, not beyond it.
    EXPECT_EQ(position, static_cast<int32_t>(length));
    // Decoding again at the terminator answers 0 and stays put, so loops end cleanly.
    EXPECT_EQ(KEncoding::decodeChar(KEncoding::kUtf8, exact.data(), &position, true), 0u);
    EXPECT_EQ(position, static_cast<int32_t>(length));
    // Backward, the cut sequence's lead byte stands for itself.
    EXPECT_EQ(KEncoding::decodeChar(KEncoding::kUtf8, exact.data(), &position, false),
              static_cast<unsigned char>(t[0]));
    EXPECT_EQ(position, 0);
  }
}

TEST(EncodingTest, BackwardStepsOverWholeCharacters) {
  const char *text = "a\xC3\xA9\xF0\x9F\x98\x80";  // a, U+00E9, U+1F600
  // 7 is the terminator's index; the four-byte character starts at 3 and U+00E9 at 1.
  int32_t position = 7;
  EXPECT_EQ(KEncoding::decodeChar(KEncoding::kUtf8, text, &position, false), 0x1F600u);
  EXPECT_EQ(position, 3);
  EXPECT_EQ(KEncoding::decodeChar(KEncoding::kUtf8, text, &position, false), 0xE9u);
  EXPECT_EQ(position, 1);
  EXPECT_EQ(KEncoding::decodeChar(KEncoding::kUtf8, text, &position, false), uint32_t{'a'});
  // At the start of the text a backward step answers 0 and leaves position at 0.
  EXPECT_EQ(KEncoding::decodeChar(KEncoding::kUtf8, text, &position, false), 0u);
  EXPECT_EQ(position, 0);
}

TEST(EncodingTest, Utf16Surrogates) {
  struct Case {
    std::u16string text;
    std::vector<uint32_t> chars;
    int32_t count;  // countChars skips high surrogates only
  };
  const Case cases[] = {
      {u"\xD83D\xDE00", {0x1F600}, 1},
      {std::u16string{0xD83D, 'a'}, {0xD83D, 'a'}, 1},   // lone high surrogate kept as is
      {std::u16string{0xDE00, 0xD83D}, {0xDE00, 0xD83D}, 1},
      {std::u16string{'a', 0xDBFF, 0xDFFF}, {'a', 0x10FFFF}, 2},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.chars.size());
    EXPECT_EQ(decodeForward(KEncoding::kUtf16, c.text.c_str()), c.chars);
    EXPECT_EQ(decodeBackward(KEncoding::kUtf16, c.text.c_str()), c.chars);
    EXPECT_EQ(KEncoding::countChars(KEncoding::kUtf16, c.text.c_str()), c.count);
  }
}

TEST(EncodingTest, OffsetOfChar) {
  const char *two = "\xC3\xA9z";
  EXPECT_EQ(KEncoding::offsetOfChar(0, KEncoding::kUtf8, two), 0);
  // Offsets are in units: U+00E9 takes two bytes, so character 1 ('z') starts at 2.
  EXPECT_EQ(KEncoding::offsetOfChar(1, KEncoding::kUtf8, two), 2);
  // An index equal to the character count gives the terminator's offset, 3; one past it gives -1.
  EXPECT_EQ(KEncoding::offsetOfChar(2, KEncoding::kUtf8, two), 3);
  EXPECT_EQ(KEncoding::offsetOfChar(3, KEncoding::kUtf8, two), -1);
  EXPECT_EQ(KEncoding::offsetOfChar(-1, KEncoding::kUtf8, two), -1);
  std::u16string pair = u"\xD83D\xDE00x";
  // The pair takes two units, so 'x', character 1, is at unit 2.
  EXPECT_EQ(KEncoding::offsetOfChar(1, KEncoding::kUtf16, pair.c_str()), 2);
}

TEST(EncodingTest, InsertChar) {
  char text[16] = "ab";
  // Inserts before character 1, shifting "b" and the terminator right by the three bytes of
  // U+20AC.
  EXPECT_TRUE(KEncoding::insertChar(1, KEncoding::kUtf8, text, 0x20AC));
  EXPECT_STREQ(text, "a\xE2\x82\xAC" "b");
  // Index 3 equals the character count (a, U+20AC, b), so '!' is appended.
  EXPECT_TRUE(KEncoding::insertChar(3, KEncoding::kUtf8, text, '!'));
  EXPECT_STREQ(text, "a\xE2\x82\xAC" "b!");
  // Index 5 is past the count of 4, so the call fails and the text is left as it was.
  EXPECT_FALSE(KEncoding::insertChar(5, KEncoding::kUtf8, text, '?'));
  EXPECT_STREQ(text, "a\xE2\x82\xAC" "b!");

  char16_t wide[8] = u"xy";
  // A character above U+FFFF goes in as a two-unit pair ahead of "xy".
  EXPECT_TRUE(KEncoding::insertChar(0, KEncoding::kUtf16, wide, 0x1F600));
  EXPECT_EQ(std::u16string(wide), u"\xD83D\xDE00xy");

  uint32_t wider[4] = {'p', 0};
  EXPECT_TRUE(KEncoding::insertChar(1, KEncoding::kUtf32, wider, 'q'));
  EXPECT_EQ(wider[1], uint32_t{'q'});
  // Appending at index 1 moves the terminator to wider[2].
  EXPECT_EQ(wider[2], 0u);
}

TEST(EncodingTest, ToUtf16InsertsCarriageReturnsAndPairs) {
  char16_t out[32];
  // The result is a byte count including the terminator: a, CR, LF, b and 0 make 5 units of 2
  // bytes.
  EXPECT_EQ(KEncoding::toUtf16(32, out, "a\nb"), 5 * 2);
  EXPECT_EQ(std::u16string(out), u"a\r\nb");
  // The pair takes 2 units, the '?' for U+110000 one, the terminator one: 4 units.
  EXPECT_EQ(KEncoding::toUtf16(32, out, "\xF0\x9F\x98\x80\xF4\x90\x80\x80"), 4 * 2);
  EXPECT_EQ(std::u16string(out), u"\xD83D\xDE00?");  // U+110000 cannot be a pair
}

TEST(EncodingTest, FromUtf16InsertsCarriageReturnsAndCombinesPairs) {
  char out[32];
  std::u16string text = u"\xE9\n\xD83D\xDE00";
  // U+00E9 takes 2 bytes, CR LF 2, the combined pair 4 and the terminator 1.
  EXPECT_EQ(KEncoding::fromUtf16(text.c_str(), out, 32), 2 + 2 + 4 + 1);
  EXPECT_STREQ(out, "\xC3\xA9\r\n\xF0\x9F\x98\x80");
}

// Output stops two units before the maximum and never splits a character, so small
// maxima stay inside the buffer and the result is always terminated.
TEST(EncodingTest, ConversionsStayInsideSmallBuffers) {
  struct Case {
    int32_t maximum;
    std::u16string expected;
  };
  // Maximum counts units; with 7, a, CR LF, b and the pair fill 6 units and the terminator the
  // seventh, while 1 and 2 leave room for only a terminator.
  const Case toCases[] = {{0, u""}, {1, u""}, {2, u""}, {3, u"a"}, {4, u"a\r\n"},
                          {5, u"a\r\n"}, {6, u"a\r\nb"}, {7, u"a\r\nb\xD83D\xDE00"}};
  for (const Case &c : toCases) {
    SCOPED_TRACE(c.maximum);
    // One extra unit past the maximum holds a marker value that any overrun would change.
    std::vector<char16_t> out(c.maximum + 1, 0x7777);
    int32_t written = KEncoding::toUtf16(c.maximum, out.data(), "a\nb\xF0\x9F\x98\x80");
    EXPECT_EQ(out[c.maximum], 0x7777);  // the unit past the maximum is untouched
    // A maximum of 0 writes nothing, not even a terminator, and reports 0 bytes.
    if (c.maximum == 0) {
      EXPECT_EQ(written, 0);
      continue;
    }
    // The count is in bytes: (characters' units + terminator) times 2.
    EXPECT_EQ(written, static_cast<int32_t>(c.expected.size() + 1) * 2);
    EXPECT_EQ(std::u16string(out.data()), c.expected);
  }

  struct ByteCase {
    int32_t maximum;
    std::string expected;
  };
  // Maximum counts bytes: 6 fits 'a', the 4-byte U+1F600 and the terminator; at 4 and 5 the
  // character would not fit whole, so only "a" is written, and 'z' never fits.
  const ByteCase fromCases[] = {{1, ""}, {3, "a"}, {4, "a"}, {5, "a"}, {6, "a\xF0\x9F\x98\x80"}};
  std::u16string wide = u"a\xD83D\xDE00z";
  for (const ByteCase &c : fromCases) {
    SCOPED_TRACE(c.maximum);
    std::vector<char> out(c.maximum + 1, 0x77);
    int32_t written = KEncoding::fromUtf16(wide.c_str(), out.data(), c.maximum);
    EXPECT_EQ(out[c.maximum], 0x77);
    // fromUtf16 counts the terminator in its byte result.
    EXPECT_EQ(written, static_cast<int32_t>(c.expected.size() + 1));
    EXPECT_EQ(std::string(out.data()), c.expected);
  }
}
