// The engine's main routine: reads the command line, sets the process up and runs the game.
#include "shell/entry.h"

#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "core/random.h"
#include "engine/files/resource.h"
#include "engine/system/system.h"
#include "lumenfall_version.h"
#include "shell/command_line.h"
#include "shell/ho_game.h"
#include "shell/input_script.h"

namespace {

// Exit status of every startup complaint: arguments, settings or the input file.
constexpr int kUnusableArguments = 2;

int complain(const std::string &message) {
  fprintf(stderr, "%s\n", message.c_str());
  return kUnusableArguments;
}

bool isFolder(const std::string &path) {
  // stat follows symbolic links, so a link to a folder counts as a folder.
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool isFile(const std::string &path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool readInputScript(const std::string &path, std::vector<HoInputEvent> &events, std::string &error) {
  // Read in binary so the parser sees the file's exact bytes; its errors get the program prefix.
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    error = "lumenfall: cannot read input file '" + path + "'";
    return false;
  }
  std::ostringstream content;
  content << file.rdbuf();
  if (parseInputScript(content.str(), path, events, error)) return true;
  error = "lumenfall: " + error;
  return false;
}

// Process-wide settings the command line asks for; false (with a message) when unusable.
bool applySettings(const HoCommandLine &line, std::string &error) {
  // Console logging is switched on before the other settings are applied.
  if (line.console) KSystem::setConsoleLog(true);
  if (!line.dataPath.empty()) {
    if (!isFolder(line.dataPath)) {
      error = "lumenfall: --data: '" + line.dataPath + "' is not a folder";
      return false;
    }
    // A mistyped game folder would otherwise run an empty game without a word.
    if (!isFolder(line.dataPath + "/data") && !isFile(line.dataPath + "/data.pak")) {
      error = "lumenfall: --data: '" + line.dataPath + "' holds neither data/ nor data.pak";
      return false;
    }
    // The data path is set only after both checks pass.
    KSystem::setDataPath(line.dataPath.c_str());
  }
  if (!line.pakPasswordFile.empty() && !KResource::setArchivePasswordFromFile(line.pakPasswordFile.c_str())) {
    error = "lumenfall: cannot read a password from '" + line.pakPasswordFile + "'";
    return false;
  }
  if (line.hasSeed) seedRandom(line.seed);
  if (line.traceResources) KResource::setTracing(true);
  // Dialogs are switched off for runs with no player.
  if (line.headless || line.check) KSystem::setDialogsEnabled(false);
  return true;
}

}  // namespace

int lumenfallMain(int argc, char **argv) {
  HoGameSetup setup;
  std::string error;
  if (!parseCommandLine(argc, argv, setup.commandLine, error)) return complain(error);
  HoCommandLine &line = setup.commandLine;
  // Help wins over version when both are given; neither applies any setting.
  if (line.help) {
    fputs(commandLineUsage(), stdout);
    return 0;
  }
  if (line.version) {
    puts("lumenfall " LUMENFALL_VERSION);
    return 0;
  }
  if (!applySettings(line, error)) return complain(error);
  // The input script is read only after the settings were applied.
  if (!line.inputPath.empty() && !readInputScript(line.inputPath, setup.input, error)) {
    return complain(error);
  }
  // Set after applySettings, which already saw --check itself; the runs below see check runs as
  // headless without a splash.
  if (line.check) line.headless = line.noSplash = true;

  // setup is moved into the game, so from here on the command line is read through
  // game.commandLine().
  HoGame game(std::move(setup));
  game.buildStatePath(game.commandLine().statePath.c_str());
  // A check run exits with runCheck's result; a normal run always exits with 0.
  if (game.commandLine().check) return game.runCheck();
  game.runGame();
  return 0;
}
