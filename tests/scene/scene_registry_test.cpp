// The scene registry: registration from scenes.cfg, full names, kind flags, sub-scene
// variables, the system scenes, look-up and the script files of each scene.
#include "scene/scene_registry.h"

#include <gtest/gtest.h>

#include <string>

#include "core/configuration.h"
#include "engine/system/system.h"
#include "scene/scene_scripts.h"
#include "script/script.h"
#include "script/script_context.h"
#include "script/script_test_support.h"

namespace {

// "full<parent [flags]": a scene as the registry made it.
std::string describe(const HoScene *scene) {
  std::string out = scene->name;
  if (scene->parent) out += std::string("<") + scene->parent->name;
  // The names and flags arrays run in parallel, eight entries each, matching the loop bound; a new
  // kind needs an entry in both.
  const char *names[] = {"system", "gameplay", "common", "cutscene", "location", "zz", "mg", "ho"};
  const uint8_t flags[] = {scene->isSystem,   scene->isGameplay,    scene->isGameplayCommon,
                           scene->isCutscene, scene->isLocation,    scene->isZoomZone,
                           scene->isMiniGame, scene->isHiddenObject};
  std::string kinds;
  for (int i = 0; i < 8; i++) {
    if (flags[i]) kinds += (kinds.empty() ? "" : " ") + std::string(names[i]);
  }
  return out + " [" + kinds + "]";
}

// Describes every registered scene in registration order, joined by ", ".
std::string describeAll(const HoSceneRegistry &registry) {
  std::string out;
  for (const HoScene *scene : registry.scenes()) out += (out.empty() ? "" : ", ") + describe(scene);
  return out;
}

struct RegistryCase {
  const char *name;
  const char *config;
  const char *scenes;
};

// The game scene always comes first, even for empty text. A sub-folder entry becomes a child only
// of the location registered just before it: after hall, office's ho_desk is a plain location.
// Kinds come from the folder name: "ho" and "ho_" names are hidden-object scenes, "hob" has no
// kind, and a system sub-scene gets no sub-scene kind. Comment lines, entries without a slash and
// key=value lines are skipped, and effects/particles is a system scene.
const RegistryCase kCases[] = {
    {"empty", "", "game [system]"},
    {"location and zoom zone", "data/scenes/office/office\ndata/scenes/office/zz_desk/zz_desk",
     "game [system], office [gameplay location], office_zz_desk<office [gameplay zz]"},
    {"a sibling folder is no child",
     "data/scenes/office/office\ndata/scenes/hall/hall\ndata/scenes/office/ho_desk/ho_desk",
     "game [system], office [gameplay location], hall [gameplay location], ho_desk [gameplay "
     "location]"},
    {"sub-scene kinds by name",
     "data/scenes/office/office\ndata/scenes/office/ho_desk/ho_desk\ndata/scenes/office/mg_lock/"
     "mg_lock\n"
     "data/scenes/office/ho/ho\ndata/scenes/office/hob/hob\ndata/scenes/office/desk/desk",
     "game [system], office [gameplay location], office_ho_desk<office [gameplay ho], "
     "office_mg_lock<office [gameplay mg], office_ho<office [gameplay ho], office_hob<office "
     "[gameplay], "
     "office_desk<office [gameplay]"},
    {"system sub-scene has no sub-scene kind",
     "data/system/menu/menu\ndata/system/menu/zz_opts/zz_opts",
     "game [system], menu [system], menu_zz_opts<menu [system]"},
    {"folder without the trailing slash", "data/scenes/x", "game [system], x []"},
    {"cutscenes and common gameplay", "data/cutscenes/intro/intro\ndata/common_gameplay/inv/inv",
     "game [system], intro [gameplay cutscene location], inv [common]"},
    {"entries without a slash, keys and comments",
     "; data/scenes/a/a\nnoslash\nkey=data/scenes/b/b\ndata/scenes/c/c",
     "game [system], c [gameplay location]"},
    {"particles is always a system scene", "data/effects/particles\ndata/system/hud/hud",
     "game [system], particles [system], hud [system]"},
};

// Each case builds its own context and registry, so registrations never leak between cases.
TEST(SceneRegistry, TableOfRegistrations) {
  for (const RegistryCase &c : kCases) {
    HoScriptContext context;
    HoSceneRegistry registry(&context);
    registry.registerAllScenesFromText(c.config);
    EXPECT_EQ(describeAll(registry), c.scenes) << c.name;
  }
}

TEST(SceneRegistry, GameSceneAndSystemReferences) {
  HoScriptContext context;
  HoSceneRegistry registry(&context);
  registry.registerAllScenesFromText(
      "data/system/images/images\ndata/system/hud/hud\ndata/system/over_hud/over_hud\ndata/system/"
      "pointers/pointers");
  ASSERT_NE(registry.gameScene, nullptr);
  // The game scene's folder is plain "data", and its script becomes the context's global script.
  EXPECT_EQ(std::string(registry.gameScene->folder), "data");
  EXPECT_EQ(context.globalScript, registry.gameScene->script);
  EXPECT_EQ(registry.images, registry.findScene("images"));
  EXPECT_EQ(registry.hud, registry.findScene("hud"));
  EXPECT_EQ(registry.overHud, registry.findScene("over_hud"));
  EXPECT_EQ(registry.pointers, registry.findScene("pointers"));
  // Only the scenes named in the text are bound; journal and particles stay null.
  EXPECT_EQ(registry.journal, nullptr);
  EXPECT_EQ(registry.particles, nullptr);
}

TEST(SceneRegistry, FindByNameInternsNothing) {
  HoScriptContext context;
  HoSceneRegistry registry(&context);
  registry.registerAllScenesFromText("data/scenes/office/office\ndata/scenes/other/office");
  // The name count is taken after registration, so the test can check that looking up an unseen
  // name adds no name.
  int32_t names = context.names().count();
  EXPECT_EQ(registry.findScene("never_seen_name"), nullptr);
  EXPECT_EQ(context.names().count(), names);
  // Index 1 is used because index 0 is the game scene. Of the two scenes named office, the first
  // registered wins, and the look-up is case-sensitive.
  EXPECT_EQ(registry.findScene("office"), registry.scenes()[1]);  // the first of equal names
  EXPECT_EQ(registry.findScene("Office"), nullptr);
}

TEST(SceneRegistry, ConfiguredPathsAndVariables) {
  HoScriptContext context;
  HoConfiguration config(&context.names());
  // The configured gameplay path replaces data/scenes/, so a scene still under data/scenes/ gets
  // no kind at all.
  config.loadFromText("scenes.paths.gameplay=levels/");
  // Set before the registry is built and fed, so registration reads the configured path.
  context.gameConfig = &config;
  HoSceneRegistry registry(&context);
  registry.registerAllScenesFromText("levels/a/a\nlevels/a/zz_b/zz_b\ndata/scenes/c/c");
  EXPECT_EQ(describeAll(registry),
            "game [system], a [gameplay location], a_zz_b<a [gameplay zz], c []");
  HoScene *a = registry.findScene("a");
  // Uses names().find rather than intern, and returns null when the name or the variable is
  // unknown.
  auto variable = [&](HoScene *scene, const char *name) {
    HoVariable *found = scene->variables.find(context.names().find(name));
    return found ? found->value : nullptr;
  };
  // A parent gets a variable named after the sub-scene's short name, holding that sub-scene.
  ASSERT_NE(variable(a, "zz_b"), nullptr);
  EXPECT_EQ(variable(a, "zz_b")->scene, registry.findScene("a_zz_b"));
  // Kind flags are also script variables, read back as integers.
  EXPECT_EQ(variable(a, "is_gameplay")->asInteger(), 1);
  EXPECT_EQ(variable(a, "is_system")->asInteger(), 0);
  EXPECT_EQ(variable(registry.findScene("a_zz_b"), "is_zoom_zone")->asInteger(), 1);
  EXPECT_EQ(variable(registry.gameScene, "is_system")->asInteger(), 1);
}

// Each scene reads common_pre, then a common script for its kind (zz, mg or ho), then its own
// script, then common_post; the source name of its own script is the scene's full name.
TEST(SceneScripts, ReadingOrderByKind) {
  HoScriptContext context;
  HoSceneRegistry registry(&context);
  registry.registerAllScenesFromText(
      "data/scenes/office/office\ndata/scenes/office/zz_desk/zz_desk\ndata/scenes/office/mg_x/"
      "mg_x\n"
      "data/scenes/office/ho/ho");
  auto order = [&](const char *name) {
    std::string out;
    for (const HoSceneScriptFile &file : sceneScriptFiles(registry.findScene(name))) {
      out += (out.empty() ? "" : " ") + file.path + "=" + file.sourceName;
    }
    return out;
  };
  EXPECT_EQ(order("office"),
            "data/scripts/common_pre.script=common_pre data/scenes/office/office.script=office "
            "data/scripts/common_post.script=common_post");
  EXPECT_EQ(order("office_zz_desk"),
            "data/scripts/common_pre.script=common_pre data/scripts/common_zz.script=common_zz "
            "data/scenes/office/zz_desk/zz_desk.script=office_zz_desk "
            "data/scripts/common_post.script=common_post");
  EXPECT_NE(
      order("office_mg_x").find("common_mg.script=common_mg data/scenes/office/mg_x/mg_x.script"),
      std::string::npos);
  EXPECT_NE(order("office_ho").find("common_ho.script=common_ho data/scenes/office/ho/ho.script"),
            std::string::npos);
  // The game scene's own script sits at the root of the data folder.
  EXPECT_EQ(order("game"),
            "data/scripts/common_pre.script=common_pre data/game.script=game "
            "data/scripts/common_post.script=common_post");
}

// Points the data path at a fixture folder, registers every scene and parses its scripts, then
// restores the previous path before checking the command trees.
TEST(SceneScripts, TinyGameFolder) {
  std::string folder = std::string(LUMENFALL_FIXTURES) + "/games/script_order";
  std::string previous = KSystem::getDataPath();
  KSystem::setDataPath(folder.c_str());
  HoScriptContext context;
  script_test::Reports reports;
  reports.installOn(context);
  HoSceneRegistry registry(&context);
  registry.registerAllScenes();
  for (HoScene *scene : registry.scenes()) parseSceneScripts(scene);
  KSystem::setDataPath(previous.c_str());
  auto tree = [&](const char *name) {
    return script_test::dumpList(registry.findScene(name)->script->root.commands);
  };
  EXPECT_EQ(describeAll(registry),
            "game [system], office [gameplay location], office_zz_desk<office [gameplay zz], "
            "office_mg_lock<office [gameplay mg]");
  // Every tree ends with a print of shared, after common_post.
  EXPECT_EQ(tree("game"), "print common_pre; print game; print common_post; print shared");
  EXPECT_EQ(tree("office"), "print common_pre; print office; print common_post; print shared");
  EXPECT_EQ(tree("office_zz_desk"),
            "print common_pre; print common_zz; print zz_desk; print common_post; print shared");
  // The mini-game's tree holds neither its kind's part nor its own part, and the empty report
  // string shows that reading it reported nothing.
  EXPECT_EQ(tree("office_mg_lock"), "print common_pre; print common_post; print shared");
  EXPECT_EQ(reports.joined(), "");
}

}  // namespace
