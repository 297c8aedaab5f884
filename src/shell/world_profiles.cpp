// HoWorld and the profiles: the profile variables, the profile natives of the global script,
// the profile list read at construction, and the saves the game makes by itself.
#include <string>

#include "persistence/bonus_export.h"
#include "persistence/profile_operations.h"
#include "persistence/save_files.h"
#include "scene/scene.h"
#include "script/functions.h"
#include "shell/ho_game.h"
#include "shell/world.h"
#include "shell/world_pending.h"
#include "shell/world_saves.h"

namespace {

// Each native looks up the current world when it is called and does nothing without one. Otherwise
// it runs its operation fixed at compile time on the world's saves and profiles.
template <HoProfileOperation operation>
void profileNative(HoScript *script, HoCommand *command) {
  if (HoWorld *world = HoWorld::current()) runProfileOperation(world->saves(), world->profiles(), operation, script, command);
}

struct NativeBinding {
  HoProfileOperation operation;
  void (*native)(HoScript *, HoCommand *);
};

// There is one entry per profile operation; bindProfileNatives binds each under
// profileOperationName, so adding an operation here is what exposes it to the global script.
const NativeBinding kNatives[] = {
    {HoProfileOperation::kSaveProfile, &profileNative<HoProfileOperation::kSaveProfile>},
    {HoProfileOperation::kSaveProfiles, &profileNative<HoProfileOperation::kSaveProfiles>},
    {HoProfileOperation::kLoadProfile, &profileNative<HoProfileOperation::kLoadProfile>},
    {HoProfileOperation::kLoadQuicksave, &profileNative<HoProfileOperation::kLoadQuicksave>},
    {HoProfileOperation::kResetProfile, &profileNative<HoProfileOperation::kResetProfile>},
    {HoProfileOperation::kDeleteProfile, &profileNative<HoProfileOperation::kDeleteProfile>},
    {HoProfileOperation::kSelectProfile, &profileNative<HoProfileOperation::kSelectProfile>},
    {HoProfileOperation::kSaveAchievements, &profileNative<HoProfileOperation::kSaveAchievements>},
    {HoProfileOperation::kDeleteSavegame, &profileNative<HoProfileOperation::kDeleteSavegame>},
    {HoProfileOperation::kCheckProfileName, &profileNative<HoProfileOperation::kCheckProfileName>},
};

}  // namespace

HoScene *HoWorldSaves::currentScene() { return world_.currentScene; }

// Only a scene stacked above the current one counts as an overlay; a top scene that is the current
// scene gives null.
HoScene *HoWorldSaves::overlayScene() {
  HoScene *top = topSceneOf(world_.navigation());
  return top != world_.navigation().current ? top : nullptr;
}

// The navigation target is reported only while a change is pending, so a finished change leaves no
// stale target.
HoScene *HoWorldSaves::transitionTarget() {
  HoNavigation &navigation = world_.navigation();
  return navigation.changePending() ? navigation.target : nullptr;
}

void HoWorldSaves::requestSceneChange(HoScene *scene) { goToScene(world_.navigation(), scene, nullptr); }

bool HoWorldSaves::sceneChangePending() { return world_.navigation().changePending(); }

bool HoWorldSaves::openZoomZone(HoScene *&zone, HoElement *&source) {
  HoNavigation &navigation = world_.navigation();
  // A negative layer means no zoom zone is open; zone and source are then left untouched and false
  // is returned.
  int32_t layer = openZoomZoneLayer(navigation);
  if (layer < 0) return false;
  zone = navigation.layers[layer].scene;
  source = navigation.layers[layer].openSource;
  return true;
}

void HoWorldSaves::setPendingZoomZone(HoScene *zone, const char *sourceName) {
  HoNavigation &navigation = world_.navigation();
  navigation.pendingZoomZone = zone;
  HoScene *target = navigation.target;
  // The source is looked up in the navigation's target scene, not in the zone; no target, a null
  // name or an empty name leaves it null.
  navigation.pendingZoomSource = target && sourceName && *sourceName ? scenes.findElement(target, sourceName) : nullptr;
}

void HoWorldSaves::completePending(HoScene *scene) { ::completePending(&context, scene); }

void HoWorldSaves::releaseDragged() {
  HoPointerState &pointer = world_.pointer();
  // A held hidden object is untaken before the pressed element is released.
  if (pointer.heldObject) world_.gameplay().hiddenObjects.untake(pointer);
  releasePressed(pointer);
}

void HoWorldSaves::finishItemFlights() { world_.gameplay().inventory.finishAllFlights(); }
HoInventory *HoWorldSaves::inventory() { return &world_.gameplay().inventory; }

HoParticlePool *HoWorldSaves::particles() { return &world_.particles(); }
HoHiddenObjects *HoWorldSaves::hiddenObjects() { return &world_.gameplay().hiddenObjects; }
HoMusicState *HoWorldSaves::music() { return &world_.media().music; }

void HoWorld::bindProfileNatives(HoScript *global) {
  for (const NativeBinding &binding : kNatives) bindNative(global, profileOperationName(binding.operation), binding.native);
}

// The variables are bound after the scripts are initialised; the list is read before
// "on_startup", so that the hook sees the profiles.
void HoWorld::setUpProfiles() {
  std::string state = game_.statePath;
  // In the CE edition the profiles live in a "CE" subfolder and the plain state folder becomes the
  // older folder: state "save" gives folder "save/CE" and older folder "save"; otherwise the older
  // folder is empty.
  profiles_.folder = game_.ceEdition ? state + "/CE" : state;
  profiles_.olderFolder = game_.ceEdition ? state : "";
  bindProfiles(&context_, profiles_);
  // Leftover temporaries are removed before the list is read, so the list is read from a folder
  // already cleared of them.
  removeLeftoverTemporaries(profiles_.folder);
  loadProfileList(saves_, profiles_);
}

// Scene navigation calls this when a scene becomes the current scene.
void HoWorld::saveOnEntering(HoScene *scene, bool sceneWasActive) {
  // Nothing is saved unless the scene is a gameplay scene and sceneWasActive is set; a null scene
  // is skipped.
  if (scene && scene->isGameplay && sceneWasActive) saveRunningGame(saves_, profiles_);
}

void HoWorld::onShutdown() {
  // Options are synced on both sides of the save and the survey launcher, so a value changed by a
  // script or by the game reaches HoOptions either way.
  syncOptions();
  if (currentScene && currentScene->isGameplay) saveRunningGame(saves_, profiles_);
  // The launcher runs only when "game.is_survey" is above 0; the default of 0 never runs it.
  if (gameConfig_->getReal("game.is_survey", 0.0f) > 0.0f) runSurveyLauncher();
  syncOptions();
}
