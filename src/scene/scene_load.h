// Loading a scene: its own file, a zoom zone's frame template, parents, the draw order and
// the template's placement of the scene's own elements.
#pragma once

#include <string>
#include <vector>

#include "core/data_problem.h"

struct HoScene;
class HoSceneRegistry;
class HoTexture;

// A picture a scene file names (I line), for the picture check of --check.
struct HoScenePicture {
  std::string file;
  int32_t line = 0;
  HoTexture *texture = nullptr;
};

// What loading found wrong, for --check; null in ordinary runs.
struct HoSceneCheck {
  HoDataProblems problems;
  std::vector<HoScenePicture> pictures;
};

// "%s/%s.scene" of a scene (folder, local name).
std::string sceneFilePath(const HoScene *scene);

// Reads source's scene file into target; a missing file adds nothing and says nothing.
void readSceneFile(HoSceneRegistry &registry, HoScene *target, const HoScene *source, HoSceneCheck *check);

// Reads the scene's own file; for a zoom zone with a BACKGROUND and no BACKDROP, also the
// frame template "zz_%d_%d" (the background's rounded width and height); resolves parents
// and builds the draw order (parents first).
void loadScene(HoSceneRegistry &registry, HoScene *scene, HoSceneCheck *check);

// The draw order: elements without a parent, then repeatedly those whose parent is listed,
// then those left (parent cycles), each time in element order.
void buildDrawOrder(HoScene *scene);
