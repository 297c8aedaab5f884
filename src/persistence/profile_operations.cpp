// The profile operations and the save sequence.
#include "persistence/profile_operations.h"

#include <cctype>
#include <string>

#include "engine/system/system.h"
#include "persistence/profiles.h"
#include "persistence/save_files.h"
#include "persistence/save_names.h"
#include "persistence/save_world.h"
#include "scene/scene.h"
#include "scene/scene_registry.h"
#include "script/command_params.h"
#include "script/script.h"
#include "script/script_context.h"

namespace {

// Indexed by the HoProfileOperation value, so the order must match the enum's.
const char *const kNames[kProfileOperationCount] = {
    "save_profile",  "save_profiles",  "load_profile",      "load_quicksave",  "reset_profile",
    "delete_profile", "select_profile", "save_achievements", "delete_savegame", "check_profile_name"};

// Argument i of the call (the function itself is parameter 0), or null.
const HoValue *argument(HoScript *script, HoCommand *command, int32_t i) {
  // Parameter 0 is the function, so argument i is parameter i + 1. With parameterCount 2, only
  // argument 0 exists and argument 1 is null.
  if (!command || i + 1 >= command->spec->parameterCount) return nullptr;
  return readParameter(script, command, i + 1);
}

const char *textArgument(HoScript *script, HoCommand *command, int32_t i) {
  const HoValue *value = argument(script, command, i);
  return value ? value->asText() : nullptr;
}

// An index argument rounded half away from zero; "##profile_index" when there is none.
int32_t indexArgument(HoProfiles &profiles, HoScript *script, HoCommand *command) {
  const HoValue *value = argument(script, command, 0);
  // A non-number argument falls back to the current index, just as a missing one does.
  if (value && value->kind == kValueNumber) return value->asInteger();
  // With no "##profile_index" bound this gives 0, which slot() and the operations reject.
  return profiles.index ? profiles.index->asInteger() : 0;
}

const char *profileName(const HoProfile &profile) {
  const char *name = profile.name->asText();
  return name ? name : "";
}

// The file of the current profile's running game, or of its named game.
std::string gamePath(HoProfiles &profiles, const HoProfile &profile, const char *saveName) {
  if (saveName) return namedGamePath(profiles.folder, profileName(profile), saveName);
  return runningGamePath(profiles.folder, profileName(profile));
}

void deleteSaveFile(const std::string &path) {
  // Only a delete that fails while the file still exists is logged, so deleting an absent save is
  // silent.
  if (!KSystem::deleteFile(path.c_str()) && KSystem::fileExists(path.c_str())) {
    KSystem::log("Game: cannot delete %s, ERROR", path.c_str());
  }
}

bool resetProfile(HoSaveWorld &world, HoProfiles &profiles, int32_t index) {
  HoProfile *profile = profiles.slot(index);
  if (!profile) return false;
  // The running game and the older folder's bonus save are deleted. Named games of the profile are
  // not.
  deleteSaveFile(runningGamePath(profiles.folder, profileName(*profile)));
  if (!profiles.olderFolder.empty()) deleteSaveFile(olderBonusGamePath(profiles.olderFolder, profileName(*profile)));
  // emptyProfile keeps the achievements, so a reset profile keeps its achievements too.
  emptyProfile(*profile);
  writeProfileList(world, profiles);
  return true;
}

void deleteProfile(HoSaveWorld &world, HoProfiles &profiles, int32_t index) {
  if (!resetProfile(world, profiles, index)) return;
  // Deleting profile 3 copies profiles 4 to 10 into slots 3 to 9. Values are copied into each
  // slot's own variables, so the bindings to the globals stay. Deleting profile 10 copies nothing.
  // The list has already been written once by resetProfile and is written again after the shift.
  for (int32_t slot = index; slot < kProfileCount; slot++) copyProfile(profiles.slots[slot - 1], profiles.slots[slot]);
  // The last slot is emptied but keeps the achievements it had before.
  emptyProfile(profiles.slots[kProfileCount - 1]);
  writeProfileList(world, profiles);
}

void selectProfile(HoProfiles &profiles, int32_t index) {
  if (!profiles.slot(index) || !profiles.index) return;
  profiles.index->setNumber(static_cast<float>(index));
  // Selecting also refreshes "##profile_achievement_unlocked" from the newly current profile.
  achievementsToList(profiles);
}

void loadProfile(HoSaveWorld &world, HoProfiles &profiles, const char *saveName) {
  HoProfile *profile = profiles.current();
  if (profile) {
    // The name is interned so it outlives the script argument; a load without a name clears any
    // earlier named load.
    profiles.saveName = saveName ? world.context.intern(saveName) : nullptr;
    if (!loadGameFile(world, profiles, gamePath(profiles, *profile, profiles.saveName), HoSaveSource::kStateFolder)) {
      signalGameEvent(world, "on_corrupted_profile");
    }
  }
  // The scene change is requested even when there is no current profile or the load failed, unless
  // another change is already pending.
  if (!world.sceneChangePending()) world.requestSceneChange(nullptr);
}

void loadQuicksave(HoSaveWorld &world, HoProfiles &profiles) {
  std::string path = KSystem::makeDataPath("quicksave.sav");  // copied: a shared buffer
  // A quicksave is read from the game folder, and a failed load is ignored.
  loadGameFile(world, profiles, path, HoSaveSource::kGameFolder);
}

bool equalIgnoringCase(const char *a, const char *b) {
  for (; *a && *b; a++, b++) {
    if (std::tolower(static_cast<unsigned char>(*a)) != std::tolower(static_cast<unsigned char>(*b))) return false;
  }
  // The names are equal only when both end together, so "Ann" and "anna" match but "Ann" and
  // "Anna" differ.
  return *a == *b;
}

void checkProfileName(HoProfiles &profiles, const char *name) {
  bool duplicated = false;
  // All ten slots are compared, including the current one and empty ones, and a null name never
  // counts as duplicated.
  for (const HoProfile &profile : profiles.slots) {
    const char *other = profile.name->asText();
    if (name && other && equalIgnoringCase(name, other)) duplicated = true;
  }
  if (profiles.global) findVariable(profiles.global, "##duplicated_profile")->value->setNumber(duplicated ? 1.0f : 0.0f);
}

void deleteSavegame(HoProfiles &profiles, const char *saveName) {
  if (HoProfile *profile = profiles.current()) deleteSaveFile(gamePath(profiles, *profile, saveName));
}

// A scene variable that holds exactly the number 1.
bool sceneFlag(HoScene *scene, const char *name) {
  HoScript *script = scene ? scene->script : nullptr;
  const char *interned = script ? script->context->names().find(name) : nullptr;
  HoVariable *variable = interned ? script->variables.find(interned) : nullptr;
  // The flag must be exactly the number 1.0. A text "1" or the number 2 does not count.
  return variable && variable->value->kind == kValueNumber && variable->value->number == 1.0f;
}

}  // namespace

