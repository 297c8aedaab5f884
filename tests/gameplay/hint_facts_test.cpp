// The hint scan's questions answered from the hidden-object records and the items: which
// objects are still to find, where a complex one goes, and when an item is ready to use.
#include <gtest/gtest.h>

#include "gameplay/hint_facts.h"
#include "gameplay/inventory_item.h"
#include "scene/element.h"
#include "scene/hidden_object_records.h"

namespace {

TEST(GameplayHintFacts, StillToFindFollowsTheRecords) {
  HoGameplayHintFacts facts;
  HoHiddenObjectEntry entry;
  HoElement object, picked, target, plain;
  HoHiddenObjectState record, pickedRecord;
  entry.index = 11;  // the last slot on the list
  object.hiddenObject = &record;
  picked.hiddenObject = &pickedRecord;
  record.entry = &entry;
  record.picked = &picked;
  record.target = &target;
  EXPECT_TRUE(facts.stillToFind(&object));
  EXPECT_EQ(facts.dropTarget(&object), &target);
  EXPECT_FALSE(facts.stillToFind(&plain));
  EXPECT_EQ(facts.dropTarget(&plain), nullptr);
  EXPECT_FALSE(facts.stillToFind(nullptr));

  // Each of these alone takes the object out of the hints.
  struct Case {
    const char *what;
    void (*apply)(HoHiddenObjectState &record, HoHiddenObjectState &picked);
  };
  // A name waiting in the reserve cannot be found yet, nor one not laid out.
  static HoHiddenObjectEntry reserve, unplaced;
  reserve.index = 12;
  const Case cases[] = {
      {"not listed", [](HoHiddenObjectState &r, HoHiddenObjectState &) { r.entry = nullptr; }},
      {"waiting in the reserve", [](HoHiddenObjectState &r, HoHiddenObjectState &) { r.entry = &reserve; }},
      {"not laid out yet", [](HoHiddenObjectState &r, HoHiddenObjectState &) { r.entry = &unplaced; }},
      {"found", [](HoHiddenObjectState &r, HoHiddenObjectState &) { r.found = 1; }},
      {"placed or clicked", [](HoHiddenObjectState &r, HoHiddenObjectState &) { r.clicked = 1; }},
      {"its picked element clicked", [](HoHiddenObjectState &, HoHiddenObjectState &p) { p.clicked = 1; }},
  };
  for (const Case &each : cases) {
    HoHiddenObjectState r = record, p = pickedRecord;
    object.hiddenObject = &r;
    picked.hiddenObject = &p;
    each.apply(r, p);
    EXPECT_FALSE(facts.stillToFind(&object)) << each.what;
  }
  // A picked element without a record of its own does not hide the object.
  object.hiddenObject = &record;
  picked.hiddenObject = nullptr;
  EXPECT_TRUE(facts.stillToFind(&object));
}

TEST(GameplayHintFacts, AnItemIsReadyWhenEveryPieceIsInHandAndUnused) {
  HoGameplayHintFacts facts;
  struct Case {
    float picked, used, count, total;
    bool ready;
  };
  const Case cases[] = {
      {1, 0, 2, 2, true},   {0, 0, 2, 2, false}, {1, 1, 2, 2, false},
      {1, 0, 1, 2, false},  {1, 0, 1.4f, 1, true},
  };
  for (const Case &each : cases) {
    HoInventoryItem item;
    initInventoryItem(&item, "key");
    item.picked.setNumber(each.picked);
    item.used.setNumber(each.used);
    item.count.setNumber(each.count);
    item.totalCount.setNumber(each.total);
    EXPECT_EQ(facts.itemReady(nullptr, &item), each.ready)
        << each.picked << " " << each.used << " " << each.count << " " << each.total;
  }
  EXPECT_FALSE(facts.itemReady(nullptr, nullptr));
}

}  // namespace
