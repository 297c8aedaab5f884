// HoArray growth and removal rules.
#include <gtest/gtest.h>

#include "core/ho_array.h"

namespace {

// The array stores pointers, so these 40 ints supply distinct addresses to compare against.
int items[40];

TEST(HoArray, AppendGrowsByTheStep) {
  HoArray<int> array;
  EXPECT_EQ(array.capacity(), 0);
  for (int i = 0; i < 11; i++) array.append(&items[i]);
  EXPECT_EQ(array.count(), 11);
  // Eleven entries leave a capacity of 20.
  EXPECT_EQ(array.capacity(), 20);
  for (int i = 0; i < 11; i++) EXPECT_EQ(array[i], &items[i]);
}

// Inserting at 25 in a one-entry array makes the count 26 and fills slots 1 to 24 with null; the
// capacity grows to 30, enough for index 25.
TEST(HoArray, InsertPastTheEndGrowsUntilTheIndexFitsAndZeroFills) {
  HoArray<int> array;
  array.append(&items[0]);
  array.insertAt(25, &items[1]);
  EXPECT_EQ(array.capacity(), 30);
  EXPECT_EQ(array.count(), 26);
  for (int i = 1; i < 25; i++) EXPECT_EQ(array[i], nullptr) << i;
  EXPECT_EQ(array[25], &items[1]);
}

// Past the grow step the capacity grows by half: a long array fills in few reallocations
// and never holds more than half as much again as it needs.
TEST(HoArray, LongArraysGrowGeometrically) {
  HoArray<int> array;
  // With a grow step of 1, 100000 appends must still take fewer than 40 reallocations.
  array.setGrowStep(1);
  int growths = 0;
  for (int i = 0; i < 100000; i++) {
    int32_t before = array.capacity();
    array.append(&items[i % 40]);
    if (array.capacity() != before) growths++;
  }
  EXPECT_EQ(array.count(), 100000);
  EXPECT_LT(growths, 40);
  EXPECT_LE(array.capacity(), 150000);
  // Inserting far past the end pads the 150000 slots between with null.
  array.insertAt(250000, &items[1]);
  EXPECT_EQ(array.count(), 250001);
  EXPECT_GT(array.capacity(), 250000);
  for (int i = 100000; i < 250000; i++) ASSERT_EQ(array[i], nullptr) << i;
  EXPECT_EQ(array[250000], &items[1]);
}

TEST(HoArray, InsertInsideOpensASlot) {
  HoArray<int> array;
  for (int i = 0; i < 3; i++) array.append(&items[i]);
  array.insertAt(1, &items[9]);
  ASSERT_EQ(array.count(), 4);
  EXPECT_EQ(array[0], &items[0]);
  EXPECT_EQ(array[1], &items[9]);
  EXPECT_EQ(array[2], &items[1]);
  EXPECT_EQ(array[3], &items[2]);
}

TEST(HoArray, RemoveMovesTheLastEntryIntoTheSlot) {
  HoArray<int> array;
  for (int i = 0; i < 4; i++) array.append(&items[i]);
  // Removal by value moves the last entry into the freed slot, so order is not kept. It returns
  // false when the pointer is absent.
  EXPECT_TRUE(array.remove(&items[1]));
  ASSERT_EQ(array.count(), 3);
  EXPECT_EQ(array[0], &items[0]);
  EXPECT_EQ(array[1], &items[3]);
  EXPECT_EQ(array[2], &items[2]);
  EXPECT_FALSE(array.remove(&items[1]));
  array.removeAt(2);
  // Index 7 is past the count of 2, so nothing is removed.
  array.removeAt(7);  // out of range: ignored
  EXPECT_EQ(array.count(), 2);
}

}  // namespace
