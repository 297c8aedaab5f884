// The world's side of the commands: element records changed by scripts, animation and fade
// starts with their actions, frame triggers, groups, quit and restart, and completePending.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/ui_edit_field.h"
#include "scene/element.h"
#include "scene/scene_registry.h"
#include "script/compile.h"
#include "script/initialise.h"
#include "script/parser.h"
#include "script/script_context.h"
#include "script/step_phases.h"
#include "shell/world.h"
#include "shell/world_commands.h"
#include "shell/world_names.h"
#include "shell/world_pending.h"
#include "text/synthetic_font.h"
#include "text/text.h"

namespace {

struct Flags : HoWorldBase {
  void sampleInput() override {}
  int32_t update(int32_t) override { return 0; }
  void draw() override {}
  void callHook(const char *) override {}
  void onDeactivate() override {}
  void onActivate() override {}
  void onShutdown() override {}
};

// A scene "office" with elements door, lamp and box and a group "things"; its script is
// compiled and initialised from the text given.
struct Office {
  HoScriptContext context;
  HoSceneRegistry registry{&context};
  Flags flags;
  HoWorldCommands commands{flags, context};
  std::vector<std::string> lines;
  HoScene *office = nullptr;

  Office() {
    context.setErrorReporter([](void *user, const char *text) { static_cast<Office *>(user)->lines.push_back(text); },
                             this);
    context.runtime.setHost(&commands);
    registry.registerAllScenesFromText("data/scenes/office/office\n");
    office = registry.findScene("office");
    for (const char *name : {"door", "lamp", "box"}) registry.createElement(office, name);
    registry.createGroup(office, "things");
  }
  ~Office() { context.runtime.setHost(nullptr); }

