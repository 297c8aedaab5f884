// Typed values in the record stream: every kind written by one world and read back by
// another built from the same scenes, references found again by name, and lists.
#include "persistence/save_values.h"

#include <gtest/gtest.h>

#include "persistence_test_support.h"
#include "script/value_text.h"

namespace {

using persistence_test::TestWorld;

class SaveValues : public testing::Test {
 protected:
  SaveValues() {
    for (TestWorld *world : {&a, &b}) {
      world->element("office", "door");
      world->registry.createGroup(world->scene("office"), "furniture");
      findFunction(world->scene("office")->script, "open_door");
      findTask(world->scene("office")->script, "find_key");
      findEvent(world->scene("office")->script, "creak");
      findFunction(world->context.globalScript, "on_startup");
    }
    a.element("office", "only_in_a");
  }

  std::vector<uint8_t> write(HoValue &value) {
    HoSaveStream out(&a, &a.context.names());
    EXPECT_TRUE(transferValue(out, value)) << out.error();
    return out.bytes();
  }
  // The printed form of value after a trip from world a to world b.
  std::string trip(HoValue value, HoValue *into = nullptr) {
    std::vector<uint8_t> file = write(value);
    HoValue scratch;
    HoValue &target = into ? *into : scratch;
    HoSaveStream check(&b, &b.context.names(), file.data(), file.size(), HoStreamMode::kCheck);
    EXPECT_TRUE(transferValue(check, target) && check.atEnd()) << check.error();
    HoSaveStream in(&b, &b.context.names(), file.data(), file.size(), HoStreamMode::kApply);
    EXPECT_TRUE(transferValue(in, target) && in.atEnd()) << in.error();
    std::string out;
    appendValueText(&b.context, out, target);
    return out + "/" + std::to_string(target.kind);
  }
  HoValue object(int32_t kind, void *pointer) {
    HoValue value;
    value.set(kind, pointer);
    return value;
  }

  TestWorld a, b;
};

TEST_F(SaveValues, EveryKindComesBack) {
  HoScript *office = a.scene("office")->script;
  HoValue number, text, empty;
  number.setNumber(-2.5f);
  text.setText(a.text("hello"));
  struct Case {
    HoValue value;
    const char *printed;
  } cases[] = {
      {empty, "?/0"},
      {number, "-2.50/1"},
      {text, "hello/2"},
      {object(kValueElement, a.element("office", "door")), "$office:door/3"},
      {object(kValueGroup, a.scene("office")->groups[0]), "$$furniture/4"},
      {object(kValueScene, a.scene("office_zz_desk")), "c'office_zz_desk/5"},
      {object(kValueItem, persistence_test::fakeItem(1)), "^lamp/6"},
      {object(kValueSound, persistence_test::fakeSound(0)), "s'data/sounds/creak.wav/7"},
      {object(kValueFunction, findFunction(office, "open_door")), "&office:open_door/8"},
      {object(kValueFunction, findFunction(a.context.globalScript, "on_startup")), "&game:on_startup/8"},
      {object(kValueTask, findTask(office, "find_key")), "@office:find_key/9"},
      {object(kValueEvent, findEvent(office, "creak")), "!office:creak/10"},
  };
  for (const Case &c : cases) EXPECT_EQ(trip(c.value), c.printed);
}

// A name the other world does not have, and a reference to nothing, read as nothing; blocks
// and references carry no payload and read as empty.
TEST_F(SaveValues, MissingObjectsAndPayloadlessKindsReadAsNothing) {
  EXPECT_EQ(trip(object(kValueElement, a.element("office", "only_in_a"))), "?/3");
  EXPECT_EQ(trip(object(kValueElement, nullptr)), "?/3");
  EXPECT_EQ(trip(object(kValueTask, findTask(a.scene("hall")->script, "only_in_a"))), "?/9");
  for (int32_t kind : {int32_t{kValueBlock}, int32_t{kValueVariable}, int32_t{kValueIndex}, int32_t{kValueProperty},
                       int32_t{kValueSceneObject}, int32_t{99}}) {
    HoValue value = object(kind, &a);  // a pointer that must not be followed
    EXPECT_EQ(trip(value), "?/0") << kind;
  }
}

// Lists keep their length, absent entries and nesting; entries already in the list being
// read into keep their storage, so variables aliased to them see the new values.
TEST_F(SaveValues, ListsKeepShapeAndAliases) {
  HoScript *hall = a.scene("hall")->script;
  findVariable(hall, "#grid_01")->value->setNumber(1.0f);
  findVariable(hall, "#grid_03")->value->setText(a.text("three"));
  HoValue *inner = findVariable(hall, "#grid_04")->value;
  inner->set(kValueList, a.context.newList());
  HoValue *deep = a.context.newValue();
  deep->setNumber(7.0f);
  inner->list->insertAt(2, deep);
  HoValue grid = *findVariable(hall, "#grid")->value;

  HoScript *target = b.scene("hall")->script;
  HoValue *alias = findVariable(target, "#grid_03")->value;  // entry 3 of b's #grid
  HoValue *list = findVariable(target, "#grid")->value;
  trip(grid, list);
  ASSERT_EQ(list->kind, kValueList);
  ASSERT_EQ(list->list->count(), 5);
  EXPECT_EQ(list->list->get(0), nullptr);
  EXPECT_EQ(list->list->get(1)->number, 1.0f);
  EXPECT_EQ(list->list->get(2), nullptr);
  EXPECT_EQ(list->list->get(3), alias);
  EXPECT_STREQ(alias->text, "three");
  ASSERT_EQ(list->list->get(4)->kind, kValueList);
  EXPECT_EQ(list->list->get(4)->list->get(2)->number, 7.0f);
}

// A list that holds itself cannot be written; a file that nests lists deeper than any game
// does, or claims more entries than it holds, fails the check pass that loading runs first,
// without exhausting memory or the stack.
TEST_F(SaveValues, CyclesDeepNestingAndLyingCountsFail) {
  HoValue cycle = object(kValueList, a.context.newList());
  cycle.list->append(&cycle);
  HoSaveStream out(&a, &a.context.names());
  EXPECT_FALSE(transferValue(out, cycle));

  HoSaveStream deep(nullptr, nullptr);
  for (int i = 0; i < 100; i++) {
    int32_t kind = kValueList, count = 1;
    uint8_t present = 1;
    deep.structure(kind), deep.structure(count), deep.structure(present);
  }
  HoSaveStream lying(nullptr, nullptr);
  int32_t kind = kValueList, count = 1 << 19;
  lying.structure(kind), lying.structure(count);
  for (const std::vector<uint8_t> &file : {deep.bytes(), lying.bytes()}) {
    HoValue value;
    HoSaveStream in(&b, &b.context.names(), file.data(), file.size(), HoStreamMode::kCheck);
    EXPECT_FALSE(transferValue(in, value));
    EXPECT_EQ(value.kind, kValueEmpty);
  }
}

}  // namespace
