// lumenfall-demo-assets GAME_FOLDER [GROUP...]: paints the demo game's pictures into GAME_FOLDER.
// Without groups every group is written; naming groups writes only those (for quick work on
// one scene). lumenfall-demo-assets --frames intro|fire FOLDER writes a video's frames.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "asset_writer.h"
#include "common/program_info.h"
#include "icon.h"
#include "interface/hud.h"
#include "interface/journal.h"
#include "interface/widgets.h"
#include "logo.h"
#include "particles/particle_sprites.h"
#include "pointers/pointers.h"
#include "program_help.h"
#include "props/items.h"
#include "scenery/cottage.h"
#include "scenery/desk.h"
#include "scenery/harbour.h"
#include "scenery/lamp_room.h"
#include "scenery/lens_puzzle.h"
#include "scenery/shelf.h"
#include "scenery/tower.h"
#include "scenery/vistas.h"
#include "video/video_frames.h"

namespace {

void writeLogo(AssetWriter &out) {
  Canvas logo(kLogoWidth, kLogoHeight);
  drawLogo(logo);
  out.png("data/interface/velk/velk.png", logo);
}

// The icon of the players' menus; lumenfall-dist makes the menu sizes from it.
void writeIcon(AssetWriter &out) {
  Canvas icon(kIconSize, kIconSize);
  drawIcon(icon);
  out.png("icon.png", icon);
}

// Pairs a command-line group name with the function that paints and writes that group.
struct Group {
  const char *name;
  void (*write)(AssetWriter &);
};

// Groups are always written in this order, whatever order they are named in. The same list is
// printed in the usage text.
const Group kGroups[] = {
    {"logo", writeLogo},
    {"icon", writeIcon},
    {"harbour", writeHarbour},
    {"inventory", writeInventoryItems},
    {"cottage", writeCottage},
    {"desk", writeDesk},
    {"shelf", writeShelf},
    {"tower", writeTower},
    {"lamp_room", writeLampRoom},
    {"lens", writeLensPuzzle},
    {"vistas", writeVistas},
    {"widgets", writeWidgets},
    {"hud", writeHud},
    {"journal", writeJournal},
    {"pointers", writePointers},
    {"particles", writeParticleSprites},
};

}  // namespace

int main(int argc, char **argv) {
  // When the call is answered with program information or the help text, the program leaves before
  // writing anything.
  if (answerProgramInfo(argc, argv, "lumenfall-demo-assets", kHelpText)) return 0;
  // `--frames` is only recognised with exactly four arguments. With any other count it is taken as
  // the game folder, and the check of group names below rejects the call.
  if (argc == 4 && strcmp(argv[1], "--frames") == 0) {
    if (strcmp(argv[2], "intro") == 0) return writeIntroFrames(argv[3]);
    if (strcmp(argv[2], "fire") == 0) return writeFireFrames(argv[3]);
    fprintf(stderr, "lumenfall-demo-assets: unknown video %s (intro, fire)\n", argv[2]);
    return 2;
  }
  if (argc < 2) {
    fprintf(stderr, "usage: lumenfall-demo-assets GAME_FOLDER [GROUP...]\n       lumenfall-demo-assets --frames intro|fire FOLDER\ngroups:");
    for (const Group &group : kGroups) fprintf(stderr, " %s", group.name);
    fprintf(stderr, "\n");
    return 2;
  }
  // Every name is checked before anything is written, so one misspelt group exits with 2 and
  // leaves the folder untouched.
  std::vector<std::string> wanted(argv + 2, argv + argc);
  for (const std::string &name : wanted) {
    bool known = false;
    for (const Group &group : kGroups) known = known || name == group.name;
    if (!known) {
      fprintf(stderr, "lumenfall-demo-assets: unknown group %s\n", name.c_str());
      return 2;
    }
  }
  AssetWriter out(argv[1]);
  for (const Group &group : kGroups) {
    // With no groups named, every group is chosen. A name given twice still writes its group only
    // once, because the loop runs over kGroups.
    bool chosen = wanted.empty();
    for (const std::string &name : wanted) chosen = chosen || name == group.name;
    if (!chosen) continue;
    group.write(out);
    printf("%s\n", group.name);
    // Each name is flushed after its group finishes, so progress shows while the program runs.
    fflush(stdout);
  }
  printf("wrote %d files\n", out.written());
  // Any failed write makes the exit status 1, even though the other files were still written.
  return out.failures() ? 1 : 0;
}
