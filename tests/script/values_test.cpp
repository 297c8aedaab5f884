// Values: readings, variables and their two-digit alias, deref and the printed forms.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "script/deref.h"
#include "script/resolve.h"
#include "script/value_text.h"
#include "script_test_support.h"

namespace {

using script_test::Fixture;

// Resolves the text as a parameter of the given letter into a fresh slot and returns that slot by
// value.
HoValue resolved(Fixture &f, char letter, const char *text) {
  HoValue slot;
  resolveParameter(f.script, letter, text, &slot);
  return slot;
}

// The text the runtime would show for the value, using the fixture's context.
std::string printed(Fixture &f, const HoValue &value) {
  std::string out;
  appendValueText(&f.context, out, value);
  return out;
}

TEST(Values, Readings) {
  HoValue value;
  value.setNumber(2.5f);
  // As expected here, asInteger rounds halves away from zero: 2.5 gives 3 and -2.5 gives -3.
  EXPECT_EQ(value.asInteger(), 3);
  value.setNumber(-2.5f);
  EXPECT_EQ(value.asInteger(), -3);
  value.setNumber(std::numeric_limits<float>::infinity());
  // Infinity saturates at the largest 32-bit integer, and NaN reads as 0.
  EXPECT_EQ(value.asInteger(), 2147483647);
  value.setNumber(std::nanf(""));
  EXPECT_EQ(value.asInteger(), 0);
  value.setText("7");
  // Text holding a digit does not convert: it reads as 0, and a number has no text.
  EXPECT_EQ(value.asNumber(), 0.0f);
  EXPECT_EQ(value.asInteger(), 0);
  EXPECT_STREQ(value.asText(), "7");
  value.setNumber(7.0f);
  EXPECT_EQ(value.asText(), nullptr);
}

TEST(Values, NumbersPrintWithTwoDecimalsUnlessWhole) {
  struct Case {
    float number;
    const char *text;
  } cases[] = {{3.0f, "3"},      {2.5f, "2.50"},       {0.004f, "0"},
               {1.999f, "2"},    {-0.25f, "-0.25"},    {-3.0f, "-3"},
               {0.125f, "0.12"}, {1e9f, "1000000000"}, {-0.004f, "0"}};
  // Whole numbers after rounding to two places print without decimals: 1.999 gives 2, 0.004 and
  // -0.004 give 0 with no sign, and 0.125 gives 0.12.
  for (const Case &c : cases) {
    std::string out;
    appendNumberText(out, c.number);
    EXPECT_EQ(out, c.text) << c.number;
  }
  std::string huge;
  appendNumberText(huge, std::numeric_limits<float>::infinity());
  EXPECT_EQ(huge, "inf");
}

TEST(Values, PrintedForms) {
  Fixture f;
  HoValue value;
  // An empty value prints as ?.
  EXPECT_EQ(printed(f, value), "?");
  value.setText("hello");
  EXPECT_EQ(printed(f, value), "hello");
  // References print with their script's name; the !! event belongs to the global script, so it
  // shows game.
  EXPECT_EQ(printed(f, resolved(f, '*', "&fn")), "&test:fn");
  EXPECT_EQ(printed(f, resolved(f, '*', "@tk")), "@test:tk");
  EXPECT_EQ(printed(f, resolved(f, '*', "!!ev")), "!game:ev");
  EXPECT_EQ(printed(f, resolved(f, '*', "c'nowhere")), "?");  // a reference to nothing
  HoValue variable = resolved(f, 'v', "#n");
  // Dereferencing the variable gives its storage, so setting a number there changes what the
  // variable prints.
  deref(f.script, &variable, HoCreate::kNo)->setNumber(4.0f);
  EXPECT_EQ(printed(f, variable), "4");
  HoValue list;
  list.set(kValueList, f.context.newList());
  // An empty list prints as nothing.
  EXPECT_EQ(printed(f, list), "");
}

TEST(Variables, TwoDigitAliasMakesAList) {
  Fixture f;
  // A name ending in an underscore and two digits also creates the list named by its prefix, long
  // enough to hold that index: 07 gives 8 entries, the last being this variable's value.
  HoVariable *door = findVariable(f.script, "$door_07");
  HoVariable *list = f.script->variables.find(f.context.names().find("$door"));
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->value->kind, kValueList);
  EXPECT_EQ(list->value->list->count(), 8);
  EXPECT_EQ((*list->value->list)[7], door->value);
  // Created in reverse order the entries keep their indices.
  HoVariable *second = findVariable(f.script, "$door_02");
  // A lower index created later fills its own slot without moving entry 7.
  EXPECT_EQ((*list->value->list)[2], second->value);
  EXPECT_EQ((*list->value->list)[7], door->value);
  // Short names and names without two digits make no list.
  findVariable(f.script, "$_1");
  findVariable(f.script, "#a_x1");
  EXPECT_EQ(f.script->variables.find(f.context.names().find("#a")), nullptr);
  EXPECT_EQ(door->serialise, 1);
}

