// The profile operations that scripts call as natives of the global script, and the saves
// the game makes by itself (on entering a gameplay scene, at shutdown).
#pragma once

#include <cstdint>

class HoSaveWorld;
struct HoProfiles;
struct HoScript;
struct HoCommand;

enum class HoProfileOperation : uint8_t {
  kSaveProfile,
  kSaveProfiles,
  kLoadProfile,
  kLoadQuicksave,
  kResetProfile,
  kDeleteProfile,
  kSelectProfile,
  kSaveAchievements,
  kDeleteSavegame,
  kCheckProfileName,
};
constexpr int32_t kProfileOperationCount = 10;

// The native's name: "save_profile", "load_profile", ...
const char *profileOperationName(HoProfileOperation operation);

// Runs one operation with the arguments of the call (command may be null: no arguments).
void runProfileOperation(HoSaveWorld &world, HoProfiles &profiles, HoProfileOperation operation,
                         HoScript *script, HoCommand *command);

// Saves the running game of the current profile (or its named game after a named load),
// then the profile list: pending actions are completed first, and a scene whose
// "#singleplay" is 1 saves nothing. saveAs writes the named game of that name instead and
// leaves the name later saves use alone, so the running game goes on being saved as before
// (scripts: `call game:save_profile NAME`). False when nothing was written.
bool saveRunningGame(HoSaveWorld &world, HoProfiles &profiles, const char *saveAs = nullptr);
