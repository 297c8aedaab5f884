// The script files of a scene, read in order into its one script.
#include "scene/scene_scripts.h"

#include "scene/scene.h"
#include "script/parser.h"
#include "script/script.h"

// The order here is the order of parsing, since each file is appended to one command list:
// common_pre comes first and common_post last. The kind tests are independent, so a scene of two
// kinds gets both files.
std::vector<HoSceneScriptFile> sceneScriptFiles(const HoScene *scene) {
  std::vector<HoSceneScriptFile> files;
  auto common = [&files](const char *name) {
    files.push_back({std::string("data/scripts/") + name + ".script", name});
  };
  common("common_pre");
  if (scene->isZoomZone) common("common_zz");
  if (scene->isMiniGame) common("common_mg");
  if (scene->isHiddenObject) common("common_ho");
  // The scene's own file is read from its folder under its local name, but its source name is the
  // scene's full name.
  files.push_back({std::string(scene->folder) + "/" + scene->localName + ".script", scene->name});
  common("common_post");
  return files;
}

void parseSceneScripts(HoScene *scene) {
  for (const HoSceneScriptFile &file : sceneScriptFiles(scene)) {
    parseFile(scene->script, file.path.c_str(), scene->script->root.commands,
              file.sourceName.c_str());
  }
}
