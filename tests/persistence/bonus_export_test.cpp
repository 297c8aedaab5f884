// Bonus export from a scratch game folder to a scratch documents folder, the hooks it calls,
// and the survey launcher with a stand-in xdg-open.
#include "persistence/bonus_export.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/system/scratch.h"
#include "engine/system/system.h"
#include "script/compile.h"
#include "script/parser.h"
#include "script/script.h"
#include "script/script_context.h"

namespace {

class BonusExport : public testing::Test {
 protected:
  // oldData reads the data path before the body changes it, so the destructor can put it back.
  BonusExport() : oldData(KSystem::getDataPath()) {
    game = scratch / "game";
    docs = scratch / "docs";
    // Parents come before their children because mkdir creates only the last folder of a path.
    for (const std::string &folder : {game, game + "/CE", game + "/CE/wallpapers", game + "/CE/soundtrack",
                                      game + "/CE/soundtrack/extras", docs, scratch / "bin"}) {
      mkdir(folder.c_str(), 0755);
    }
    KSystem::setDataPath(game.c_str());
    env.set("XDG_DOCUMENTS_DIR", docs.c_str());
    script = createScript(&context, nullptr, "game");
    parseText(script, "fun on_wallpaper_saved %p {\n  set #saved %p\n  add #calls 1\n}\n"
                      "fun on_soundtrack_saved %p {\n  set #saved %p\n  add #calls 1\n}\n",
              script->root.commands, "game", HoInsert::kAppend);
    compileScript(script);
  }
  ~BonusExport() override { KSystem::setDataPath(oldData.c_str()); }

  // The GNU "?:" gives "-" when #saved holds no text.
  std::string saved() { return findVariable(script, "#saved")->value->asText() ?: "-"; }
  float calls() { return findVariable(script, "#calls")->value->asNumber(); }

  ScratchFolder scratch;
  EnvironmentOverride env;
  std::string oldData, game, docs;
  HoScriptContext context;
  HoScript *script = nullptr;
};

TEST_F(BonusExport, WallpaperIsCopiedAndTheHookToldWhere) {
  writeText(game + "/CE/wallpapers/Lumenfall_wallpaper03_1280x960.jpg", "first");
  // Number 3 with size 4 picks the file ending "03_1280x960.jpg".
  saveWallpaper(script, "Lumenfall", 3, 4);
  std::string destination = docs + "/LumenfallCE/Lumenfall_wallpaper03_1280x960.jpg";
  EXPECT_EQ(readText(destination), "first");
  EXPECT_EQ(saved(), destination);
  // Saving again overwrites the earlier copy and calls the hook a second time.
  writeText(game + "/CE/wallpapers/Lumenfall_wallpaper03_1280x960.jpg", "second");
  saveWallpaper(script, "Lumenfall", 3, 4);
  EXPECT_EQ(readText(destination), "second");
  EXPECT_EQ(calls(), 2.0f);
  // No number, no size, an unknown size, or no such file: nothing, and no hook.
  for (auto [number, size] : {std::pair{0, 4}, std::pair{3, 0}, std::pair{3, 5}, std::pair{2, 1}}) {
    saveWallpaper(script, "Lumenfall", number, size);
  }
  EXPECT_EQ(calls(), 2.0f);
  EXPECT_EQ(wallpaperFileName(2, 1), "Lumenfall_wallpaper02_800x600.jpg");
  // The number is written after a "0" even when it has two digits: 12 becomes "012".
  EXPECT_EQ(wallpaperFileName(12, 2), "Lumenfall_wallpaper012_1024x768.jpg");
}

TEST_F(BonusExport, SoundtrackCopiesFilesNotFolders) {
  writeText(game + "/CE/soundtrack/01 Theme.ogg", "theme");
  // This file sits in a subfolder, so the folder listing must not contain it.
  writeText(game + "/CE/soundtrack/extras/skip.ogg", "no");
  saveSoundtrack(script, "Lumenfall");
  std::string folder = docs + "/LumenfallCE/soundtrack";
  EXPECT_EQ(folderEntries(folder), std::vector<std::string>{"01 Theme.ogg"});
  EXPECT_EQ(readText(folder + "/01 Theme.ogg"), "theme");
  EXPECT_EQ(saved(), folder);
  // Without a soundtrack folder the hook is still called.
  std::string empty = scratch / "empty";
  mkdir(empty.c_str(), 0755);
  // This game folder has no CE/soundtrack, yet the hook still runs and calls reaches 2.
  KSystem::setDataPath(empty.c_str());
  saveSoundtrack(script, "Lumenfall");
  EXPECT_EQ(calls(), 2.0f);
}

// Only the first line is opened; a relative path that names a file of the game folder is
// opened there; no file or an empty one opens nothing.
TEST_F(BonusExport, SurveyOpensTheFirstLine) {
  std::string handler = scratch / "bin/xdg-open";
  writeText(handler, "#!/bin/sh\nprintf '%s\\n' \"$@\" >> \"$OPENED\"\n");
  chmod(handler.c_str(), 0755);
  env.set("PATH", (scratch / "bin:/usr/bin:/bin").c_str());
  std::string opened = scratch / "opened.txt";
  env.set("OPENED", opened.c_str());
  // Polls up to 500 times, 10 ms apart, until the file has the given number of lines, because the
  // handler can finish after the launcher returns.
  auto wait = [&](long lines) {
    for (int i = 0; i < 500; i++) {
      std::string text = readText(opened);
      if (std::count(text.begin(), text.end(), '\n') >= lines) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return readText(opened);
  };
  runSurveyLauncher();  // no Survey.txt
  writeText(game + "/Survey.txt", "");
  runSurveyLauncher();
  writeText(game + "/Survey.txt", "https://example.org/survey?id=1\r\nsecond line\n");
  runSurveyLauncher();
  // Exactly one line proves that the missing and empty files opened nothing, that the "\r" was
  // dropped and that the second line was ignored.
  EXPECT_EQ(wait(1), "https://example.org/survey?id=1\n");
  writeText(game + "/survey.html", "<html/>");
  writeText(game + "/Survey.txt", "survey.html");
  runSurveyLauncher();
  // The relative name is opened as its path inside the game folder.
  EXPECT_EQ(wait(2), "https://example.org/survey?id=1\n" + game + "/survey.html\n");
}

}  // namespace
