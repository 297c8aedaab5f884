// KGame services: built-in strings, the state folder and the options file's place.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/system/system.h"
#include "shell/ho_game.h"

namespace {

// Built-in IDs are matched with case; an unknown ID returns null and logs a single line.
TEST(BuiltinStrings, KnownAndUnknownIds) {
  HoGame game{HoGameSetup{}};
  EXPECT_STREQ(game.getBuiltinString("BUILTIN_REPORT_QUIT"), "Quit");
  EXPECT_STREQ(game.getBuiltinString("BUILTIN_ERR_FILE"), "Error opening file: %s");
  EXPECT_STREQ(game.getBuiltinString("BUILTIN_REPORT_BODY"), "OS: %s\nRenderer: %s\n\nStack trace:");
  // Clearing the memory log lets the one-line check count only the failed lookup that follows.
  KSystem::clearMemoryLog();
  EXPECT_EQ(game.getBuiltinString("builtin_report_quit"), nullptr);  // case matters
  std::string log = KSystem::getMemoryLog();
  EXPECT_NE(log.find("Game: unknown built-in string ID 'builtin_report_quit'\n"), std::string::npos);
  // The first newline being the last character proves the log holds exactly one line.
  EXPECT_EQ(log.find('\n'), log.size() - 1);  // one line
}

// The message names the file, the dialog offers "Quit" under the game's title, and the
// process ends with status 0.
TEST(FatalFileError, ReportsAndEndsTheProcess) {
  char logPath[] = "/tmp/lumenfall-fatal-XXXXXX";
  int fd = mkstemp(logPath);
  ASSERT_GE(fd, 0);
  close(fd);
  // fatalFileError ends the process, so it runs in a forked child while the parent checks the exit
  // status and the log file; _exit(3) would show up as status 3 if the call returned.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // With dialogs off, the dialog only appears as a log line, which the second expectation
    // matches.
    KSystem::setDialogsEnabled(false);
    KSystem::setLogFile(logPath);
    HoGame game{HoGameSetup{}};
    game.fatalFileError("data/scenes.cfg");
    _exit(3);  // not reached
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  std::ifstream file(logPath);
  std::stringstream log;
  log << file.rdbuf();
  unlink(logPath);
  EXPECT_NE(log.str().find("Game: error opening file: data/scenes.cfg\n"), std::string::npos) << log.str();
  EXPECT_NE(log.str().find("System: message dialog \"Lumenfall CE\": Error opening file: data/scenes.cfg\n"),
            std::string::npos) << log.str();
}

TEST(StatePath, UnderTheApplicationDataFolder) {
  char folder[] = "/tmp/lumenfall-xdg-XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  const char *before = getenv("XDG_DATA_HOME");
  std::string saved = before ? before : "";
  setenv("XDG_DATA_HOME", folder, 1);
  {
    HoGame game{HoGameSetup{}};
    // A null argument puts the state under XDG_DATA_HOME/Orvane/Lumenfall, creates it, and places
    // options.cfg in its CE subfolder.
    game.buildStatePath(nullptr);
    EXPECT_EQ(std::string(game.statePath), std::string(folder) + "/Orvane/Lumenfall");
    EXPECT_EQ(access(game.statePath, F_OK), 0);
    EXPECT_EQ(game.optionsPath(), std::string(folder) + "/Orvane/Lumenfall/CE/options.cfg");
    // --state replaces the whole path, creating what is missing.
    std::string chosen = std::string(folder) + "/a/b";
    game.buildStatePath(chosen.c_str());
    EXPECT_EQ(std::string(game.statePath), chosen);
    EXPECT_EQ(access(chosen.c_str(), F_OK), 0);
  }
  if (before) setenv("XDG_DATA_HOME", saved.c_str(), 1); else unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(system((std::string("rm -rf ") + folder).c_str()), 0);
  // With false as its second argument, the options file sits directly in the given folder, with no
  // CE part.
  EXPECT_EQ(optionsPathFor("/s", false), "/s/options.cfg");
}

// Rounding goes half away from zero: 0.5 gives 1, -0.5 gives -1, 0.49 gives 0.
TEST(Options, IntegerReading) {
  EXPECT_EQ(optionAsInteger(0.5f), 1);
  EXPECT_EQ(optionAsInteger(0.49f), 0);
  EXPECT_EQ(optionAsInteger(-0.5f), -1);
  EXPECT_EQ(optionAsInteger(1.0f), 1);
}

}  // namespace
