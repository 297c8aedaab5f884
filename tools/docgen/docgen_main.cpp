// lumenfall-docgen README.md PROGRAM man VERSION OUT | help OUT.h | text OUT | options, or
// README.md --list: writes a program's man page, its --help text (plain, or as a C++ header),
// all made from the README's command-line section, or lists what that section documents.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "docgen.h"

namespace {

int usage() {
  fprintf(stderr,
          "usage: lumenfall-docgen README.md PROGRAM man VERSION OUT.1\n"
          "       lumenfall-docgen README.md PROGRAM help OUT.h | text OUT.txt\n"
          "       lumenfall-docgen README.md PROGRAM options\n"
          "       lumenfall-docgen README.md --list\n");
  return 2;
}

bool readText(const std::string &path, std::string *text) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  std::ostringstream content;
  content << file.rdbuf();
  *text = content.str();
  return true;
}

// Leaves an unchanged file alone, so that what includes it is not rebuilt.
bool writeText(const std::string &path, const std::string &text) {
  std::string old;
  if (readText(path, &old) && old == text) return true;
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << text;
  return static_cast<bool>(file.flush());
}

std::string helpHeader(const ProgramDoc &doc) {
  return "// Made from README.md by lumenfall-docgen: the --help text of " + doc.name +
         ".\n#pragma once\n\ninline constexpr char kHelpText[] = R\"lumenfall_help(" +
         renderHelpText(doc) + ")lumenfall_help\";\n";
}

}  // namespace

int main(int argc, char **argv) {
  if (argc < 3) return usage();
  std::string markdown;
  if (!readText(argv[1], &markdown)) {
    fprintf(stderr, "lumenfall-docgen: cannot read %s\n", argv[1]);
    return 1;
  }
  std::string program = argv[2];
  if (program == "--list") {
    for (const std::string &name : listPrograms(markdown)) printf("%s\n", name.c_str());
    return 0;
  }
  if (argc < 4) return usage();
  ProgramDoc doc;
  std::string error, mode = argv[3];
  if (!readProgramDoc(markdown, program, &doc, &error)) {
    fprintf(stderr, "lumenfall-docgen: %s: %s\n", argv[1], error.c_str());
    return 1;
  }
  if (mode == "options" && argc == 4) {
    for (const std::string &option : synopsisOptions(doc)) printf("%s\n", option.c_str());
    return 0;
  }
  bool written = false;
  if (mode == "man" && argc == 6) {
    written = writeText(argv[5], renderManPage(doc, argv[4]));
  } else if (mode == "help" && argc == 5) {
    written = writeText(argv[4], helpHeader(doc));
  } else if (mode == "text" && argc == 5) {
    written = writeText(argv[4], renderHelpText(doc));
  } else {
    return usage();
  }
  if (!written) {
    fprintf(stderr, "lumenfall-docgen: cannot write %s\n", argv[argc - 1]);
    return 1;
  }
  return 0;
}