const char *profileOperationName(HoProfileOperation operation) { return kNames[static_cast<int32_t>(operation)]; }

bool saveRunningGame(HoSaveWorld &world, HoProfiles &profiles, const char *saveAs) {
  HoProfile *profile = profiles.current();
  if (!profile) return false;
  // Dragging is released and pending actions are completed before the "#singleplay" check, so
  // these steps happen even when nothing is saved. The HUD is always completed; the scene and a
  // distinct overlay are not completed during a cutscene.
  world.releaseDragged();
  HoScene *scene = world.currentScene();
  if (!scene || !scene->isCutscene) {
    if (scene) world.completePending(scene);
    HoScene *overlay = world.overlayScene();
    if (overlay && overlay != scene) world.completePending(overlay);
  }
  world.completePending(world.scenes.hud);
  world.finishItemFlights();
  if (sceneFlag(scene, "#singleplay")) return false;
  // "##paused" is set to 0 before the game is written, so the file holds 0.
  if (profiles.global) findVariable(profiles.global, "##paused")->value->setNumber(0.0f);
  // saveAs only chooses the path. profiles.saveName is left alone, so later saves go where they
  // went before.
  writeGameFile(world, profiles, gamePath(profiles, *profile, saveAs ? saveAs : profiles.saveName));
  // The profile list is written after the game file.
  writeProfileList(world, profiles);
  return true;
}

void runProfileOperation(HoSaveWorld &world, HoProfiles &profiles, HoProfileOperation operation, HoScript *script,
                         HoCommand *command) {
  switch (operation) {
    case HoProfileOperation::kSaveProfile: {
      // An empty name is no name: a script passing an untouched edit field saves as usual.
      const char *saveAs = textArgument(script, command, 0);
      // A null or empty text saves under the running or last loaded name.
      saveRunningGame(world, profiles, saveAs && *saveAs ? saveAs : nullptr);
      return;
    }
    case HoProfileOperation::kSaveProfiles: writeProfileList(world, profiles); return;
    case HoProfileOperation::kLoadProfile: loadProfile(world, profiles, textArgument(script, command, 0)); return;
    case HoProfileOperation::kLoadQuicksave: loadQuicksave(world, profiles); return;
    case HoProfileOperation::kResetProfile: resetProfile(world, profiles, indexArgument(profiles, script, command)); return;
    case HoProfileOperation::kDeleteProfile: deleteProfile(world, profiles, indexArgument(profiles, script, command)); return;
    case HoProfileOperation::kSelectProfile: selectProfile(profiles, indexArgument(profiles, script, command)); return;
    case HoProfileOperation::kSaveAchievements:
      // Without a current profile, nothing is read from the list and nothing is written.
      if (!profiles.current()) return;
      // The script's achievement list is copied into the profile before the list file is written.
      achievementsFromList(profiles);
      writeProfileList(world, profiles);
      return;
    case HoProfileOperation::kDeleteSavegame: deleteSavegame(profiles, textArgument(script, command, 0)); return;
    case HoProfileOperation::kCheckProfileName: checkProfileName(profiles, textArgument(script, command, 0)); return;
  }
}
