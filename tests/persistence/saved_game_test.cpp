// The saved game body: every record written by one world and applied to another built from
// the same scenes; which scenes, elements and variables are written; older versions; files
// made by hand with the records this build only reads; and files that must fail whole.
#include "persistence/saved_game.h"

#include <gtest/gtest.h>

#include <cstring>

#include "engine/system/system.h"
#include "media/emitter.h"
#include "media/particle_pool.h"
#include "persistence/save_values.h"
#include "persistence/saved_game_records.h"
#include "persistence_test_support.h"
#include "scene/element.h"
#include "scene/scene.h"
#include "scene/scene_finish.h"
#include "scene/hidden_object_records.h"

namespace {

using persistence_test::TestWorld;

// Writes a file record by record, as another tool (or an older build) would.
struct FileBuilder {
  explicit FileBuilder(TestWorld &world, int32_t version = kSaveVersion) : out(&world, &world.context.names(), version) {
    out.header(99);
  }
  FileBuilder &tag(char letter) {
    uint8_t byte = static_cast<uint8_t>(letter);
    out.structure(byte);
    return *this;
  }
  FileBuilder &text(const char *value) {
    std::string copy = value ? value : "";
    bool present = value != nullptr;
    out.string(copy, present);
    return *this;
  }
  FileBuilder &int32(int32_t value) {
    out.structure(value);
    return *this;
  }
  FileBuilder &byte(uint8_t value) {
    out.structure(value);
    return *this;
  }
  FileBuilder &real(float value) {
    int32_t bits;
    std::memcpy(&bits, &value, 4);
    return int32(bits);
  }
  FileBuilder &number(float value) { return int32(kValueNumber).real(value); }
  // Scene (absent), message state, music (absent) and its state.
  FileBuilder &preamble() { return text(nullptr).byte(0).int32(0).int32(0).text(nullptr).real(0); }
  std::vector<uint8_t> bytes() { return out.bytes(); }
  HoSaveStream out;
};

// Both worlds have the same elements, tasks and events; world a changes them.
class SavedGame : public testing::Test {
 protected:
  SavedGame() {
    for (TestWorld *world : {&a, &b}) {
      for (const char *name : {"door", "painting", "untouched", "kept_out"}) world->element("office", name);
      world->element("office_ho_shelf", "book");
      HoTask *task = findTask(world->scene("office")->script, "find_key");
      HoTask *sub = world->context.newTask();
      sub->element = world->element("office", "door");
      task->subTasks.append(sub);
      findEvent(world->scene("office")->script, "creak");
      findEvent(world->scene("office")->script, "quiet")->countdown = 0;
    }
    changeWorldA();
  }

  void changeWorldA() {
    HoElement *door = a.element("office", "door");
    door->changed = 1;
    door->clockStart = -1, door->clockEnd = 40;
    door->forcedPosition = 1, door->forcedX = 10, door->forcedY = 20;
    door->forcedZ = 1, door->forcedZValue = -3;
    door->forcedAngle = 1, door->forcedAngleValue = 45;
    door->alphaMultiplier = 0.5f;
    door->visible = 0;
    door->active.setNumber(0);
    door->proActive.setNumber(1);
    door->inputLook = 1, door->inputClick = 1, door->pointerIndex = 3;
    door->inputGoto = 1, door->dragMode = 2, door->dragConstraint = a.element("office", "painting");
    door->noHint.setNumber(1);
    door->imageSource = a.element("office", "painting");
    door->text.hoverSound = persistence_test::fakeSound(0);
    door->text.hoverVolume = 0.25f;
    door->text.text.setText(a.text("label"));
    door->text.textKey.setText(a.text("key_door"));
    findListVariable(&a.context, door->variables, "loop")->value->setNumber(2);
    a.element("office", "untouched")->visible = 0;  // not marked changed: not written
    HoElement *keptOut = a.element("office", "kept_out");
    keptOut->changed = 1, keptOut->visible = 0;
    keptOut->noSerialize.setNumber(1);
    a.variable("office", "#visits")->setNumber(3);
    findVariable(a.scene("office")->script, "#private")->serialise = 0;
    a.variable("office", "#private")->setNumber(5);
    a.variable("shared", "#serialize")->setNumber(1);
    a.variable("shared", "#kept")->setNumber(11);
    a.variable("scratch", "#dropped")->setNumber(12);
    a.variable("office_zz_desk", "#opened")->setNumber(1);
    a.global("##gold")->setNumber(12);
    HoTask *task = findTask(a.scene("office")->script, "find_key");
    task->state = kTaskFinished;
    task->isCompletedValue.setNumber(1);
    task->subTasks[0]->state = kTaskEnabled;
    findListVariable(&a.context, task->variables, "tries")->value->setNumber(4);
    HoEvent *creak = findEvent(a.scene("office")->script, "creak");
    creak->countdown = 30, creak->pending = 1;
    a.current = a.scene("hall");
    a.zone = a.scene("office_zz_desk");
    a.zoneSource = a.element("office", "painting");
    b.variable("shared", "#serialize")->setNumber(1);
    findEvent(b.scene("office")->script, "quiet")->countdown = 0;
  }

