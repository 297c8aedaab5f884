// HoNameTable: hashing, interning by identity and the string pool.
#include <gtest/gtest.h>

#include <string>

#include "core/name_table.h"

namespace {

// The hash as the table defines it, written out independently for a few texts.
uint32_t referenceHash(const std::string &text) {
  uint32_t n = static_cast<uint32_t>(text.size());
  uint32_t h = n, step = (n >> 5) | 1;
  size_t next = 0;
  for (int64_t l = n; l >= static_cast<int64_t>(step); l -= step) {
    int32_t c = static_cast<signed char>(text[next++]);
    h = h ^ ((h << 5) + (h >> 2) + static_cast<uint32_t>(c));
  }
  return h;
}

TEST(HoNameTable, HashMatchesTheDefinition) {
  EXPECT_EQ(HoNameTable::hash("", 0), 0u);
  // "a": h = 1 ^ ((1 << 5) + (1 >> 2) + 97) = 1 ^ 129 = 128
  EXPECT_EQ(HoNameTable::hash("a", 1), 128u);
  std::string long_text(100, 'x');
  long_text += "\xe9tat";  // bytes above 127 count as negative
  for (const std::string &text : {std::string("on_click"), std::string("\xff\xfe"), long_text}) {
    EXPECT_EQ(HoNameTable::hash(text.data(), text.size()), referenceHash(text)) << text;
  }
}

TEST(HoNameTable, InterningGivesOneCopyPerText) {
  HoNameTable names;
  const char *first = names.intern("door");
  std::string again = "door";
  EXPECT_EQ(names.intern(again.c_str()), first);
  EXPECT_NE(names.intern("Door"), first);  // case-sensitive
  EXPECT_EQ(names.find("door"), first);
  EXPECT_EQ(names.find("window"), nullptr);
  EXPECT_EQ(names.intern("door_x", 4), first);  // a prefix by length
  EXPECT_EQ(names.count(), 2);
}

TEST(HoNameTable, ManyNamesAcrossPoolChunksStayIntact) {
  HoNameTable names;
  std::vector<const char *> kept;
  for (int i = 0; i < 20000; i++) kept.push_back(names.intern(("name_" + std::to_string(i)).c_str()));
  std::string huge(70000, 'q');  // larger than a pool chunk
  const char *big = names.intern(huge.c_str());
  EXPECT_EQ(std::string(big), huge);
  for (int i = 0; i < 20000; i += 997) {
    EXPECT_EQ(std::string(kept[i]), "name_" + std::to_string(i));
    EXPECT_EQ(names.find(("name_" + std::to_string(i)).c_str()), kept[i]);
  }
}

}  // namespace
