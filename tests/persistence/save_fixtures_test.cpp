// Committed save files of every version this build reads: each still loads with the values
// it was made with, and the writer still makes them byte for byte (so files stay compatible
// in both directions). They are also the fuzzers' seeds. LUMENFALL_WRITE_SAVE_FIXTURES=1
// writes them again.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/system/scratch.h"
#include "fuzz/save_fuzz_world.h"
#include "persistence/save_values.h"

namespace {

// The macro LUMENFALL_FIXTURES gives the fixtures root; the trailing slash lets fixture names be
// appended directly.
const std::string kFolder = std::string(LUMENFALL_FIXTURES) + "/saves/";
// Rewriting copies each file into this corpus, under the fuzzer's subfolder named by
// Fixture::corpus, so the fuzzers start from the same bytes the tests check.
const std::string kCorpus = std::string(LUMENFALL_FIXTURES) + "/../fuzz/corpus/";

// The state the files were made from.
void dress(save_fuzz::World &world) {
  HoScriptContext &context = world.context;
  HoScene *office = world.registry.findScene("office");
  HoElement *door = world.registry.findElement(office, "door");
  door->changed = 1;
  door->visible = 0;
  // The forced coordinates 100 and 200 go into the file; EveryVersionLoads checks forcedY.
  door->forcedPosition = 1, door->forcedX = 100, door->forcedY = 200;
  door->noHint.setNumber(1);
  // A reference to another element of the same scene, which must resolve back to "painting" on
  // load.
  door->imageSource = world.registry.findElement(office, "painting");
  door->text.text.setText(context.intern("Open me"));
  findListVariable(&context, door->variables, "loop")->value->setNumber(3);
  findVariable(office->script, "#visits")->value->setNumber(4);
  findVariable(office->script, "#list_02")->value->setText(context.intern("two"));
  // A value that holds a scene rather than a number or text, so scene references are also written
  // and read.
  findVariable(office->script, "#where")->value->set(kValueScene, world.registry.findScene("hall"));
  HoTask *task = findTask(office->script, "find_key");
  // The task is finished and marked completed; only files from version 18 on carry
  // isCompletedValue.
  task->state = kTaskFinished;
  task->isCompletedValue.setNumber(1);
  task->subTasks[0]->state = kTaskEnabled;
  findEvent(office->script, "creak")->countdown = 25;
  findVariable(world.context.globalScript, "##gold")->value->setNumber(12.5f);
  // An item in the bar and a hidden-object round with its list.
  HoInventoryItem *key = world.items.findItem(context.intern("key"));
  HoInventory::countElement(key, false);
  world.items.pickItem(key, 0);
  world.hidden.buildList(world.registry.findScene("office_ho_shelf"), true, 12);
  for (int32_t i = 1; i <= 2; i++) {
    HoProfile &profile = *world.profiles.slot(i);
    profile.name->setText(context.intern(i == 1 ? "Anna" : "Bob"));
    HoValue *fields[] = {profile.timePlayed,       profile.difficulty,       profile.timePlayedBonus,
                         profile.difficultyBonus,  profile.standardUnlocked, profile.bonusUnlocked,
                         profile.completed,        profile.bonusCompleted};
    // Field f of slot i gets i * 10 + f; for Bob (i = 2) timePlayed is 20, completed (f = 6) is 26
    // and bonusCompleted (f = 7) is 27, the numbers EveryVersionLoads expects.
    for (int f = 0; f < 8; f++) fields[f]->setNumber(static_cast<float>(i * 10 + f));
    // Each profile marks the achievement at its own slot number, so Bob has achievements[2] set to
    // 1.
    profile.achievements[i].setNumber(1);
  }
}

// The flag game picks a game file or a profile list. The bytes are returned even when a transfer
// fails, so the byte comparison still reports the mismatch alongside the stream's error.
std::vector<uint8_t> written(save_fuzz::World &world, int32_t version, bool game) {
  HoSaveStream out(&world, &world.context.names(), version);
  bool ok = out.header(0x2468ace) &&
            (game ? transferGame(out, world.profiles) : transferProfileList(out, world.profiles));
  EXPECT_TRUE(ok) << out.error();
  return out.bytes();
}

std::vector<uint8_t> committed(const std::string &name) {
  std::string text = readText(kFolder + name);
  return std::vector<uint8_t>(text.begin(), text.end());
}

// One committed file: the version it is written at, whether it is a game or a profile list, and
// the fuzz corpus subfolder it seeds.
struct Fixture {
  const char *name;
  int32_t version;
  bool game;
  const char *corpus;
};

// The versions match the thresholds the loads check: game fields appear at 18 and 23, and
// profile-list fields appear at 10, 19, 20, 21 and 22.
const Fixture kFixtures[] = {
    {"game_v14.sav", 14, true, "saved_game_fuzz"},        {"game_v18.sav", 18, true, "saved_game_fuzz"},
    {"game_v23.sav", 23, true, "saved_game_fuzz"},        {"profiles_v9.sav", 9, false, "profile_list_fuzz"},
    {"profiles_v10.sav", 10, false, "profile_list_fuzz"}, {"profiles_v19.sav", 19, false, "profile_list_fuzz"},
    {"profiles_v20.sav", 20, false, "profile_list_fuzz"}, {"profiles_v21.sav", 21, false, "profile_list_fuzz"},
    {"profiles_v22.sav", 22, false, "profile_list_fuzz"}, {"profiles_v23.sav", 23, false, "profile_list_fuzz"},
};

// One dressed world is written at every fixture's version and compared byte for byte with the
// committed file.
TEST(SaveFixtures, WriterStillMakesTheCommittedFiles) {
  save_fuzz::World world;
  dress(world);
  // Only the variable's presence counts, so any value, even "0", rewrites the files.
  bool rewrite = std::getenv("LUMENFALL_WRITE_SAVE_FIXTURES") != nullptr;
  for (const Fixture &fixture : kFixtures) {
    std::vector<uint8_t> bytes = written(world, fixture.version, fixture.game);
    // The files are rewritten before the comparison, so a rewriting run passes against the bytes
    // it just wrote.
    if (rewrite) {
      writeText(kFolder + fixture.name, std::string(bytes.begin(), bytes.end()));
      writeText(kCorpus + fixture.corpus + "/" + fixture.name, std::string(bytes.begin(), bytes.end()));
    }
    EXPECT_EQ(bytes, committed(fixture.name)) << fixture.name;
  }
  // The record stream's seed: one typed value of every kind that has a payload.
  HoSaveStream out(&world, &world.context.names());
  out.header(1);
  HoScene *office = world.registry.findScene("office");
  // One value of each kind that has a payload. The item and sound values carry nullptr.
  HoValue values[11];
  values[0].setNumber(1.5f);
  values[1].setText(world.context.intern("text"));
  values[2].set(kValueElement, world.registry.findElement(office, "door"));
  values[3].set(kValueGroup, office->groups[0]);
  values[4].set(kValueScene, office);
  values[5].set(kValueItem, nullptr);
  values[6].set(kValueSound, nullptr);
  values[7].set(kValueFunction, findFunction(office->script, "on_escape"));
  values[8].set(kValueTask, findTask(office->script, "find_key"));
  values[9].set(kValueEvent, findEvent(office->script, "creak"));
  values[10] = *findVariable(office->script, "#list")->value;
  // All values go into one stream in order; the first failing transfer stops the test.
  for (HoValue &value : values) ASSERT_TRUE(transferValue(out, value));
  // This seed is only written, never compared with a committed copy.
  if (rewrite) writeText(kCorpus + "save_stream_fuzz/values.sav", std::string(out.bytes().begin(), out.bytes().end()));
}

TEST(SaveFixtures, EveryVersionLoads) {
  for (const Fixture &fixture : kFixtures) {
    // Each fixture gets a fresh world, so values left by an earlier fixture cannot satisfy a later
    // check, and fields a version lacks read as 0.
    save_fuzz::World world;
    std::vector<uint8_t> bytes = committed(fixture.name);
    HoScene *office = world.registry.findScene("office");
    if (fixture.game) {
      ASSERT_TRUE(world.read(bytes.data(), bytes.size(),
                             [&](HoSaveStream &stream) { return transferGame(stream, world.profiles); }))
          << fixture.name;
      HoElement *door = world.registry.findElement(office, "door");
      EXPECT_EQ(door->visible, 0);
      EXPECT_EQ(door->forcedY, 200.0f);
      // noHint is in the file only from version 23, so older files leave the fresh world's 0.
      EXPECT_EQ(door->noHint.number, fixture.version >= 23 ? 1.0f : 0.0f) << fixture.name;
      EXPECT_STREQ(door->text.text.text, "Open me");
      EXPECT_EQ(door->imageSource, world.registry.findElement(office, "painting"));
      EXPECT_EQ(findVariable(office->script, "#visits")->value->number, 4.0f);
      EXPECT_STREQ(findVariable(office->script, "#list_02")->value->text, "two");
      EXPECT_EQ(findVariable(office->script, "#where")->value->scene, world.registry.findScene("hall"));
      HoTask *task = findTask(office->script, "find_key");
      EXPECT_EQ(task->state, kTaskFinished);
      EXPECT_EQ(task->isCompletedValue.number, fixture.version >= 18 ? 1.0f : 0.0f) << fixture.name;
      EXPECT_EQ(findEvent(office->script, "creak")->countdown, 25);
      EXPECT_EQ(findVariable(world.context.globalScript, "##gold")->value->number, 12.5f);
      // A game fixture skips the profile-list checks below.
      continue;
    }
    ASSERT_TRUE(world.read(bytes.data(), bytes.size(),
                           [&](HoSaveStream &stream) { return transferProfileList(stream, world.profiles); }))
        << fixture.name;
    HoProfile &bob = *world.profiles.slot(2);
    // Before version 10 the list holds only the index and the count, so Bob's name stays empty and
    // the remaining checks are skipped.
    EXPECT_EQ(bob.name->kind, fixture.version >= 10 ? kValueText : kValueEmpty) << fixture.name;
    if (fixture.version < 10) continue;
    EXPECT_EQ(bob.timePlayed->number, 20.0f);
    // completed appears from version 19, bonusCompleted from 22 and the achievements from 20;
    // older files leave 0.
    EXPECT_EQ(bob.completed->number, fixture.version >= 19 ? 26.0f : 0.0f) << fixture.name;
    EXPECT_EQ(bob.bonusCompleted->number, fixture.version >= 22 ? 27.0f : 0.0f) << fixture.name;
    EXPECT_EQ(bob.achievements[2].number, fixture.version >= 20 ? 1.0f : 0.0f) << fixture.name;
  }
}

}  // namespace
