// Bonus export and the survey launcher: wallpapers and the soundtrack copied from the game
// folder to the player's documents, and the document named by "Survey.txt" opened.
#pragma once

#include <cstdint>
#include <string>

struct HoScript;

// The wallpaper file name for a number and a size index (1 "800x600" to 4 "1280x960"), or
// "" for a size index outside 1 to 4.
std::string wallpaperFileName(int32_t number, int32_t sizeIndex);

// save_wallpapers: copies "CE/wallpapers/<file>" of the game folder into
// "<documents>/<folderId>CE", replacing an earlier copy, then calls the script's
// "on_wallpaper_saved" with the destination. Nothing happens for a zero number or size, an
// unknown size or a copy that fails.
void saveWallpaper(HoScript *script, const char *folderId, int32_t number, int32_t sizeIndex);
// save_soundtrack: copies every file (not the folders) of "CE/soundtrack" into
// "<documents>/<folderId>CE/soundtrack", then calls the script's "on_soundtrack_saved" with
// that folder, even when nothing could be copied.
void saveSoundtrack(HoScript *script, const char *folderId);
// The survey launcher: opens the first line of "Survey.txt" (a document, a folder or a web
// address) with the desktop's handler. A relative path that names a file of the game folder
// is opened there. A missing or empty file does nothing.
void runSurveyLauncher();