TEST(Variables, GridAliasSharesStorageWithIndexing) {
  Fixture f;
  // The alias #grid_25 and the index [2,5] reach one storage, so a write through either is read
  // through the other.
  HoValue alias = resolved(f, 'v', "#grid_25");
  HoValue indexed = resolved(f, 'v', "#grid[2,5]");
  HoValue *place = deref(f.script, &indexed, HoCreate::kYes);
  ASSERT_NE(place, nullptr);
  EXPECT_EQ(place, deref(f.script, &alias, HoCreate::kNo));
  place->setNumber(9.0f);
  EXPECT_EQ(deref(f.script, &alias, HoCreate::kNo)->asInteger(), 9);
}

TEST(Variables, ExternalStorage) {
  Fixture f;
  HoValue storage;
  storage.setNumber(0.5f);
  // Given storage, the variable points at the caller's value; looking the name up again returns
  // the same variable.
  HoVariable *variable = findVariable(f.global, "##music_volume", &storage);
  EXPECT_EQ(variable->value, &storage);
  EXPECT_EQ(findVariable(f.global, "##music_volume"), variable);
  HoVariable *scene = f.script->variables.find(f.context.names().find("#scene"));
  ASSERT_NE(scene, nullptr);
  // #scene exists without being looked up and is bound to the script's sceneValue.
  EXPECT_EQ(scene->value, &f.script->sceneValue);
  // A local name has no scope to live in here, so none is created.
  EXPECT_EQ(findVariable(f.script, "%local"), nullptr);  // no scope
}

TEST(Deref, ListEntries) {
  Fixture f;
  HoValue entry = resolved(f, 'v', "#list[3]");
  // With kNo nothing is created, and the list does not exist yet.
  EXPECT_EQ(deref(f.script, &entry, HoCreate::kNo), nullptr);  // not a list yet
  // With kYes the list and entry 3 are created, and later kNo lookups return the same place.
  HoValue *place = deref(f.script, &entry, HoCreate::kYes);
  ASSERT_NE(place, nullptr);
  EXPECT_EQ(place, deref(f.script, &entry, HoCreate::kNo));
  HoValue beyond = resolved(f, 'v', "#list[4]");
  // Index 4 lies past the list's end.
  EXPECT_EQ(deref(f.script, &beyond, HoCreate::kNo), nullptr);
  HoValue missing = resolved(f, 'v', "#list[1]");
  EXPECT_EQ(deref(f.script, &missing, HoCreate::kNo), nullptr);  // inside, never filled
  // Negative and out-of-range indices fail even with kYes.
  for (const char *text : {"#list[-1]", "#list[70000]", "#list[99999999999]"}) {
    HoValue out = resolved(f, 'v', text);
    EXPECT_EQ(deref(f.script, &out, HoCreate::kYes), nullptr) << text;
  }
  // The index may itself be a variable.
  HoValue at = resolved(f, 'v', "#at");
  deref(f.script, &at, HoCreate::kNo)->setNumber(3.0f);
  HoValue byVariable = resolved(f, 'v', "#list[#at]");
  // #at holds 3, so #list[#at] reaches entry 3.
  EXPECT_EQ(deref(f.script, &byVariable, HoCreate::kNo), place);
}

TEST(Deref, LiteralsAndEmptyReferences) {
  Fixture f;
  HoValue number = resolved(f, '*', "5");
  // A literal dereferences to itself when reading but cannot serve as a place to create into.
  EXPECT_EQ(deref(f.script, &number, HoCreate::kNo), &number);
  EXPECT_EQ(deref(f.script, &number, HoCreate::kYes), nullptr);
  HoValue textProperty = resolved(f, 'x', "a.b");
  EXPECT_EQ(deref(f.script, &textProperty, HoCreate::kNo), nullptr);
  HoValue onNumber = resolved(f, 'v', "#n.x");
  EXPECT_EQ(deref(f.script, &onNumber, HoCreate::kYes), nullptr);
  HoValue sceneObject = resolved(f, 'e', "::door");  // no scene
  EXPECT_EQ(deref(f.script, &sceneObject, HoCreate::kNo), nullptr);
}

TEST(Deref, ObjectProperties) {
  Fixture f;
  struct Case {
    const char *text;
    const char *shown;
  } cases[] = {{"@tk.name", "tk"}, {"@tk.is_completed", "0"}, {"@tk.element", "?"},
               {"@tk.scene", "?"}, {"&fn.name", "fn"},        {"&fn.is_defined", "?"},
               {"!ev.name", "ev"}, {"!ev.active", "1"},       {"!!ev.name", "ev"}};
  // Built-in properties of tasks, functions and events answer without being created; those with
  // nothing to show print ?.
  for (const Case &c : cases) {
    HoValue slot = resolved(f, '*', c.text);
    HoValue *place = deref(f.script, &slot, HoCreate::kNo);
    ASSERT_NE(place, nullptr) << c.text;
    EXPECT_EQ(printed(f, *place), c.shown) << c.text;
  }
  HoValue own = resolved(f, '*', "@tk.counter");
  // An unknown property reads as null until kYes creates it as a variable of the task.
  EXPECT_EQ(deref(f.script, &own, HoCreate::kNo), nullptr);
  HoValue *created = deref(f.script, &own, HoCreate::kYes);
  ASSERT_NE(created, nullptr);
  EXPECT_EQ(deref(f.script, &own, HoCreate::kNo), created);
  EXPECT_NE(findTask(f.script, "tk")->variables.find(f.context.names().find("counter")), nullptr);
}

}  // namespace
