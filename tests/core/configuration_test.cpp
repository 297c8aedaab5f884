// HoConfiguration: splitting, value storage, lookup and loading through the resource manager.
#include <gtest/gtest.h>

#include <string>

#include "core/configuration.h"
#include "core/name_table.h"

namespace {

// The comment and empty lines give no entry, so seven lines give five entries. Each line splits at
// its first '=' with no trimming. A line without '=' gets the empty key and the whole line as its
// text. Both duplicates are kept.
TEST(Configuration, LinesBecomeEntriesExactlyAsWritten) {
  HoNameTable names;
  HoConfiguration config(&names);
  config.loadFromText(
      "; a comment\r\n"
      "\r\n"
      "hud.inventory.visible_items=12x\r\n"
      "key = spaced \r\n"
      "no equals sign\r\n"
      "a=b=c\r\n"
      "hud.inventory.visible_items=3\r\n");
  ASSERT_EQ(config.entries().count(), 5);
  // The first entry reads "12x": 1 * 10 + 2 = 12, then 'x' adds 120 - 48 = 72 to 120, giving 192,
  // so the later 3 is never seen.
  EXPECT_EQ(config.getInteger("hud.inventory.visible_items", 8), 192);  // first one wins
  // Index 1 because the first duplicate is entry 0.
  EXPECT_EQ(config.findEntry("key "), config.entries()[1]);
  EXPECT_STREQ(config.getText("key ", nullptr), " spaced ");
  EXPECT_EQ(config.findEntry("key"), nullptr);
  EXPECT_STREQ(config.getText("", nullptr), "no equals sign");
  EXPECT_STREQ(config.getText("a", nullptr), "b=c");
  EXPECT_STREQ(config.getText("missing", "fallback"), "fallback");
  EXPECT_EQ(config.getInteger("missing", 8), 8);
  EXPECT_EQ(config.findEntry("HUD.inventory.visible_items"), nullptr);  // case-sensitive
}

// A value of 31 characters fits shortText and is also read as numbers. At 32 characters the value
// goes only to longText, with shortText empty and both numbers 0. getText still returns it.
TEST(Configuration, LongValuesAreKeptAsTextOnly) {
  HoNameTable names;
  HoConfiguration config(&names);
  std::string v31(31, '1'), v32(32, '2');
  config.loadFromText(("short=" + v31 + "\nlong=" + v32 + "\nreal=2.5\n").c_str());
  const HoConfigEntry *shortEntry = config.findEntry("short");
  ASSERT_NE(shortEntry, nullptr);
  EXPECT_EQ(shortEntry->longText, nullptr);
  EXPECT_EQ(std::string(shortEntry->shortText), v31);
  EXPECT_NE(shortEntry->integer, 0);
  const HoConfigEntry *longEntry = config.findEntry("long");
  ASSERT_NE(longEntry, nullptr);
  EXPECT_STREQ(longEntry->shortText, "");
  EXPECT_EQ(std::string(longEntry->longText), v32);
  EXPECT_EQ(longEntry->integer, 0);
  EXPECT_EQ(longEntry->real, 0.0f);
  EXPECT_EQ(std::string(config.getText("long", "")), v32);
  EXPECT_FLOAT_EQ(config.getReal("real", 0.0f), 2.5f);
}

// Both configurations intern keys in the same name table, so equal keys are one pointer.
TEST(Configuration, KeysSharePointersAcrossConfigurations) {
  HoNameTable names;
  HoConfiguration first(&names), second(&names);
  first.loadFromText("music=1\n");
  second.loadFromText("music=2\n");
  EXPECT_EQ(first.entries()[0]->key, second.entries()[0]->key);
}

// Lookup only finds names in the table, so a key never loaded leaves the table's count unchanged.
TEST(Configuration, NeverInternedKeyIsAnsweredWithoutInterning) {
  HoNameTable names;
  HoConfiguration config(&names);
  config.loadFromText("a=1\n");
  int32_t before = names.count();
  EXPECT_EQ(config.findEntry("never.seen.key"), nullptr);
  EXPECT_EQ(names.count(), before);
  EXPECT_EQ(names.find("never.seen.key"), nullptr);
}

// 250 entries go past one pool block; unload drops them all, so lookups fail afterwards.
TEST(Configuration, ManyEntriesSpanPoolBlocksAndUnloadEmpties) {
  HoNameTable names;
  HoConfiguration config(&names);
  std::string text;
  for (int i = 0; i < 250; i++) text += "k" + std::to_string(i) + "=" + std::to_string(i) + "\n";
  config.loadFromText(text.c_str());
  ASSERT_EQ(config.entries().count(), 250);
  EXPECT_EQ(config.getInteger("k0", -1), 0);
  EXPECT_EQ(config.getInteger("k249", -1), 249);
  config.unload();
  EXPECT_EQ(config.entries().count(), 0);
  EXPECT_EQ(config.findEntry("k1"), nullptr);
}

}  // namespace
