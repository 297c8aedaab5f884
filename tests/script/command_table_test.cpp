// The command table: rows, order, kinds, signatures and the exact look-up.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "script/command.h"

namespace {

// The table has 94 rows and an end row at index 94 whose name is empty. Each signature has one
// character per parameter, every name looks up its own row, and no row has a handler until one is
// set.
TEST(CommandTable, HasAllRowsInOrderWithCounts) {
  const HoCommandSpec *table = commandTable();
  ASSERT_EQ(commandCount(), 94);
  EXPECT_STREQ(table[94].name, "");  // the end row
  EXPECT_STREQ(table[0].name, "include");
  EXPECT_STREQ(table[93].name, "skip_to");
  int kinds[8] = {};
  for (int i = 0; i < 94; i++) {
    EXPECT_EQ(table[i].parameterCount, static_cast<int32_t>(std::strlen(table[i].signature)))
        << table[i].name;
    EXPECT_EQ(findCommandSpec(table[i].name), &table[i]) << table[i].name;
    EXPECT_EQ(table[i].handler, nullptr);
    // kinds has 8 entries, so every row's kind must be below 8. Kinds 0, 4 and 6 account for 89 of
    // the 94 rows.
    kinds[table[i].kind]++;
  }
  EXPECT_EQ(kinds[0], 73);
  EXPECT_EQ(kinds[4], 2);
  EXPECT_EQ(kinds[6], 14);
  struct Row {
    const char *name;
    int kind;
    const char *signature;
  } rows[] = {{"fun", 3, "fXXXXXXXXB"}, {"if", 0, "*x*bxb"},
              {"on_move", 6, "e**B"},   {"task", 4, "xvb"},
              {"on", 5, "aB"},          {"init", 2, "B"},
              {"on_completed", 7, "B"}, {"set_input_text", 0, "exxxxxxxx"}};
  for (const Row &row : rows) {
    const HoCommandSpec *spec = findCommandSpec(row.name);
    ASSERT_NE(spec, nullptr) << row.name;
    EXPECT_EQ(spec->kind, row.kind) << row.name;
    EXPECT_STREQ(spec->signature, row.signature) << row.name;
  }
}

TEST(CommandTable, LookUpIsExact) {
  for (const char *name : {"", "Quit", "qui", "quit ", "on_clicked", "{", "?"}) {
    EXPECT_EQ(findCommandSpec(name), nullptr) << name;
  }
  // With a length, only that many characters are compared, so the first 4 characters of "quitx"
  // find quit.
  EXPECT_EQ(findCommandSpec("quitx", 4), findCommandSpec("quit"));
}

TEST(CommandTable, HandlersHaveASlot) {
  auto handler = [](HoScript *, HoCommand *) {};
  EXPECT_TRUE(setCommandHandler("skip_to", handler));
  EXPECT_EQ(findCommandSpec("skip_to")->handler, handler);
  // The handler is stored in the shared table, so it is cleared again; HasAllRowsInOrderWithCounts
  // expects every handler to be null.
  EXPECT_TRUE(setCommandHandler("skip_to", nullptr));
  EXPECT_FALSE(setCommandHandler("nothing", handler));
}

}  // namespace
