// HoWorldCommands: the bonus commands (save_wallpapers, save_soundtrack, survey).
#include "persistence/bonus_export.h"
#include "shell/kgame.h"
#include "shell/world_commands.h"

namespace {

// Gives the game's folder id, or null when no application object exists, in which case both save
// commands below do nothing.
const char *folderId() {
  KGame *game = KGame::getInstance();
  return game ? game->getFolderId() : nullptr;
}

}  // namespace

void HoWorldCommands::runSurvey() { runSurveyLauncher(); }

// Calls the free ::saveWallpaper with the folder id, passing number and sizeIndex through
// unchanged.
void HoWorldCommands::saveWallpaper(HoScript *script, int32_t number, int32_t sizeIndex) {
  if (const char *folder = folderId()) ::saveWallpaper(script, folder, number, sizeIndex);
}

void HoWorldCommands::saveSoundtrack(HoScript *script) {
  if (const char *folder = folderId()) ::saveSoundtrack(script, folder);
}
