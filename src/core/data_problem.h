// HoDataProblem: something a reader of game data skipped, cut or could not use, kept for
// --check to report with its file and line.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct HoDataProblem {
  std::string file;  // the data path, as the game names it
  int32_t line = 0;  // 0 when no line applies
  std::string what;
};

using HoDataProblems = std::vector<HoDataProblem>;
