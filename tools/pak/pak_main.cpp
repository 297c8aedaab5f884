// lumenfall-pak DIR OUT.pak [--tar] [--pak-password-file FILE]: packs DIR/data into the
// archive the engine mounts (a password-protected zip, or a tar).
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/program_info.h"
#include "engine/files/resource.h"
#include "pak.h"
#include "program_help.h"

namespace {

// The parsed command line; an empty passwordFile means no password file was given, and tar selects
// the tar writer over zip.
struct Arguments {
  std::string gameFolder;
  std::string outPath;
  std::string passwordFile;
  bool tar = false;
};

// Status 2 marks unusable arguments or an unreadable data tree; a failed write returns 1.
int unusable(const std::string &message) {
  fprintf(stderr,
          "lumenfall-pak: %s (usage: lumenfall-pak DIR OUT.pak [--tar] "
          "[--pak-password-file FILE])\n",
          message.c_str());
  return 2;
}

// The message for arguments that cannot be used, or empty.
std::string parseArguments(int argc, char **argv, Arguments *arguments) {
  std::vector<std::string> positional;
  for (int i = 1; i < argc; i++) {
    std::string argument = argv[i];
    if (argument == "--tar") {
      arguments->tar = true;
    } else if (argument == "--pak-password-file") {
      // Checked before argv[++i] so a trailing flag never reads past the arguments.
      if (i + 1 >= argc) return "--pak-password-file needs a file";
      arguments->passwordFile = argv[++i];
    } else if (argument.size() > 1 && argument[0] == '-') {
      return "unknown option " + argument;
    } else {
      positional.push_back(argument);
    }
  }
  // Options may appear anywhere; exactly the game folder and the output path must remain, in that
  // order.
  if (positional.size() != 2) return "expected a game folder and an output file";
  arguments->gameFolder = positional[0];
  arguments->outPath = positional[1];
  return "";
}

}  // namespace

int main(int argc, char **argv) {
  if (answerProgramInfo(argc, argv, "lumenfall-pak", kHelpText)) return 0;
  Arguments arguments;
  std::string problem = parseArguments(argc, argv, &arguments);
  if (!problem.empty()) return unusable(problem);
  // The password is stored in KResource and read back with getArchivePassword for the zip writer;
  // the tar writer takes none.
  if (!arguments.passwordFile.empty() &&
      !KResource::setArchivePasswordFromFile(arguments.passwordFile.c_str())) {
    return unusable("cannot read a password from " + arguments.passwordFile);
  }

  std::vector<PakEntry> entries;
  std::string error;
  // A data tree that cannot be listed is reported before any output file is created.
  if (!listDataTree(arguments.gameFolder, &entries, &error)) return unusable(error);

  const char *out = arguments.outPath.c_str();
  bool ok = arguments.tar ? writeTarArchive(entries, out, &error)
                          : writeZipArchive(entries, out, KResource::getArchivePassword(), &error);
  if (!ok) {
    unlink(out);  // no half-written archive is left for the engine to mount
    fprintf(stderr, "lumenfall-pak: %s\n", error.c_str());
    return 1;
  }
  // The count includes folder entries as well as files.
  printf("lumenfall-pak: wrote %s with %zu entries\n", out, entries.size());
  return 0;
}
