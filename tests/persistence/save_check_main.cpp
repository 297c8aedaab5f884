// save_check GAME-FOLDER PROFILE-FOLDER: reads the running game of profile 1 and the profile
// list the way loading does (every block checked, then applied to a world built from the
// game's scene list) without changing any file, and prints "game N list M": the global
// "#counter" of the game and the time played of profile 1 ("none" for a missing file), or
// "unloadable FILE: REASON" with exit status 1. Used by the crash harness.
#include <cstdio>
#include <string>
#include <vector>

#include "engine/system/state_file.h"
#include "persistence/profiles.h"
#include "persistence/save_names.h"
#include "persistence/save_stream.h"
#include "persistence/save_world.h"
#include "persistence/saved_game.h"
#include "scene/scene_registry.h"
#include "script/script.h"
#include "script/script_context.h"

namespace {

struct CheckWorld : HoSaveWorld {
  CheckWorld(HoScriptContext &context, HoSceneRegistry &scenes) : HoSaveWorld(context, scenes) {}
  HoScene *currentScene() override { return nullptr; }
};

// Check pass, then apply pass; the reason when either fails.
template <typename Body>
bool readFile(CheckWorld &world, const std::vector<uint8_t> &bytes, Body body, std::string &reason) {
  for (HoStreamMode mode : {HoStreamMode::kCheck, HoStreamMode::kApply}) {
    HoSaveStream stream(&world, &world.context.names(), bytes.data(), bytes.size(), mode);
    if (!stream.header() || !body(stream)) {
      reason = stream.error();
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char **argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: save_check GAME-FOLDER PROFILE-FOLDER\n");
    return 2;
  }
  std::vector<uint8_t> scenes;
  readWholeFile((std::string(argv[1]) + "/data/scenes.cfg").c_str(), scenes, 1 << 20);
  scenes.push_back(0);
  HoScriptContext context;
  HoSceneRegistry registry(&context);
  registry.registerAllScenesFromText(reinterpret_cast<const char *>(scenes.data()));
  CheckWorld world(context, registry);
  HoProfiles profiles;
  bindProfiles(&context, profiles);
  profiles.index->setNumber(1);

  std::string folder = argv[2], reason;
  std::string listPath = profileListPath(folder);
  std::vector<uint8_t> bytes;
  std::string listText = "none";
  KFileRead list = readWholeFile(listPath.c_str(), bytes, kMaxSaveFileSize);
  if (list != KFileRead::kMissing) {
    auto body = [&](HoSaveStream &stream) { return transferProfileList(stream, profiles); };
    if (list == KFileRead::kFailed || !readFile(world, bytes, body, reason)) {
      std::printf("unloadable %s: %s\n", listPath.c_str(), reason.c_str());
      return 1;
    }
    listText = std::to_string(profiles.slot(1)->timePlayed->asInteger());
  }
  std::string gamePath = runningGamePath(folder, "Crash");
  std::string gameText = "none";
  KFileRead game = readWholeFile(gamePath.c_str(), bytes, kMaxSaveFileSize);
  if (game != KFileRead::kMissing) {
    auto body = [&](HoSaveStream &stream) { return transferGame(stream, profiles); };
    if (game == KFileRead::kFailed || !readFile(world, bytes, body, reason)) {
      std::printf("unloadable %s: %s\n", gamePath.c_str(), reason.c_str());
      return 1;
    }
    gameText = std::to_string(findVariable(context.globalScript, "#counter")->value->asInteger());
  }
  std::printf("game %s list %s\n", gameText.c_str(), listText.c_str());
  return 0;
}
