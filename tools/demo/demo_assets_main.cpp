// lumenfall-demo-assets GAME_FOLDER: writes the demo game's generated pictures into GAME_FOLDER.
#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "canvas.h"
#include "logo.h"

namespace {

void makeFolders(const std::string &path) {
  for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
    mkdir(path.substr(0, slash).c_str(), 0755);
  }
}

}  // namespace

int main(int argc, char **argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: lumenfall-demo-assets GAME_FOLDER\n");
    return 2;
  }
  std::string logoPath = std::string(argv[1]) + "/data/interface/velk/velk.png";
  makeFolders(logoPath);
  Canvas logo(kLogoWidth, kLogoHeight);
  drawLogo(logo);
  if (!logo.savePng(logoPath)) {
    fprintf(stderr, "lumenfall-demo-assets: cannot write %s\n", logoPath.c_str());
    return 1;
  }
  printf("wrote %s\n", logoPath.c_str());
  return 0;
}
