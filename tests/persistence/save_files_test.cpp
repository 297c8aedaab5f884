// The save files on disk under failure: nothing is destroyed by a failed write, nothing that
// fails to read is deleted, hostile names stay inside the folder, lying counts fail cleanly.
#include "persistence/save_files.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include "engine/system/system.h"
#include "persistence/profile_operations.h"
#include "persistence/save_names.h"
#include "persistence_test_support.h"
#include "script/script.h"

namespace {

using persistence_test::FolderWorld;

class SaveFiles : public testing::Test {
 protected:
  SaveFiles() {
    world.name(1, "Anna");
    world.profiles.index->setNumber(1);
    world.variable("office", "#visits")->setNumber(3);
  }
  std::string running() { return world.file("profile_Anna.sav"); }
  bool save() { return saveRunningGame(world, world.profiles); }
  bool load() { return loadGameFile(world, world.profiles, running(), HoSaveSource::kStateFolder); }
  bool signalled(const char *event) {
    HoEvent *found = world.context.globalScript->events.find(world.text(event));
    return found && found->pending;
  }

  FolderWorld world;
};

// A file that fails to read is set aside under ".damaged" (three kept, the newest first),
// the load fails and nothing of it is applied.
TEST_F(SaveFiles, DamagedGamesAreSetAsideThreeDeep) {
  for (int round = 0; round < 4; round++) {
    world.variable("office", "#visits")->setNumber(static_cast<float>(round));
    ASSERT_TRUE(save());
    std::string bytes = readText(running());
    bytes[bytes.size() / 2] ^= 0x40;
    writeText(running(), bytes);
    world.variable("office", "#visits")->setNumber(99);
    EXPECT_FALSE(load());
    EXPECT_EQ(world.variable("office", "#visits")->number, 99.0f);
    EXPECT_EQ(readText(running() + ".damaged"), bytes);
  }
  EXPECT_EQ(world.files(), (std::vector<std::string>{"profile_Anna.sav.damaged", "profile_Anna.sav.damaged.1",
                                                      "profile_Anna.sav.damaged.2", "profiles.sav"}));
}

// Damage in the header is not "no saved game yet": the file is set aside and the load fails.
// A file older than version 14 fails the same way; no file at all is a first game.
TEST_F(SaveFiles, DamagedHeadersAndOldVersionsFailMissingFilesDoNot) {
  ASSERT_TRUE(save());
  std::string bytes = readText(running());
  bytes[6] ^= 1;
  writeText(running(), bytes);
  EXPECT_FALSE(load());
  EXPECT_TRUE(KSystem::fileExists((running() + ".damaged").c_str()));

  HoSaveStream old(&world, &world.context.names(), 13);
  ASSERT_TRUE(old.header(1) && transferGame(old, world.profiles));
  writeText(running(), std::string(old.bytes().begin(), old.bytes().end()));
  EXPECT_FALSE(load());
  EXPECT_TRUE(KSystem::fileExists((running() + ".damaged.1").c_str()));
  EXPECT_TRUE(load());  // nothing there now
}

// A damaged profiles.sav empties the slots and sets every profile's saved games aside with
// the list itself, then signals on_corrupted_profiles_list; other files stay.
TEST_F(SaveFiles, DamagedProfileListSetsEverythingAside) {
  ASSERT_TRUE(save());
  writeText(world.file("profile_Bob_chapter.sav"), "named");
  writeText(world.file("options.cfg"), "music=1");
  std::string list = readText(world.file("profiles.sav"));
  list.resize(list.size() - 1);
  writeText(world.file("profiles.sav"), list);
  loadProfileList(world, world.profiles);
  EXPECT_EQ(world.profiles.slot(1)->name->kind, kValueEmpty);
  EXPECT_EQ(world.profiles.index->number, 0.0f);
  EXPECT_TRUE(signalled("on_corrupted_profiles_list"));
  EXPECT_EQ(world.files(), (std::vector<std::string>{"options.cfg", "profile_Anna.sav.damaged",
                                                      "profile_Bob_chapter.sav.damaged", "profiles.sav.damaged"}));
  EXPECT_EQ(readText(world.file("profiles.sav.damaged")), list);
}

// A full disk (a file-size limit below the new file) fails the save; the previous files
// stay whole and still load.
TEST_F(SaveFiles, FullDiskKeepsTheLastGoodCopies) {
  ASSERT_TRUE(save());
  std::string game = readText(running()), list = readText(world.file("profiles.sav"));
  for (int i = 0; i < 2000; i++) world.variable("hall", ("#filler_" + std::to_string(i)).c_str())->setNumber(1);
  struct rlimit saved {};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  sighandler_t oldHandler = signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = saved;
  small.rlim_cur = 2048;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  KSystem::clearMemoryLog();
  bool written = writeGameFile(world, world.profiles, running());
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(written);
  EXPECT_NE(KSystem::getMemoryLog().find("the previous file stays"), std::string::npos);
  EXPECT_EQ(readText(running()), game);
  EXPECT_EQ(world.files(), (std::vector<std::string>{"profile_Anna.sav", "profiles.sav"}));
  world.variable("office", "#visits")->setNumber(0);
  EXPECT_TRUE(load());
  EXPECT_EQ(world.variable("office", "#visits")->number, 3.0f);
}

// A profile name that would leave the folder is escaped and stays inside it; saving and
// loading by that name work.
TEST_F(SaveFiles, HostileNamesStayInTheFolder) {
  world.name(1, "../../escape\\x");
  ASSERT_TRUE(save());
  EXPECT_EQ(world.files(), (std::vector<std::string>{"profile_%2E%2E%2F%2E%2E%2Fescape%5Cx.sav", "profiles.sav"}));
  EXPECT_TRUE(KSystem::fileExists((world.scratch / "CE").c_str()));
  EXPECT_EQ(folderEntries(world.scratch.path()), std::vector<std::string>{"CE"});
  world.variable("office", "#visits")->setNumber(0);
  ASSERT_TRUE(loadGameFile(world, world.profiles, runningGamePath(world.profiles.folder, "../../escape\\x"),
                           HoSaveSource::kStateFolder));
  EXPECT_EQ(world.variable("office", "#visits")->number, 3.0f);
}

// A task record claiming more sub-tasks than the file holds fails like damage, before
// anything is allocated for them.
TEST_F(SaveFiles, LyingCountsFailCleanly) {
  HoSaveStream lie(&world, &world.context.names());
  lie.header(1);
  // Preamble: no scene, no message, no music; then a task of the game scene.
  std::string none;
  bool absent = false;
  uint8_t zero = 0, letter = 'S', task = 'T';
  int32_t zero32 = 0, state = 2, count = 1 << 19, kind = kValueNumber;
  float one = 1;
  std::string game = "game", name = "ghost";
  bool present = true;
  lie.string(none, absent), lie.structure(zero), lie.structure(zero32), lie.structure(zero32);
  lie.string(none, absent), lie.real(one);
  lie.structure(letter), lie.string(game, present), lie.structure(task), lie.string(name, present);
  lie.structure(state), lie.structure(kind), lie.real(one), lie.structure(count);
  writeText(running(), std::string(lie.bytes().begin(), lie.bytes().end()));
  KSystem::clearMemoryLog();
  EXPECT_FALSE(load());
  EXPECT_NE(KSystem::getMemoryLog().find("impossible sub-task count 524288"), std::string::npos);
}

// Temporaries that a crash left mid-write go; everything else stays.
TEST_F(SaveFiles, LeftoverTemporariesAreRemoved) {
  for (const char *name : {"profiles.sav.tmp-a1B2c3", "profile_Anna.sav.tmp-XYZ789", "profile_Anna.sav.damaged",
                           "notes.tmp-abcdef", "profiles.sav.tmp-short"}) {
    writeText(world.file(name), "x");
  }
  removeLeftoverTemporaries(world.profiles.folder);
  EXPECT_EQ(world.files(),
            (std::vector<std::string>{"notes.tmp-abcdef", "profile_Anna.sav.damaged", "profiles.sav.tmp-short"}));
}

// The quick save in the game folder is read but never moved or deleted when it fails.
TEST_F(SaveFiles, QuicksaveIsNeverChanged) {
  ASSERT_TRUE(save());
  std::string good = readText(running());
  std::string quick = world.scratch / "quicksave.sav";
  writeText(quick, good.substr(0, good.size() - 4));
  EXPECT_FALSE(loadGameFile(world, world.profiles, quick, HoSaveSource::kGameFolder));
  EXPECT_EQ(readText(quick).size(), good.size() - 4);
  writeText(quick, good);
  world.variable("office", "#visits")->setNumber(0);
  EXPECT_TRUE(loadGameFile(world, world.profiles, quick, HoSaveSource::kGameFolder));
  EXPECT_EQ(world.variable("office", "#visits")->number, 3.0f);
}

}  // namespace
