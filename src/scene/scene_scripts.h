// The script files of a scene and their reading order.
#pragma once

#include <string>
#include <vector>

struct HoScene;

struct HoSceneScriptFile {
  std::string path;
  std::string sourceName;
};

// common_pre; common_zz, common_mg or common_ho by the scene's kind; the scene's own
// "%s/%s.script" (folder, local name; source name the full name); common_post.
std::vector<HoSceneScriptFile> sceneScriptFiles(const HoScene *scene);
// Parses them into the scene's script, skipping missing files silently.
void parseSceneScripts(HoScene *scene);