  // Compiles and initialises only the new text; what was loaded before stays in the tree.
  void load(const char *text) {
    bindRuntimeGlobals(&context);
    HoArray<HoCommand> &root = office->script->root.commands;
    std::vector<HoCommand *> earlier(root.begin(), root.end());
    root.clear();
    parseText(office->script, text, root, "office", HoInsert::kAppend);
    compileScript(office->script);
    initialiseScript(office->script);
    for (size_t i = 0; i < earlier.size(); i++) root.insertAt(static_cast<int32_t>(i), earlier[i]);
  }
  void step() {
    beginStep(&context);
    HoScript *live[] = {registry.gameScene->script, office->script};
    runStepPhases(live, 2);
  }
  HoElement *element(const char *name) { return registry.findElement(office, name); }
  std::string take() {
    std::string out;
    for (const std::string &line : lines) out += (out.empty() ? "" : "\n") + line;
    lines.clear();
    return out;
  }
};

TEST(WorldCommands, ElementRecordsChangeAndAreMarked) {
  Office o;
  HoElement *door = o.element("door");
  HoElement *lamp = o.element("lamp");
  door->alpha.setNumber(0.25f);
  o.load(
      "init {\n"
      "  hide $lamp\n  show $door\n  move $door 10 ~x\n  set_z $door -3\n  rotate $door 45\n  blend $door\n"
      "  set_tooltip $door tip_door\n  set_tooltip $lamp 5\n  set_parent $lamp $door\n  set_parent $door $lamp\n"
      "}\n");
  EXPECT_EQ(o.take(), "");
  EXPECT_EQ(lamp->visible, 0);
  EXPECT_EQ(door->visible, 1);
  EXPECT_EQ(door->alpha.asNumber(), 1.0f);
  EXPECT_TRUE(door->forcedPosition && door->forcedZ && door->forcedAngle);
  EXPECT_EQ(door->forcedX, 10.0f);
  EXPECT_EQ(door->forcedY, 0.0f);
  EXPECT_EQ(door->forcedZValue, -3.0f);
  EXPECT_EQ(door->forcedAngleValue, 45.0f);
  EXPECT_EQ(door->alphaMultiplier, 1.0f);
  EXPECT_STREQ(door->tooltipKey, "tip_door");
  EXPECT_STREQ(lamp->tooltipKey, "");  // not a text
  EXPECT_EQ(lamp->parent, door);
  EXPECT_EQ(door->parent, nullptr);  // a cycle is refused
  EXPECT_TRUE(door->changed && lamp->changed);
  EXPECT_FALSE(o.element("box")->changed);
}

TEST(WorldCommands, AnimationStartsAndAReplacedActionReleasesItsTask) {
  Office o;
  o.load(
      "task t ? {\n"
      "  init {\n"
      "    animate $door 0.5 1 0 { print first }\n"
      "    animate $door 0.1 { print second }\n"
      "    after_animate_fx $lamp { print after }\n"
      "    complete\n"
      "  }\n"
      "  on_completed { print completed }\n"
      "}\n");
  HoElement *door = o.element("door");
  EXPECT_EQ(door->clockStart, -10);
  EXPECT_EQ(door->clockEnd, -10);
  EXPECT_EQ(door->clockSpeed, 1.0f);
  EXPECT_EQ(door->clock, -10.0f);
  EXPECT_EQ(door->animating, 1);
  ASSERT_NE(door->animationAction, nullptr);
  HoElement *lamp = o.element("lamp");
  EXPECT_EQ(lamp->afterAnimatePending, 1);
  EXPECT_EQ(lamp->afterAnimateNonBlocking, 1);
  EXPECT_EQ(o.context.runtime.busyCounter, 2);  // two blocking animations; after_animate_fx is not busy
  HoTask *task = findTask(o.office->script, "t");
  EXPECT_EQ(task->pending.count(), 1);  // only the second animation's action holds the task
  o.step();
  EXPECT_EQ(o.take(), "");
  runDeferred(&o.context, door->animationAction);  // the run ends
  door->animationAction = nullptr;
  o.step();
  EXPECT_EQ(o.take(), "second\ncompleted");
}

TEST(WorldCommands, FadesKeepProgressInProportionOrFinishFirst) {
  Office o;
  o.load("init { fadein_fx $door 1 }\n");
  HoElement *door = o.element("door");
  EXPECT_EQ(door->fadeLength, 100);
  door->fadeCounter = 50;  // half done
  o.load("init { fadeout $door 0.5 }\n");
  EXPECT_EQ(door->fadeCounter, 25);
  EXPECT_EQ(door->fadeLength, 50);
  EXPECT_EQ(door->fadingIn, 0);
  EXPECT_EQ(door->fadeNonBlocking, 0);

  HoElement *lamp = o.element("lamp");
  o.load("init { fadein $lamp 1 { print lamp_in } }\n");
  lamp->fadeCounter = 50;
  o.load("init { fadeout $lamp 0.5 { print lamp_out } }\n");
  EXPECT_EQ(lamp->fadeCounter, 0);  // the fade-in finished at once and handed its action over
  EXPECT_EQ(lamp->visible, 1);
  o.step();
  EXPECT_EQ(o.take(), "lamp_in");

  o.load("init { fadeout $box 0 { print box_gone } }\n");  // no steps: finished now
  EXPECT_EQ(o.element("box")->visible, 0);
  o.step();
  EXPECT_EQ(o.take(), "box_gone");
}

TEST(WorldCommands, FadesStartedWhileClosingFinishAtOnce) {
  Office o;
  o.flags.closing = true;
  o.load("init { fadeout_fx $door 2 }\n");
  EXPECT_EQ(o.element("door")->fadeLength, 0);
  EXPECT_EQ(o.element("door")->visible, 0);
}

TEST(WorldCommands, FrameTriggersGroupsQuitAndRestart) {
  Office o;
  o.load(
      "init {\n"
      "  event !open $door 12t\n  event !open $door 30t\n  event !shut $door 1t\n  event !shut $door\n"
      "  group_add $door $$things\n  group_add $lamp $$things\n  group_add $door $$things\n"
      "  group_remove $door $$things\n"
      "  for_each %e $$things { print member %e }\n"
      "  restart c'office\n"
      "}\n");
  HoElement *door = o.element("door");
  ASSERT_EQ(door->frameTriggers.count(), 1);
  EXPECT_EQ(door->frameTriggers[0]->frame, 30);
  EXPECT_STREQ(door->frameTriggers[0]->event->name, "open");
  EXPECT_EQ(o.take(), "member $office:lamp");
  EXPECT_TRUE(o.flags.exitRequested && o.flags.restartRequested);
  EXPECT_EQ(HoWorld::restartTarget(), "office");
  o.load("init { quit }\n");
  EXPECT_FALSE(o.flags.restartRequested);
  EXPECT_EQ(HoWorld::restartTarget(), "");
}

TEST(WorldCommands, CompletePendingRunsLeastTimeLeftFirst) {
  Office o;
  HoElement *door = o.element("door");
  HoElement *lamp = o.element("lamp");
  o.load(
      "init {\n"
      "  after 0.3 { print timer_30 }\n"
      "  after 0.1 { print timer_10\n after 0.05 { print started_5 } }\n"
      "  animate $door 0 { print door_animation }\n"
      "  fadeout $lamp 0.2 { print lamp_fade }\n"
      "  fadein_fx $box 1\n"
      "}\n");
  door->clock = -5.0f;
  door->clockEnd = -25;  // 20 left
  lamp->fadeCounter = 5;  // 15 left
  completePending(&o.context, o.office);
  EXPECT_EQ(o.take(), "timer_10\nstarted_5\nlamp_fade\ndoor_animation\ntimer_30");
  EXPECT_EQ(lamp->visible, 0);
  EXPECT_EQ(o.element("box")->fadeLength, 0);  // a fade without an action is finished too
  EXPECT_EQ(o.office->script->timers.count(), 0);
}

TEST(WorldCommands, VariablesNamedLikeElementsOrFunctionsAreReported) {
  Office o;
  // A text input keeps its text in "#NAME" (read by scripts): that is no clash, but the
  // same name on an ordinary element is.
  o.registry.createElement(o.office, "KUIEdit_name")->isTextInput = 1;
  o.registry.createElement(o.office, "name_plate");
  o.load(
      "init {\n  set #door 1\n  set $lamp 2\n  set #mentioned 1\n  call &mentioned\n  set #helper 3\n"
      "  set %typed #KUIEdit_name\n  set #name_plate 1\n}\nfun helper {\n}\n");
  checkDuplicateNames(o.context, o.registry, o.office);
  EXPECT_EQ(o.take(),
            "DUPLICATE VARIABLE/ELEMENT NAME: office:#door\nDUPLICATE VARIABLE/FUNCTION NAME: office:#helper\n"
            "DUPLICATE VARIABLE/ELEMENT NAME: office:#name_plate");
  EXPECT_TRUE(o.context.scriptErrorSeen());
}

}  // namespace

