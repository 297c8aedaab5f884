// The save files on disk: writing the profile list and the saved games whole or not at all,
// reading them, and setting aside those that fail to read.
#pragma once

#include <cstdint>
#include <string>

class HoSaveWorld;
struct HoProfiles;

// Where a saved game comes from: the player's state folder, or the game folder (the quick
// save), which is never changed.
enum class HoSaveSource : uint8_t { kStateFolder, kGameFolder };

// Reads "profiles.sav" into the slots and "##profile_index". A missing file leaves them as
// they are. A damaged one empties every slot, sets the index to 0, sets aside every
// "profile_*.sav" of the folder and the list itself, and signals the game script's event
// "on_corrupted_profiles_list".
void loadProfileList(HoSaveWorld &world, HoProfiles &profiles);
// Removes the temporary files that a write cut short by a crash left beside the save files
// ("*.sav.tmp-XXXXXX"); the files they were to replace are whole.
void removeLeftoverTemporaries(const std::string &folder);
// Writes "profiles.sav"; on failure the previous file stays and false is returned (logged).
bool writeProfileList(HoSaveWorld &world, HoProfiles &profiles);

// Writes the game to path; on failure the previous file stays and false is returned.
bool writeGameFile(HoSaveWorld &world, HoProfiles &profiles, const std::string &path);
// Loads the saved game at path. No such file: there is no saved game yet; the current
// profile's achievements go to the scripts' list and the load succeeds. Otherwise the whole
// file is checked before anything of it is applied; a file that fails (damaged, older than
// version 14, naming a scene or element the game lacks) is set aside when it lies in the
// state folder, only reported when it lies in the game folder, and false is returned. A
// file that was applied is followed by reading the profile list again.
bool loadGameFile(HoSaveWorld &world, HoProfiles &profiles, const std::string &path, HoSaveSource source);

// The saved games of older formats are read from this version on.
constexpr int32_t kOldestGameVersion = 14;

// Signals an event of the game script: it fires in the next countdown phase.
void signalGameEvent(HoSaveWorld &world, const char *name);
