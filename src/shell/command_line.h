// The engine's command line: options, their values, and the one-line complaint about bad ones.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum class HoWindowChoice { FromOptions, Windowed, FullScreen };

struct HoScreenshotRequest {
  int64_t frame = 0;  // counted from 1
  std::string path;
};

struct HoCommandLine {
  std::string dataPath;    // empty: the default game folder
  std::string statePath;   // empty: under the application-data folder
  HoWindowChoice windowChoice = HoWindowChoice::FromOptions;
  bool noSplash = false;
  bool headless = false;
  int64_t steps = -1;      // -1: run until the player quits
  std::string inputPath;
  std::vector<HoScreenshotRequest> screenshots;
  bool console = false;
  bool hasSeed = false;
  uint32_t seed = 0;
  bool check = false;
  bool traceResources = false;
  std::string pakPasswordFile;
  std::string audioOutPath;  // headless: the run's mix as a WAV file
  std::string frameStatsPath;  // per-frame update and draw times as CSV
  bool help = false;
  bool version = false;
};

// The text --help prints: the synopsis and every option, as the README's command-line
// section gives them.
const char *commandLineUsage();

// Parses argv[1..argc-1]; every path comes back absolute, taken relative to the current
// folder. False when the arguments are unusable, with error set to a single line that names
// the culprit.
bool parseCommandLine(int argc, const char *const *argv, HoCommandLine &out, std::string &error);
