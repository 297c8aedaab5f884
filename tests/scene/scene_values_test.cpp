// Script values that reach into scenes: element properties, scene-qualified names,
// scene-object references, printed forms, and tasks bound to elements and element lists.
#include <gtest/gtest.h>

#include <string>

#include "scene/scene_registry.h"
#include "script/compile.h"
#include "script/deref.h"
#include "script/parser.h"
#include "script/resolve.h"
#include "script/script_context.h"
#include "script/script_test_support.h"
#include "script/value_text.h"

namespace {

// Fixture that registers three scenes from a list of scene paths and gives office a door element,
// three numbered keys and a group grp that holds door. Reports are collected so that each test can
// check that nothing was reported.
class SceneValues : public ::testing::Test {
 protected:
  SceneValues() : registry(&context) {
    // Reports are installed before registration, so anything reported while the scenes and
    // elements are made is collected as well.
    reports.installOn(context);
    // The second path lies under office's folder; the cases below show it becomes office_zz_desk,
    // whose parent scene is office and whose local name is zz_desk.
    registry.registerAllScenesFromText(
        "data/scenes/office/office\ndata/scenes/office/zz_desk/zz_desk\n"
        "data/scenes/hall/hall");
    office = registry.findScene("office");
    hall = registry.findScene("hall");
    door = registry.createElement(office, "door");
    // There is no key_03, so the list $key has the members 01, 02 and 04 in that order: $key[2]
    // finds key_02, and the task bound to $key gets three subtasks.
    for (const char *name : {"key_01", "key_02", "key_04"}) registry.createElement(office, name);
    HoElementGroup *group = registry.createGroup(office, "grp");
    group->members.append(door);
  }

  // Turns text into a value for parameter kind letter, in scene's script, without following it to
  // a place.
  HoValue resolved(HoScene *scene, char letter, const char *text) {
    HoValue slot;
    resolveParameter(scene->script, letter, text, &slot);
    return slot;
  }
  std::string printed(const HoValue &value) {
    std::string out;
    appendValueText(&context, out, value);
    return out;
  }
  // The printed form of what text designates, read from scene's script; "none" when nothing.
  std::string read(HoScene *scene, char letter, const char *text) {
    HoValue slot = resolved(scene, letter, text);
    // kNo keeps reading from creating anything. A null place prints as "none", which differs from
    // "?", the printed form of an empty value that does exist.
    HoValue *place = deref(scene->script, &slot, HoCreate::kNo);
    return place ? printed(*place) : "none";
  }

