// The profile list in every version, and the profile operations with their effects on the
// files of the state folder.
#include "persistence/profiles.h"

#include <gtest/gtest.h>

#include "engine/system/system.h"
#include "persistence/profile_operations.h"
#include "persistence/save_names.h"
#include "persistence_test_support.h"

namespace {

using persistence_test::Call;
using persistence_test::FolderWorld;
using persistence_test::number;
using persistence_test::TestWorld;

// Fills every field of a slot with numbers derived from seed.
void fill(TestWorld &world, int32_t index, const char *name, float seed) {
  HoProfile &profile = *world.profiles.slot(index);
  profile.name->setText(world.text(name));
  HoValue *fields[] = {profile.timePlayed,       profile.difficulty,    profile.timePlayedBonus,
                       profile.difficultyBonus,  profile.standardUnlocked, profile.bonusUnlocked,
                       profile.completed,        profile.bonusCompleted};
  for (int i = 0; i < 8; i++) fields[i]->setNumber(seed + i);
  for (int i = 0; i < kAchievementCount; i++) profile.achievements[i].setNumber(seed + 100 + i);
}

std::vector<uint8_t> writeList(TestWorld &world, int32_t version) {
  HoSaveStream out(&world, &world.context.names(), version);
  EXPECT_TRUE(out.header(5) && transferProfileList(out, world.profiles));
  return out.bytes();
}

bool readList(TestWorld &world, const std::vector<uint8_t> &bytes) {
  HoSaveStream in(&world, &world.context.names(), bytes.data(), bytes.size(), HoStreamMode::kApply);
  return in.header() && transferProfileList(in, world.profiles) && in.atEnd();
}

// Each version reads back the fields it has and leaves the others as they were (-1 here).
TEST(ProfileList, EveryVersionReadsItsFields) {
  struct Case {
    int32_t version;
    bool bonusFigures, standardUnlocked, bonusUnlocked, achievements, bonusCompleted;
  };
  const Case cases[] = {{10, false, false, false, false, false}, {19, false, true, false, false, false},
                        {20, false, true, false, true, false},   {21, false, true, true, true, false},
                        {22, true, true, true, true, true},      {23, true, true, true, true, true}};
  TestWorld writer;
  fill(writer, 1, "Anna", 1);
  fill(writer, 2, "Bob", 50);
  writer.profiles.index->setNumber(2);
  for (const Case &c : cases) {
    TestWorld reader;
    for (int32_t i = 1; i <= 2; i++) fill(reader, i, "old", -1000);
    ASSERT_TRUE(readList(reader, writeList(writer, c.version))) << c.version;
    HoProfile &bob = *reader.profiles.slot(2);
    EXPECT_EQ(reader.profiles.index->number, 2.0f);
    EXPECT_STREQ(bob.name->text, "Bob") << c.version;
    EXPECT_EQ(bob.timePlayed->number, 50.0f);
    EXPECT_EQ(bob.difficulty->number, 51.0f);
    EXPECT_EQ(bob.timePlayedBonus->number, c.bonusFigures ? 52.0f : -998.0f) << c.version;
    EXPECT_EQ(bob.difficultyBonus->number, c.bonusFigures ? 53.0f : -997.0f) << c.version;
    EXPECT_EQ(bob.standardUnlocked->number, c.standardUnlocked ? 54.0f : -996.0f) << c.version;
    EXPECT_EQ(bob.bonusUnlocked->number, c.bonusUnlocked ? 55.0f : -995.0f) << c.version;
    EXPECT_EQ(bob.completed->number, c.standardUnlocked ? 56.0f : -994.0f) << c.version;
    EXPECT_EQ(bob.bonusCompleted->number, c.bonusCompleted ? 57.0f : -993.0f) << c.version;
    EXPECT_EQ(bob.achievements[39].number, c.achievements ? 189.0f : -861.0f) << c.version;
    EXPECT_EQ(reader.profiles.slot(3)->name->kind, kValueEmpty);  // written empty
  }
  // Before version 10 the file holds the index and the count only.
  TestWorld reader;
  ASSERT_TRUE(readList(reader, writeList(writer, 9)));
  EXPECT_EQ(reader.profiles.index->number, 2.0f);
  EXPECT_EQ(reader.profiles.slot(2)->name->kind, kValueEmpty);
}

// The slot variables are global, kept out of saved games with the lists they alias.
TEST(ProfileList, VariablesAreNotSavedWithTheGame) {
  TestWorld world;
  HoScript *global = world.context.globalScript;
  for (const char *name : {"##profile_name_01", "##profile_difficulty_ce_10", "##profile_name"}) {
    EXPECT_EQ(global->variables.find(world.text(name))->serialise, 0) << name;
  }
  EXPECT_EQ(world.profiles.slot(10)->difficulty->number, 1.0f);
  EXPECT_EQ(world.profiles.slot(10)->name->kind, kValueEmpty);
}

class ProfileOperations : public testing::Test {
 protected:
  void run(HoProfileOperation operation, std::initializer_list<HoValue> arguments = {}) {
    Call call(arguments);
    runProfileOperation(world, world.profiles, operation, world.context.globalScript, &call.command);
  }
  // The names of slots 1 to 6, "-" for an empty one.
  std::string names() {
    std::string out;
    for (int32_t i = 1; i <= 6; i++) {
      const char *name = world.profiles.slot(i)->name->asText();
      out += std::string(out.empty() ? "" : " ") + (name ? name : "-");
    }
    return out;
  }
  // The profile names that a fresh world reads from the folder's profiles.sav.
  std::string namesOnDisk() {
    FolderWorld fresh;
    fresh.profiles.folder = world.profiles.folder;
    loadProfileList(fresh, fresh.profiles);
    std::swap(fresh.profiles.slots, world.profiles.slots);
    std::string out = names();
    std::swap(fresh.profiles.slots, world.profiles.slots);
    return out;
  }
  void touch(const std::string &path) { writeText(path, "x"); }

