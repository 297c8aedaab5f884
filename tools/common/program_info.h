// --help and --version, answered alike by every tool: the help text made from the README's
// command-line section, the version from the project's one version number.
#pragma once

#include <cstdio>
#include <cstring>

#include "lumenfall_version.h"

// True when an argument asks for the help text or the version, which is then printed on
// standard output; the tool exits with status 0.
inline bool answerProgramInfo(int argc, char **argv, const char *program, const char *helpText) {
  for (int i = 1; i < argc; i++) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      std::fputs(helpText, stdout);
      return true;
    }
    if (std::strcmp(argv[i], "--version") == 0) {
      std::printf("%s %s\n", program, LUMENFALL_VERSION);
      return true;
    }
  }
  return false;
}