  HoScriptContext context;
  script_test::Reports reports;
  HoSceneRegistry registry;
  HoScene *office = nullptr;
  HoScene *hall = nullptr;
  HoElement *door = nullptr;
};

TEST_F(SceneValues, ReadsAcrossScenes) {
  struct Case {
    HoScene *scene;
    char letter;
    const char *text;
    const char *shown;
  };
  // Bare door from hall reaches a place whose value is empty ("?"), as does an unknown scene. Both
  // : and :: qualify a name with a scene. A known property with no value gives "?"
  // ($door.text_key), but an unknown property gives no place at all. $key[2] and the index 4 of
  // key_04 both come from the numeric suffix.
  const Case cases[] = {
      {office, 'e', "$door", "$office:door"},
      {office, 'e', "door", "$office:door"},
      {hall, 'e', "office:door", "$office:door"},
      {hall, 'e', "$office:door", "$office:door"},
      {hall, 'e', "door", "?"},
      {hall, 'e', "nowhere:door", "?"},
      {office, '*', "e'door", "$office:door"},
      {hall, 'e', "office::door", "$office:door"},
      {office, 'e', "::door", "$office:door"},
      {office, '*', "::$$grp", "$$grp"},
      {office, 'g', "grp", "$$grp"},
      {hall, '*', "$$office:grp", "$$grp"},
      {hall, '*', "office::@tk", "@office:tk"},
      {hall, '*', "office::!ev", "!office:ev"},
      {hall, '*', "office::&fn", "&office:fn"},
      {office, '*', "c'office", "c'office"},
      {office, '*', "c'office.name", "office"},
      {office, '*', "c'office_zz_desk.local_name", "zz_desk"},
      {office, '*', "c'office_zz_desk.parent_scene", "c'office"},
      {office, '*', "c'office.zz_desk", "c'office_zz_desk"},
      {office, '*', "c'office.is_gameplay", "1"},
      {office, '*', "c'office.unknown", "none"},
      {office, '*', "#scene", "c'office"},
      {office, '*', "#scene.name", "office"},
      {office, '*', "$door.x", "512"},
      {office, '*', "$door.y", "384"},
      {office, '*', "$door.alpha", "1"},
      {office, '*', "$door.chars_count", "-1"},
      {office, '*', "$door.name", "door"},
      {office, '*', "$door.scene", "c'office"},
      {office, '*', "$door.text_key", "?"},
      {office, '*', "$door.x1", "0"},
      {office, '*', "$door.y2", "1"},
      {office, '*', "$door.unknown", "none"},
      {office, '*', "$key_04.index", "4"},
      {office, '*', "$key[2]", "$office:key_02"},
      {office, '*', "$key[2].name", "key_02"},
      {hall, '*', "office::$door.name", "door"},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(read(c.scene, c.letter, c.text), c.shown) << c.text;
  }
  // None of the unknown names or properties above reports anything.
  EXPECT_EQ(reports.joined(), "");
}

TEST_F(SceneValues, ElementPropertiesAreWrittenInPlace) {
  HoValue x = resolved(office, '*', "$door.x");
  door->changed = 0;
  // Dereferencing a built-in property for writing returns the element's own field and marks the
  // element changed.
  HoValue *slot = deref(office->script, &x, HoCreate::kYes);
  ASSERT_EQ(slot, &door->x);
  EXPECT_EQ(door->changed, 1);
  slot->setNumber(100.0f);
  EXPECT_EQ(read(office, '*', "$door.x"), "100");
  // Crop pairs are made on first use and keep what is written.
  HoValue x2 = resolved(office, '*', "$door.x2");
  // The horizontal crop pair does not exist until it is first used. The next deref makes it even
  // with kNo, and x2 is its second half.
  EXPECT_EQ(door->horizontalCrop, nullptr);
  HoValue *crop = deref(office->script, &x2, HoCreate::kNo);
  ASSERT_NE(door->horizontalCrop, nullptr);
  EXPECT_EQ(crop, &door->horizontalCrop->second);
  crop->setNumber(0.5f);
  // A number that is not whole prints with two decimals.
  EXPECT_EQ(read(office, '*', "$door.x2"), "0.50");
  // Any other name is the element's own variable, created only when writing.
  HoValue own = resolved(office, '*', "$door.loop");
  // A name that is not a property is one of the element's own variables. Reading does not create
  // it; writing does, and it is stored in door->variables.
  EXPECT_EQ(deref(office->script, &own, HoCreate::kNo), nullptr);
  HoValue *loop = deref(office->script, &own, HoCreate::kYes);
  ASSERT_NE(loop, nullptr);
  EXPECT_EQ(door->variables.find(context.names().find("loop"))->value, loop);
}

TEST_F(SceneValues, SceneObjectVariablesAndRuntimeNames) {
  HoValue variable = resolved(hall, '*', "office::#count");
  HoValue *count = deref(hall->script, &variable, HoCreate::kNo);
  ASSERT_NE(count, nullptr);
  // office::#count from hall yields the value that office's script holds for #count.
  EXPECT_EQ(count, findVariable(office->script, "#count")->value);
  // The name may come from a local variable at run time.
  HoScope scope;
  // %which is a local, so a scope must be current while the name is resolved and read. It is
  // cleared again before the next case.
  context.currentScope = &scope;
  HoValue byName = resolved(hall, '*', "office::$%which");
  HoVariable *which = findVariable(hall->script, "%which");
  which->value->setText(context.intern("key_01"));
  EXPECT_EQ(printed(*deref(hall->script, &byName, HoCreate::kNo)), "$office:key_01");
  which->value->setNumber(3.0f);
  // A number stored in %which names no element, so there is no place.
  EXPECT_EQ(deref(hall->script, &byName, HoCreate::kNo), nullptr);
  context.currentScope = nullptr;
  // A qualifier that is a variable rather than a scene name yields nothing.
  HoValue notScene = resolved(office, 'e', "#n::door");
  EXPECT_EQ(deref(office->script, &notScene, HoCreate::kNo), nullptr);
}

TEST_F(SceneValues, TasksBindToElementsAndLists) {
  parseText(office->script,
            "action single $door {\n}\n"
            "task keys $key {\n  fun .open {\n  }\n  on_completed {\n  }\n}\n"
            "action loose #nothing {\n}",
            office->script->root.commands, "office", HoInsert::kAppend);
  compileScript(office->script);
  EXPECT_EQ(reports.joined(), "");
  HoTask *single = findTask(office->script, "single");
  // A task bound to a single element holds that element directly and has no subtasks.
  EXPECT_EQ(single->element, door);
  EXPECT_EQ(single->subTasks.count(), 0);
  EXPECT_EQ(read(office, '*', "@single.element"), "$office:door");
  HoTask *keys = findTask(office->script, "keys");
  EXPECT_EQ(keys->element, nullptr);
  // A task bound to the list $key has no element of its own and gets one subtask per member, in
  // list order. Each subtask starts disabled, is a task, shares the declaration and inherits
  // on_completed.
  ASSERT_EQ(keys->subTasks.count(), 3);
  const char *names[] = {"key_01", "key_02", "key_04"};
  for (int i = 0; i < 3; i++) {
    HoTask *sub = keys->subTasks[i];
    EXPECT_STREQ(sub->element->name, names[i]);
    EXPECT_EQ(sub->state, kTaskDisabled);
    EXPECT_EQ(sub->isTask, 1);
    EXPECT_EQ(sub->hasOnCompleted, 1);
    EXPECT_EQ(sub->declaration, keys->declaration);
  }
  EXPECT_EQ(keys->hasOnCompleted, 1);
  // The member function .open inside task keys is found as @keys.open.
  EXPECT_EQ(findFunction(office->script, "@keys.open")->isDefinedValue.asInteger(), 1);
  // A binding to a variable that holds no element leaves the task unbound, and compiling reports
  // nothing.
  EXPECT_EQ(findTask(office->script, "loose")->element, nullptr);
}

TEST_F(SceneValues, ElementDefaults) {
  EXPECT_EQ(door->visible, 1);
  EXPECT_EQ(door->pointerIndex, 255);
  EXPECT_EQ(door->tooltipActive.asInteger(), 1);
  EXPECT_EQ(door->active.asInteger(), 1);
  EXPECT_EQ(door->proActive.asInteger(), 0);
  EXPECT_EQ(door->sx.asNumber(), 0.0f);
  EXPECT_EQ(door->red.asNumber(), 1.0f);
  EXPECT_EQ(door->placement[0] + door->placement[8], 2);
  EXPECT_EQ(door->index.asNumber(), 0.0f);
  // selfValue is a value that refers back to its own element.
  EXPECT_EQ(door->selfValue.element, door);
}

}  // namespace