  FolderWorld world;
};

TEST_F(ProfileOperations, DeleteMovesTheFollowingProfilesDown) {
  const char *all[] = {"Anna", "Bob", "Cid", "Dee", "Eve"};
  for (int32_t i = 0; i < 5; i++) world.name(i + 1, all[i]);
  world.profiles.slot(4)->achievements[0].setNumber(44);
  touch(world.file("profile_Cid.sav"));
  touch(world.file("profile_Cid_chapter.sav"));
  touch(world.scratch / "profile_Cid_ce.sav");
  run(HoProfileOperation::kDeleteProfile, {number(3)});
  EXPECT_EQ(names(), "Anna Bob Dee Eve - -");
  EXPECT_EQ(world.profiles.slot(3)->achievements[0].number, 44.0f);
  EXPECT_EQ(namesOnDisk(), "Anna Bob Dee Eve - -");
  // The running game and the older bonus file go; a named game stays.
  EXPECT_EQ(world.files(), (std::vector<std::string>{"profile_Cid_chapter.sav", "profiles.sav"}));
  EXPECT_FALSE(KSystem::fileExists((world.scratch / "profile_Cid_ce.sav").c_str()));
}

TEST_F(ProfileOperations, ResetEmptiesOneSlotAndIndicesOutsideOneToTenDoNothing) {
  world.name(1, "Anna");
  world.name(2, "Bob");
  world.profiles.slot(2)->difficulty->setNumber(3);
  world.profiles.index->setNumber(2);
  touch(world.file("profile_Bob.sav"));
  for (float index : {0.0f, 11.0f, -1.0f}) run(HoProfileOperation::kResetProfile, {number(index)});
  run(HoProfileOperation::kDeleteProfile, {number(10.6f)});  // rounds to 11
  EXPECT_EQ(names(), "Anna Bob - - - -");
  EXPECT_EQ(world.files(), std::vector<std::string>{"profile_Bob.sav"});
  run(HoProfileOperation::kResetProfile);  // the current profile
  EXPECT_EQ(names(), "Anna - - - - -");
  EXPECT_EQ(world.profiles.slot(2)->difficulty->number, 1.0f);
  EXPECT_EQ(world.files(), std::vector<std::string>{"profiles.sav"});
}

TEST_F(ProfileOperations, AchievementsTravelBetweenProfileAndList) {
  HoValue *list = world.global("##profile_achievement_unlocked");
  for (int32_t i = 1; i <= 3; i++) findVariable(world.context.globalScript, ("##profile_achievement_unlocked_0" + std::to_string(i)).c_str());
  world.name(2, "Bob");
  world.profiles.slot(2)->achievements[1].setNumber(1);
  run(HoProfileOperation::kSelectProfile, {number(2)});
  EXPECT_EQ(world.profiles.index->number, 2.0f);
  EXPECT_EQ(list->list->count(), 4);  // entries 1 to 3 exist; none is created
  EXPECT_EQ(list->list->get(2)->number, 1.0f);
  list->list->get(1)->setNumber(1);
  list->list->get(3)->setText(world.text("not a number"));
  run(HoProfileOperation::kSaveAchievements);
  EXPECT_EQ(world.profiles.slot(2)->achievements[0].number, 1.0f);
  EXPECT_EQ(world.profiles.slot(2)->achievements[2].number, 0.0f);
  EXPECT_EQ(namesOnDisk(), "- Bob - - - -");
}

TEST_F(ProfileOperations, NamesDifferingOnlyInCaseAreDuplicates) {
  world.name(4, "Anna");
  struct Case {
    const char *name;
    float duplicated;
  };
  for (Case c : {Case{"aNNA", 1}, Case{"Anna", 1}, Case{"Ann", 0}, Case{"Annab", 0}}) {
    HoValue name;
    name.setText(world.text(c.name));
    run(HoProfileOperation::kCheckProfileName, {name});
    EXPECT_EQ(world.global("##duplicated_profile")->number, c.duplicated) << c.name;
  }
}

// load_profile with a name makes the following saves go to that named game; delete_savegame
// removes the named game or the running one.
TEST_F(ProfileOperations, NamedGamesAndDeletingThem) {
  world.name(1, "Anna");
  world.profiles.index->setNumber(1);
  HoValue chapter;
  chapter.setText(world.text("chapter 2"));
  run(HoProfileOperation::kLoadProfile, {chapter});  // no such game yet: success
  EXPECT_EQ(world.requests, 1);                      // the change without target
  EXPECT_EQ(world.requested, nullptr);
  EXPECT_EQ(world.scene("game")->script->events.find(world.text("on_corrupted_profile")), nullptr);
  run(HoProfileOperation::kSaveProfile);
  EXPECT_EQ(world.files(), (std::vector<std::string>{"profile_Anna_chapter 2.sav", "profiles.sav"}));
  run(HoProfileOperation::kLoadProfile);
  run(HoProfileOperation::kSaveProfile);
  EXPECT_EQ(world.files().size(), 3u);
  run(HoProfileOperation::kDeleteSavegame, {chapter});
  run(HoProfileOperation::kDeleteSavegame);
  EXPECT_EQ(world.files(), std::vector<std::string>{"profiles.sav"});
}

// save_profile with a name writes that named game once; the saves after it (no name, an
// empty name) go on writing the running game, and the named game loads like any other.
TEST_F(ProfileOperations, SaveUnderATypedName) {
  world.name(1, "Anna");
  world.profiles.index->setNumber(1);
  HoValue lamp, empty;
  lamp.setText(world.text("lamp room"));
  empty.setText(world.text(""));
  run(HoProfileOperation::kSaveProfile, {lamp});
  EXPECT_EQ(world.files(), (std::vector<std::string>{"profile_Anna_lamp room.sav", "profiles.sav"}));
  EXPECT_EQ(world.profiles.saveName, nullptr);
  run(HoProfileOperation::kSaveProfile, {empty});
  EXPECT_EQ(world.files(), (std::vector<std::string>{"profile_Anna.sav", "profile_Anna_lamp room.sav", "profiles.sav"}));
  run(HoProfileOperation::kLoadProfile, {lamp});
  EXPECT_STREQ(world.profiles.saveName, "lamp room");
  EXPECT_EQ(world.scene("game")->script->events.find(world.text("on_corrupted_profile")), nullptr);
  // A named save without a profile writes nothing.
  world.profiles.index->setNumber(0);
  KSystem::deleteFile(world.file("profile_Anna_lamp room.sav").c_str());
  run(HoProfileOperation::kSaveProfile, {lamp});
  EXPECT_EQ(world.files(), (std::vector<std::string>{"profile_Anna.sav", "profiles.sav"}));
}

// The save sequence: what is let go and completed first, in order; "##paused" cleared; a
// cutscene keeps its pending actions; "#singleplay" 1 writes nothing at all.
TEST_F(ProfileOperations, SaveSequence) {
  world.name(1, "Anna");
  world.profiles.index->setNumber(1);
  world.global("##paused")->setNumber(1);
  world.current = world.scene("office");
  run(HoProfileOperation::kSaveProfile);
  EXPECT_EQ(world.calls, (std::vector<std::string>{"release", "complete office", "complete hud", "flights"}));
  EXPECT_EQ(world.global("##paused")->number, 0.0f);
  EXPECT_EQ(world.files(), (std::vector<std::string>{"profile_Anna.sav", "profiles.sav"}));

  world.calls.clear();
  world.current = world.scene("intro");
  run(HoProfileOperation::kSaveProfile);
  EXPECT_EQ(world.calls, (std::vector<std::string>{"release", "complete hud", "flights"}));

  FolderWorld single;
  single.name(1, "Anna");
  single.profiles.index->setNumber(1);
  single.current = single.scene("hall");
  single.variable("hall", "#singleplay")->setNumber(1);
  EXPECT_FALSE(saveRunningGame(single, single.profiles));
  EXPECT_TRUE(single.files().empty());
}

}  // namespace
