// The record stream: block scrambling and check bytes, primitive values, strings, the
// header, and the three modes (write, check, apply).
#include "persistence/save_stream.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/name_table.h"
#include "persistence/save_scramble.h"

namespace {

// Writes an int32, a float, a byte and three strings (absent, empty, "door").
std::vector<uint8_t> primitivesFile(int32_t version = kSaveVersion) {
  HoSaveStream out(nullptr, nullptr, version);
  int32_t number = -123456;
  float real = 2.5f;
  uint8_t byte = 200;
  std::string empty, door = "door";
  bool absent = false, present = true;
  EXPECT_TRUE(out.header(0x12345678) && out.int32(number) && out.real(real) && out.byte(byte) &&
              out.string(empty, absent) && out.string(empty, present) && out.string(door, present));
  return out.bytes();
}

TEST(SaveScramble, RestoresEveryBlockSizeAtAnyPosition) {
  for (uint32_t position : {0u, 1u, 15u, 65536u, 0xFFFFFFF0u}) {
    for (size_t size : {0, 1, 4, 300, 65535}) {
      std::vector<uint8_t> plain(size);
      for (size_t i = 0; i < size; i++) plain[i] = static_cast<uint8_t>(i * 7);
      std::vector<uint8_t> stored = plain;
      uint8_t check = scrambleBlock(position, stored.data(), size);
      if (size >= 4) {
        EXPECT_NE(stored, plain) << position << " " << size;
      }
      EXPECT_EQ(blockCheckByte(position, stored.data(), size), check);
      unscrambleBlock(position, stored.data(), size);
      EXPECT_EQ(stored, plain) << position << " " << size;
    }
  }
}

// The same bytes stored at another position look different: the key follows the position.
TEST(SaveScramble, KeyDependsOnThePosition) {
  std::vector<uint8_t> a(16, 0x41), b(16, 0x41);
  scrambleBlock(100, a.data(), a.size());
  scrambleBlock(117, b.data(), b.size());
  EXPECT_NE(a, b);
}

TEST(SaveStream, PrimitivesRoundTripAndOnlyApplyingAssigns) {
  std::vector<uint8_t> file = primitivesFile();
  // header 15 + int 5 + float 5 + byte 2 + absent 5 + empty 5+1 + "door" 5+5
  EXPECT_EQ(file.size(), 48u);
  HoNameTable names;
  for (HoStreamMode mode : {HoStreamMode::kCheck, HoStreamMode::kApply}) {
    HoSaveStream in(nullptr, &names, file.data(), file.size(), mode);
    int32_t number = 0;
    float real = 0;
    uint8_t byte = 0;
    const char *absent = "x", *empty = "x", *door = "x";
    ASSERT_TRUE(in.header() && in.int32(number) && in.real(real) && in.byte(byte) && in.string(absent) &&
                in.string(empty) && in.string(door))
        << in.error();
    EXPECT_TRUE(in.atEnd());
    EXPECT_EQ(in.version, kSaveVersion);
    if (mode == HoStreamMode::kCheck) {
      EXPECT_EQ(number, 0);
      EXPECT_EQ(byte, 0);
      // Checking interns nothing: a text never interned reads as null, a known one as itself.
      EXPECT_EQ(door, nullptr);
      EXPECT_EQ(names.find("door"), nullptr);
    } else {
      EXPECT_EQ(number, -123456);
      EXPECT_EQ(real, 2.5f);
      EXPECT_EQ(byte, 200);
      EXPECT_EQ(absent, nullptr);
      EXPECT_STREQ(empty, "");
      EXPECT_EQ(door, names.find("door"));  // interned: equal texts share storage
    }
  }
}

// Every single flipped bit and every truncation of a file is caught by some block.
TEST(SaveStream, EveryFlippedBitAndEveryTruncationFails) {
  std::vector<uint8_t> file = primitivesFile();
  auto reads = [](const std::vector<uint8_t> &bytes) {
    HoSaveStream in(nullptr, nullptr, bytes.data(), bytes.size(), HoStreamMode::kCheck);
    int32_t number;
    float real;
    uint8_t byte;
    const char *text;
    return in.header() && in.int32(number) && in.real(real) && in.byte(byte) && in.string(text) &&
           in.string(text) && in.string(text) && in.atEnd();
  };
  ASSERT_TRUE(reads(file));
  for (size_t i = 0; i < file.size(); i++) {
    for (int bit = 0; bit < 8; bit++) {
      std::vector<uint8_t> damaged = file;
      damaged[i] ^= static_cast<uint8_t>(1 << bit);
      EXPECT_FALSE(reads(damaged)) << "byte " << i << " bit " << bit;
    }
    EXPECT_FALSE(reads(std::vector<uint8_t>(file.begin(), file.begin() + i))) << "cut at " << i;
  }
}

TEST(SaveStream, HeaderCopiesMustMatch) {
  // Two files whose headers differ only in R: splice the second copy of one into the other.
  HoSaveStream a(nullptr, nullptr), b(nullptr, nullptr);
  ASSERT_TRUE(a.header(1) && b.header(2));
  EXPECT_NE(a.bytes(), b.bytes());  // R is what makes two saves of one game differ
  std::vector<uint8_t> mixed = a.bytes();
  std::memcpy(mixed.data() + 5, b.bytes().data() + 5, 5);  // same position, so it checks
  HoSaveStream in(nullptr, nullptr, mixed.data(), mixed.size(), HoStreamMode::kApply);
  EXPECT_FALSE(in.header());
  EXPECT_NE(in.error().find("header copies differ"), std::string::npos);
}

// Lengths and counts are refused before anything is allocated for them.
TEST(SaveStream, ImpossibleLengthsAndCountsFail) {
  struct Case {
    int32_t length;
    bool ok;
  };
  for (Case c : {Case{-2, false}, Case{65536, false}, Case{0x7fffffff, false}, Case{5, false}, Case{-1, true}}) {
    HoSaveStream out(nullptr, nullptr);
    int32_t length = c.length;
    ASSERT_TRUE(out.structure(length));
    HoSaveStream in(nullptr, nullptr, out.bytes().data(), out.bytes().size(), HoStreamMode::kApply);
    std::string text;
    bool present;
    EXPECT_EQ(in.string(text, present), c.ok) << c.length;
  }
  std::vector<uint8_t> few(20);
  HoSaveStream in(nullptr, nullptr, few.data(), few.size(), HoStreamMode::kCheck);
  EXPECT_TRUE(in.checkCount(10, 100, 2, "entry"));
  EXPECT_FALSE(in.checkCount(11, 100, 2, "entry"));
  EXPECT_NE(in.error().find("impossible entry count 11"), std::string::npos);
  EXPECT_FALSE(in.checkCount(-1, 100, 0, "entry"));
}

TEST(SaveStream, StringsUpToTheBlockLimit) {
  std::string longest(kMaxBlockSize, 'a'), tooLong(kMaxBlockSize + 1, 'a');
  bool present = true;
  HoSaveStream out(nullptr, nullptr);
  EXPECT_TRUE(out.string(longest, present));
  EXPECT_FALSE(out.string(tooLong, present));
  HoSaveStream in(nullptr, nullptr, out.bytes().data(), out.bytes().size(), HoStreamMode::kApply);
  std::string back;
  ASSERT_TRUE(in.string(back, present));
  EXPECT_EQ(back, longest);
}

}  // namespace