  TestWorld a, b;
};

TEST_F(SavedGame, EveryRecordComesBack) {
  ASSERT_TRUE(b.load(a.save()));
  EXPECT_EQ(b.requested, b.scene("hall"));
  EXPECT_EQ(b.pendingZone, b.scene("office_zz_desk"));
  EXPECT_EQ(b.pendingSource, "painting");
  HoElement *door = b.element("office", "door");
  EXPECT_EQ(door->clockStart, -1);
  EXPECT_EQ(door->clockEnd, 40);
  EXPECT_EQ(door->clock, 40.0f);  // a clock start below 0 puts the clock at its end
  EXPECT_TRUE(door->forcedPosition && door->forcedX == 10 && door->forcedY == 20);
  EXPECT_TRUE(door->forcedZ && door->forcedZValue == -3 && door->forcedAngle && door->forcedAngleValue == 45);
  EXPECT_EQ(door->alphaMultiplier, 0.5f);
  EXPECT_EQ(door->visible, 0);
  EXPECT_EQ(door->active.number, 0.0f);
  EXPECT_EQ(door->proActive.number, 1.0f);
  EXPECT_TRUE(door->inputLook && door->inputClick && !door->inputPick);
  EXPECT_EQ(door->pointerIndex, 3);
  EXPECT_TRUE(door->inputGoto && door->dragMode == 2);
  EXPECT_EQ(door->dragConstraint, b.element("office", "painting"));
  EXPECT_EQ(door->noHint.number, 1.0f);
  EXPECT_EQ(door->imageSource, b.element("office", "painting"));
  EXPECT_EQ(door->text.hoverSound, persistence_test::fakeSound(0));
  EXPECT_EQ(door->text.hoverVolume, 0.25f);
  EXPECT_STREQ(door->text.text.text, "label");
  EXPECT_STREQ(door->text.textKey.text, "key_door");
  EXPECT_EQ(door->variables.find(b.text("loop"))->value->number, 2.0f);
  EXPECT_EQ(b.element("office", "untouched")->visible, 1);
  EXPECT_EQ(b.element("office", "kept_out")->visible, 1);
  EXPECT_EQ(b.variable("office", "#visits")->number, 3.0f);
  EXPECT_EQ(b.variable("office", "#private")->kind, kValueEmpty);
  EXPECT_EQ(b.variable("office_zz_desk", "#opened")->number, 1.0f);
  EXPECT_EQ(b.variable("shared", "#kept")->number, 11.0f);
  EXPECT_EQ(b.variable("scratch", "#dropped")->kind, kValueEmpty);
  EXPECT_EQ(b.global("##gold")->number, 12.0f);
  HoTask *task = findTask(b.scene("office")->script, "find_key");
  EXPECT_EQ(task->state, kTaskFinished);
  EXPECT_EQ(task->isCompletedValue.number, 1.0f);
  EXPECT_EQ(task->subTasks[0]->state, kTaskEnabled);
  EXPECT_EQ(task->variables.find(b.text("tries"))->value->number, 4.0f);
  HoEvent *creak = findEvent(b.scene("office")->script, "creak");
  EXPECT_EQ(creak->countdown, 30);
  EXPECT_EQ(creak->pending, 1);
  EXPECT_EQ(b.global("##hud_deserialized")->number, 1.0f);
}

// An element's emitter comes back from the element whose particles it ran: another element's
// start at once on it; its own wait for its next update; a file naming none leaves it alone.
TEST_F(SavedGame, EmittersRestartFromTheirSource) {
  HoElement *sparks = a.element("hud", "sparks");
  HoElement *door = a.element("office", "door");
  HoElement *painting = a.element("office", "painting");
  painting->changed = 1;
  door->emitter = a.pool.takeEmitter();
  startEmitter(a.pool, door->emitter, sparks, HoEmitterRepeat::kRepeat, door->scene, door, 0, 0);
  painting->emitter = a.pool.takeEmitter();
  startEmitter(a.pool, painting->emitter, painting, HoEmitterRepeat::kRepeat, painting->scene, painting, 0, 0);
  HoElement *bookOfB = b.element("office_ho_shelf", "book");
  HoEmitter *keptOfB = bookOfB->emitter = b.pool.takeEmitter();
  a.element("office_ho_shelf", "book")->changed = 1;  // written without an emitter
  HoElement *doorOfB = b.element("office", "door");
  HoElement *sparksOfB = b.element("hud", "sparks");
  HoElement *paintingOfB = b.element("office", "painting");
  paintingOfB->emitter = b.pool.takeEmitter();
  startEmitter(b.pool, paintingOfB->emitter, paintingOfB, HoEmitterRepeat::kRepeat, paintingOfB->scene, paintingOfB, 0, 0);
  ASSERT_TRUE(b.load(a.save()));
  ASSERT_TRUE(doorOfB->emitter);
  EXPECT_EQ(doorOfB->emitter->systemElement, sparksOfB);
  EXPECT_TRUE(doorOfB->emitter->started && doorOfB->emitter->repeat);
  EXPECT_EQ(doorOfB->emitter->attachedElement, doorOfB);
  ASSERT_TRUE(paintingOfB->emitter);
  EXPECT_FALSE(paintingOfB->emitter->started);
  EXPECT_EQ(bookOfB->emitter, keptOfB);
}

// The music the game had (or was fading to) with its volume factor: loading asks for it when
// it differs from the music playing, but not into a cutscene.
TEST_F(SavedGame, MusicComesBack) {
  a.withMusic = b.withMusic = true;
  HoSound *theme = persistence_test::fakeSound(1);
  a.musicState.current = persistence_test::fakeSound(0);
  a.musicState.pending = theme;
  a.musicState.switchRequested = 1;
  a.musicState.targetFactor = 0.6f;
  ASSERT_TRUE(b.load(a.save()));
  EXPECT_EQ(b.musicState.pending, theme);
  EXPECT_EQ(b.musicState.switchRequested, 1);
  EXPECT_EQ(b.musicState.targetFactor, 0.6f);

  b.musicState = HoMusicState{};
  b.musicState.current = theme;
  ASSERT_TRUE(b.load(a.save()));
  EXPECT_EQ(b.musicState.switchRequested, 0);
  b.musicState = HoMusicState{};
  a.current = a.scene("intro");
  ASSERT_TRUE(b.load(a.save()));
  EXPECT_EQ(b.musicState.switchRequested, 0);
}

// The message on screen keeps its timing; its text travels with msg_text.
TEST_F(SavedGame, MessageTimingComesBack) {
  a.messageState.shown = true;
  a.messageState.duration = 600;
  a.messageState.elapsed = 230;
  ASSERT_TRUE(b.load(a.save()));
  EXPECT_TRUE(b.messageState.shown);
  EXPECT_EQ(b.messageState.duration, 600);
  EXPECT_EQ(b.messageState.elapsed, 230);
  a.messageState = HoMessageState{};
  ASSERT_TRUE(b.load(a.save()));
  EXPECT_FALSE(b.messageState.shown);
}

// An event neither counting down nor pending, and a gameplay-common scene without
// "#serialize" 1, are not in the file at all.
TEST_F(SavedGame, WritesOnlyWhatPlayChanged) {
  findEvent(b.scene("office")->script, "quiet")->countdown = 9;
  b.variable("scratch", "#dropped")->setNumber(1);
  ASSERT_TRUE(b.load(a.save()));
  EXPECT_EQ(findEvent(b.scene("office")->script, "quiet")->countdown, 9);
  EXPECT_EQ(b.variable("scratch", "#dropped")->number, 1.0f);
  a.variable("scratch", "#serialize")->setNumber(1);
  ASSERT_TRUE(b.load(a.save()));
  EXPECT_EQ(b.variable("scratch", "#dropped")->number, 12.0f);
}

// Files of versions 14 and 18 (made by the writer's older-version paths) lack the fields
// those versions did not have: the values already in the world stay.
TEST_F(SavedGame, OlderVersionsLeaveNewerFieldsAlone) {
  struct Case {
    int32_t version;
    float isCompleted, noHint;
  };
  for (Case c : {Case{14, 0, 0}, Case{18, 1, 0}, Case{23, 1, 1}}) {
    TestWorld fresh;
    HoTask *task = findTask(fresh.scene("office")->script, "find_key");
    fresh.element("office", "door");
    fresh.element("office_ho_shelf", "book");
    ASSERT_TRUE(fresh.load(a.save(c.version))) << c.version;
    EXPECT_EQ(task->state, kTaskFinished) << c.version;
    EXPECT_EQ(task->isCompletedValue.number, c.isCompleted) << c.version;
    EXPECT_EQ(fresh.element("office", "door")->noHint.number, c.noHint) << c.version;
    EXPECT_EQ(fresh.element("office", "door")->visible, 0) << c.version;
  }
}

// Records this build reads but does not write yet (items, the bar, the zoom zone, the
// hidden-object lists and records) are read through; records naming a scene, task, event or
// owner the game does not have are skipped; a body that ends after its preamble is whole.
TEST_F(SavedGame, HandMadeRecordsAreReadThrough) {
  FileBuilder file(b);
  file.preamble();
  file.tag('I').text("key").number(1).number(0).number(2).number(3);
  for (int i = 0; i < 8; i++) file.byte(1);
  file.tag('K').text("key").tag('M').text("office_zz_desk").text("door");
  file.tag('S').text("office_ho_shelf").tag('H').byte(1).byte(0);
  file.tag('O').text("book").int32(4).int32(1).int32(0).byte(0).byte(1).real(1);
  file.tag('E').text("book");
  HoElement *book = b.element("office_ho_shelf", "book");
  book->changed = 1;
  book->visible = 0;
  transferElementRecord(file.out, *book);
  file.byte(1).byte(1).int32(3).byte(0).byte(0).int32(0);
  for (int i = 0; i < 6; i++) file.real(0.5f);
  file.byte(1).byte(1).text("book");
  file.tag('R').text("loop").number(6);
  file.tag('S').text("nowhere").tag('V').text("#lost").number(1).tag('R').text("x").number(1);
  file.tag('T').text("ghost").int32(5).number(1).int32(0).tag('P').text("y").number(1);
  file.tag('A').text("ghost").int32(3).byte(1);
  file.tag('S').text("hall").tag('V').text("#after").number(8);
  book->visible = 1;
  std::string error;
  ASSERT_TRUE(b.load(file.bytes(), &error)) << error;
  HoInventoryItem *key = b.items.findItem(b.text("key"));
  EXPECT_EQ(itemNumber(key->count), 2);
  EXPECT_EQ(itemNumber(key->maxCount), 3);
  EXPECT_TRUE(key->parts[7]);
  EXPECT_EQ(key->slot, 0);
  HoScene *shelf = b.scene("office_ho_shelf");
  EXPECT_TRUE(shelf->hiddenObjects.mode);
  ASSERT_EQ(shelf->hiddenObjects.entries.count(), 1);
  HoHiddenObjectEntry *entry = shelf->hiddenObjects.entries[0];
  EXPECT_FLOAT_EQ(entry->x, 260.0f);  // slot 4 of four columns, whatever the list's size
  EXPECT_FLOAT_EQ(entry->y, 711.0f);
  ASSERT_TRUE(book->hiddenObject);
  EXPECT_EQ(book->hiddenObject->entry, entry);
  EXPECT_EQ(book->hiddenObject->foundOrder, 3);
  EXPECT_EQ(book->visible, 0);
  EXPECT_EQ(book->variables.find(b.text("loop"))->value->number, 6.0f);
  EXPECT_EQ(b.variable("hall", "#after")->number, 8.0f);
  EXPECT_EQ(b.pendingZone, b.scene("office_zz_desk"));
  EXPECT_EQ(b.pendingSource, "door");

  FileBuilder empty(b);
  empty.preamble();
  b.global("##hud_deserialized")->clear();
  ASSERT_TRUE(b.load(empty.bytes()));
  EXPECT_EQ(b.global("##hud_deserialized")->number, 1.0f);
  EXPECT_EQ(b.requested, nullptr);
}

// A button whose click saves the game saves while its handler runs (state 3); loaded, that
// button must answer again, so a running task is written, and read from older files, as
// enabled.
TEST_F(SavedGame, ATaskSavedWhileItsHandlerRunsComesBackArmed) {
  HoTask *task = findTask(a.scene("office")->script, "find_key");
  task->state = kTaskRunning;
  task->subTasks[0]->state = kTaskRunning;
  ASSERT_TRUE(b.load(a.save()));
  HoTask *loaded = findTask(b.scene("office")->script, "find_key");
  EXPECT_EQ(loaded->state, kTaskEnabled);
  EXPECT_EQ(loaded->subTasks[0]->state, kTaskEnabled);

  FileBuilder file(b);
  file.preamble();
  file.tag('S').text("office").tag('T').text("find_key").int32(kTaskRunning).number(0).int32(0);
  loaded->state = kTaskDisabled;
  std::string error;
  ASSERT_TRUE(b.load(file.bytes(), &error)) << error;
  EXPECT_EQ(loaded->state, kTaskEnabled);
}

// The layer a scene opens in comes from the game, never from a save: neither written nor
// taken from an older file that holds it.
TEST_F(SavedGame, TheLayerOfAScenesComesFromTheGame) {
  for (TestWorld *world : {&a, &b}) finishScene(world->registry, world->scene("hall"));
  a.variable("hall", "#layer")->setNumber(3);
  b.variable("hall", "#layer")->setNumber(2);
  ASSERT_TRUE(b.load(a.save()));
  EXPECT_EQ(b.variable("hall", "#layer")->number, 2.0f);
  FileBuilder file(b);
  file.preamble();
  file.tag('S').text("hall").tag('V').text("#layer").number(3).tag('V').text("#after").number(8);
  std::string error;
  ASSERT_TRUE(b.load(file.bytes(), &error)) << error;
  EXPECT_EQ(b.variable("hall", "#layer")->number, 2.0f);
  EXPECT_EQ(b.variable("hall", "#after")->number, 8.0f);
}

// Items with a maximum, the bar in slot order and a hidden-object round in progress: the
// list's entries, the records of found and waiting objects and their links.
TEST_F(SavedGame, InventoryAndHiddenObjectListsComeBack) {
  for (TestWorld *world : {&a, &b}) {
    for (const char *name : {"ho_cup|1", "ho_cup|2", "target_ho_cup|2", "ho_pen"}) {
      HoElement *element = world->element("office_ho_shelf", name);
      element->hiddenObject = world->registry.newHiddenObjectState(element);
    }
  }
  HoInventoryItem *keyA = a.items.findItem(a.text("key"));
  HoInventoryItem *lampA = a.items.findItem(a.text("lamp"));
  for (int i = 0; i < 3; i++) HoInventory::countElement(lampA, false);
  HoInventory::countElement(keyA, true);
  HoInventory::countElement(keyA, true);
  a.items.pickItem(lampA, 0);
  a.items.pickItem(keyA, 2);
  HoScene *shelfA = a.scene("office_ho_shelf");
  a.hidden.buildList(shelfA, true, 12);
  a.hidden.find(a.element("office_ho_shelf", "ho_pen"));
  ASSERT_TRUE(b.load(a.save()));

  HoInventoryItem *key = b.items.findItem(b.text("key"));
  HoInventoryItem *lamp = b.items.findItem(b.text("lamp"));
  EXPECT_EQ(itemNumber(lamp->count), 1);
  EXPECT_EQ(itemNumber(lamp->maxCount), 3);
  EXPECT_TRUE(key->parts[1] && !key->parts[0]);
  ASSERT_EQ(b.items.bar().count(), 2);
  EXPECT_EQ(b.items.bar()[0], lamp);
  EXPECT_EQ(b.items.bar()[1], key);
  HoScene *shelf = b.scene("office_ho_shelf");
  EXPECT_TRUE(shelf->hiddenObjects.mode);
  ASSERT_EQ(shelf->hiddenObjects.entries.count(), 2);
  HoElement *pen = b.element("office_ho_shelf", "ho_pen");
  HoElement *cup = b.element("office_ho_shelf", "ho_cup|2");
  ASSERT_TRUE(pen->hiddenObject->entry && cup->hiddenObject->entry);
  EXPECT_STREQ(pen->hiddenObject->entry->name, "ho_pen");
  EXPECT_TRUE(pen->hiddenObject->found);
  EXPECT_EQ(pen->hiddenObject->entry->foundCount, 1);
  EXPECT_TRUE(pen->hiddenObject->picked == pen && pen->hiddenObject->disappearing);
  HoHiddenObjectEntry *cups = cup->hiddenObject->entry;
  EXPECT_EQ(cups->instances.count(), 2);
  EXPECT_TRUE(cups->complex);
  EXPECT_EQ(cup->hiddenObject->target, b.element("office_ho_shelf", "target_ho_cup|2"));
  EXPECT_TRUE(isFindableHiddenObject(cup));
  EXPECT_FALSE(isFindableHiddenObject(pen));
}

// An element the game no longer has, an unknown tag, or damage anywhere fails the whole file
// before any record is applied: the global script's variables, written first, stay.
TEST_F(SavedGame, FailingFilesApplyNothing) {
  std::vector<uint8_t> good = a.save();
  a.element("office", "only_in_a")->changed = 1;
  std::vector<uint8_t> missingElement = a.save();
  FileBuilder unknown(b);
  unknown.preamble().tag('S').text("game").tag('V').text("##gold").number(5).tag('Z');
  std::vector<uint8_t> unknownTag = unknown.bytes();
  std::vector<uint8_t> damaged = good;
  damaged[damaged.size() - 3] ^= 0x10;
  std::vector<uint8_t> cut(good.begin(), good.end() - 2);
  KSystem::clearMemoryLog();
  for (const std::vector<uint8_t> *file : {&missingElement, &unknownTag, &damaged, &cut}) {
    b.global("##gold")->clear();
    EXPECT_FALSE(b.load(*file));
    EXPECT_EQ(b.global("##gold")->kind, kValueEmpty);
    EXPECT_EQ(b.requests, 0);
  }
  EXPECT_NE(KSystem::getMemoryLog().find("Unknown serialization type"), std::string::npos);
}

}  // namespace