namespace {

// set_parent refuses a parent that would make the element its own ancestor, and ends its
// check on a ring of parents that a scene file made.
TEST(WorldCommands, ParentsNeverFormARingThroughAScript) {
  Office o;
  HoElement *door = o.element("door"), *lamp = o.element("lamp"), *box = o.element("box");
  o.commands.setElementParent(lamp, door);
  o.commands.setElementParent(door, lamp);  // refused
  EXPECT_EQ(door->parent, nullptr);
  door->parent = lamp;  // as a scene file may leave them
  o.commands.setElementParent(box, door);
  EXPECT_EQ(box->parent, door);
  o.commands.setElementParent(lamp, box);  // box -> door -> lamp: refused
  EXPECT_EQ(lamp->parent, door);
}

}  // namespace

namespace {

// set_input_text puts the joined texts into the field and into "#NAME" at once; without texts
// it empties both, as after a new player is made.
TEST(WorldCommands, SetInputTextFillsOrEmptiesTheFieldAndItsVariable) {
  std::vector<KTextGlyph> glyphs = synthetic();
  KText font;
  font.setGlyphTable(glyphs.data());
  Office o;
  HoElement *name = o.registry.createElement(o.office, "KUIEdit_name");
  name->isTextInput = 1;
  name->editField = new KUIEditField();
  name->editField->setFont(&font);
  name->editField->setText("Ada");  // as typed
  o.load("init {\n  set #KUIEdit_name 1\n  set_input_text $KUIEdit_name\n  print got #KUIEdit_name end\n}\n");
  EXPECT_EQ(name->editField->getLength(), 0);
  EXPECT_EQ(o.take(), "got  end");
  o.load("init {\n  set_input_text $KUIEdit_name Mr 7\n  print got #KUIEdit_name end\n}\n");
  EXPECT_EQ(name->editField->getTextUtf8(), "Mr7");
  EXPECT_EQ(o.take(), "got Mr7 end");
  // An element without a field takes nothing.
  o.load("init {\n  set_input_text $door Bob\n}\n");
  EXPECT_EQ(o.take(), "");
  delete name->editField;
  name->editField = nullptr;
}

}  // namespace
