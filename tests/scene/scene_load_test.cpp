// Loading and finishing scenes: the frame template of a zoom zone, parents and the draw
// order, polygon order, crop groups, name and file rules, scene values and the depth sort.
#include "scene/scene_load.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>

#include "engine/system/system.h"
#include "engine/ui/ui_edit_field.h"
#include "media/particle_pool.h"
#include "media/particle_system.h"
#include "scene/element_particles.h"
#include "media/resource_cache.h"
#include "media/video.h"
#include "scene/element.h"
#include "scene/scene_file.h"
#include "scene/scene_finish.h"
#include "scene/scene_registry.h"
#include "script/script.h"
#include "script/script_context.h"

namespace {

// Scenes whose files are given as texts.
struct Game {
  explicit Game(const char *scenes) {
    context.setFileLoader(&Game::load, this);
    registry.setResourceCache(&cache);
    registry.registerAllScenesFromText(scenes);
  }
  static bool load(void *user, const char *path, char **buffer, uint32_t *size) {
    auto &files = static_cast<Game *>(user)->files;
    auto found = files.find(path);
    if (found == files.end()) return false;
    *size = static_cast<uint32_t>(found->second.size());
    *buffer = new char[*size + 1];
    std::memcpy(*buffer, found->second.c_str(), *size + 1);
    return true;
  }
  HoScene *scene(const char *name) { return registry.findScene(name); }
  HoElement *element(const char *scene, const char *name) { return registry.findElement(this->scene(scene), name); }

  HoScriptContext context;
  HoResourceCache cache{context.names()};
  HoSceneRegistry registry{&context};
  std::map<std::string, std::string> files;
};

std::string names(const HoArray<HoElement> &list) {
  std::string out;
  for (HoElement *element : list) out += (out.empty() ? "" : " ") + std::string(element->name);
  return out;
}

// A zoom zone with a 600 x 450 background and no backdrop is framed by scene zz_600_450;
// the frame's root moves the zone's own parentless elements and their x, y tracks, and
// every own z track.
TEST(SceneLoad, AZoomZoneReadsItsFrameTemplate) {
  Game game("data/scenes/office/office\ndata/scenes/office/zz_desk/zz_desk\ndata/system/frames/zz_600_450\n");
  game.files["data/scenes/office/zz_desk/zz_desk.scene"] =
      "O BACKGROUND\nW 600.4\nH 449.6\nO note\nX 2\nK 0 10\nK 10 20\nZ 2\nK 0 1\nK 10 2\n"
      "O pin\nP note\nX 2\nK 0 5\nK 9 6\nZ 2\nK 0 0\nK 5 1\n";
  game.files["data/system/frames/zz_600_450.scene"] = "O BACKGROUND_ROOT\nX 1\nK 0 100\nY 1\nK 0 50\nZ 1\nK 0 3\nO frame\n";
  HoSceneCheck check;
  loadScene(game.registry, game.scene("office_zz_desk"), &check);
  HoScene *zone = game.scene("office_zz_desk");
  EXPECT_EQ(names(zone->elements), "BACKGROUND note pin BACKGROUND_ROOT frame");
  HoElement *note = game.element("office_zz_desk", "note");
  HoElement *pin = game.element("office_zz_desk", "pin");
  EXPECT_EQ(pin->parent, note);
  EXPECT_EQ(note->x.asNumber(), 110.0f);
  EXPECT_EQ(note->y.asNumber(), 434.0f);  // 384 + 50
  EXPECT_EQ(note->z.asNumber(), 4.0f);
  EXPECT_EQ(pin->x.asNumber(), 5.0f);     // a child stays where its parent puts it
  EXPECT_EQ(game.element("office_zz_desk", "frame")->x.asNumber(), 512.0f);  // template's own: not moved
  ASSERT_EQ(zone->tracks.count(), 4);
  EXPECT_EQ(zone->tracks[0]->keyValues[1], 120.0f);  // note x
  EXPECT_EQ(zone->tracks[1]->keyValues[1], 5.0f);    // note z
  EXPECT_EQ(zone->tracks[2]->keyValues[1], 6.0f);    // pin x: it has a parent
  EXPECT_EQ(zone->tracks[3]->keyValues[1], 4.0f);    // pin z: every own z track
  EXPECT_TRUE(check.problems.empty());

  // With a backdrop there is no frame, and without a root no offsets.
  Game other("data/scenes/office/office\ndata/scenes/office/zz_a/zz_a\ndata/scenes/office/zz_b/zz_b\n"
             "data/system/frames/zz_600_450\n");
  other.files["data/scenes/office/zz_a/zz_a.scene"] = "O BACKGROUND\nW 600\nH 450\nO BACKDROP\n";
  other.files["data/scenes/office/zz_b/zz_b.scene"] = "O BACKGROUND\nW 600\nH 450\nO note\n";
  other.files["data/system/frames/zz_600_450.scene"] = "O frame\n";
  loadScene(other.registry, other.scene("office_zz_a"), nullptr);
  loadScene(other.registry, other.scene("office_zz_b"), nullptr);
  EXPECT_EQ(names(other.scene("office_zz_a")->elements), "BACKGROUND BACKDROP");
  EXPECT_EQ(names(other.scene("office_zz_b")->elements), "BACKGROUND note frame");
  EXPECT_EQ(other.element("office_zz_b", "note")->x.asNumber(), 512.0f);
}

// Parents come before their children; a cycle is listed last, in element order.
TEST(SceneLoad, DrawOrderListsParentsFirst) {
  Game game("data/scenes/office/office\n");
  game.files["data/scenes/office/office.scene"] =
      "O c\nP b\nO b\nP a\nO a\nO self\nP self\nO x\nP y\nO y\nP x\nO orphan\nP nobody\n";
  HoSceneCheck check;
  loadScene(game.registry, game.scene("office"), &check);
  HoScene *office = game.scene("office");
  EXPECT_EQ(names(office->drawOrder), "a self orphan b c x y");
  EXPECT_EQ(game.element("office", "self")->parent, nullptr);
  ASSERT_EQ(check.problems.size(), 1u);
  EXPECT_EQ(check.problems[0].line, 13);
  EXPECT_EQ(check.problems[0].file, "data/scenes/office/office.scene");
}

// Each next point is the one nearest in direction (from the centre) to the point before;
// then the ring is reversed when the anchor lies outside its first edge.
TEST(ScenePolygons, PointsAreOrderedAroundTheirCentreAndClosed) {
  const struct {
    const char *name;
    HoPoint in[6];
    HoPoint out[7];
  } cases[] = {
      {"counter-clockwise kept",
       {{10, 0}, {-10, 0}, {0, 10}, {0, -10}, {7, 7}, {-7, -7}},
       {{10, 0}, {7, 7}, {0, 10}, {-10, 0}, {-7, -7}, {0, -10}, {10, 0}}},
      {"clockwise reversed",
       {{10, 0}, {-10, 0}, {0, 10}, {0, -10}, {7, -7}, {-7, 7}},
       {{0, 10}, {-7, 7}, {-10, 0}, {0, -10}, {7, -7}, {10, 0}, {0, 10}}},
  };
  for (const auto &c : cases) {
    HoPoint points[7];
    std::copy(c.in, c.in + 6, points);
    HoPolygon polygon{points, 6};
    orderPolygon(polygon);
    for (int i = 0; i < 7; i++) {
      EXPECT_EQ(points[i].x, c.out[i].x) << c.name << " " << i;
      EXPECT_EQ(points[i].y, c.out[i].y) << c.name << " " << i;
    }
  }
  HoPoint square[5] = {{0, 0}, {5, 5}, {5, 0}, {0, 5}, {9, 9}};
  HoPolygon four{square, 4};
  orderPolygon(four);  // four points or fewer keep their order
  EXPECT_EQ(square[1].x, 5.0f);
  EXPECT_EQ(square[1].y, 5.0f);
  EXPECT_EQ(square[4].x, 0.0f);  // closed
}

TEST(SceneFinish, ElementsAndTheSceneAreSetUp) {
  Game game("data/scenes/office/office\n");
  game.files["data/scenes/office/office.scene"] =
      "O far\nZ 1\nK 9\n"
      "O _hud_bar\nt UI_bar\n"
      "O _ho_hud_list:journal\nZ 1\nK -2\n"
      "O near\nZ 1\nK -2\n"
      "O fire:smoke.particles\n"
      "O tv:clip.ogv\n"
      "O a:.particles\n"  // a file of 10 characters is too short to be an effect
      "O CAMERA\n"
      "O crop_box\nO boxed\nC crop_box\nc boxed\nC crop_none\nc far\n"
      "O shape\nq 1\nQ 2\nu 2\nv 4\nu 6\nv 8\n";
  HoScene *office = game.scene("office");
  loadScene(game.registry, office, nullptr);
  finishScene(game.registry, office);
  HoElement *bar = game.element("office", "_hud_bar");
  EXPECT_TRUE(bar->isHud && bar->text.uiText && !bar->isJournal);
  HoElement *list = game.element("office", "_ho_hud_list");
  EXPECT_TRUE(list->isHiddenObjectHud && list->isJournal && !list->isHud);
  HoElement *fire = game.element("office", "fire");
  ASSERT_NE(fire->particleSystem, nullptr);
  EXPECT_TRUE(fire->hasParticles);
  EXPECT_STREQ(fire->particleSystem->keyPath, "data/particles/smoke.particles");
  EXPECT_EQ(fire->particleSystem->referenceCount, 1);  // acquired when the cache made it
  EXPECT_FALSE(game.element("office", "a")->hasParticles);
  HoElement *tv = game.element("office", "tv");
  ASSERT_NE(tv->video, nullptr);
  EXPECT_STREQ(tv->video->keyPath, "data/movies/clip.ogv");  // not in the scene's folder
  EXPECT_EQ(tv->active.asNumber(), 1.0f);
  EXPECT_EQ(office->camera, game.element("office", "CAMERA"));
  EXPECT_EQ(game.element("office", "boxed")->cropElement, game.element("office", "crop_box"));
  EXPECT_EQ(game.element("office", "far")->cropElement, nullptr);
  HoElement *shape = game.element("office", "shape");
  EXPECT_EQ(shape->polygonCentreX, 4.0f);
  EXPECT_EQ(shape->polygonCentreY, -6.0f);
  EXPECT_EQ(shape->polygons[0].points[2].x, 2.0f);  // closed
  EXPECT_EQ(office->openTimeValue->asNumber(), 0.5f);
  EXPECT_EQ(office->backgroundFadeValue->asNumber(), 1.0f);
  EXPECT_EQ(office->nonBlockingValue->kind, kValueNumber);
  EXPECT_EQ(office->backgroundMusicValue->kind, kValueEmpty);
  ASSERT_NE(office->noHudValue, nullptr);  // read by the engine, set by scripts
  EXPECT_EQ(office->noHudValue, findVariable(office->script, "#no_hud")->value);
  EXPECT_EQ(office->noHudValue->kind, kValueEmpty);
  EXPECT_EQ(office->frameCounter, 1);
  EXPECT_EQ(office->loading, 0);
  // Sorted by depth, smallest first; equal depths keep their file order.
  EXPECT_EQ(names(office->elements),
            "_ho_hud_list near _hud_bar fire tv a CAMERA crop_box boxed shape far");
}

// A "KUIEdit_" element becomes a text input field centred on it; an element with particles
// takes an emitter from the world's pool.
TEST(SceneFinish, TextInputsGetAFieldAndEffectsAnEmitter) {
  Game game("data/scenes/office/office\n");
  HoElementParticles elements;
  HoParticlePool pool(&elements);
  game.registry.setParticlePool(&pool);
  game.files["data/scenes/office/office.scene"] =
      "O KUIEdit_name\nW 200\nH 40\nX 1\nK 0 300\nY 1\nK 0 100\nG 0 0 255 0 0\nO fire:smoke.particles\n";
  HoScene *office = game.scene("office");
  loadScene(game.registry, office, nullptr);
  finishScene(game.registry, office);
  HoElement *name = game.element("office", "KUIEdit_name");
  EXPECT_TRUE(name->isTextInput);
  ASSERT_NE(name->editField, nullptr);
  EXPECT_STREQ(name->editField->getName(), "KUIEdit_name");
  EXPECT_EQ(name->editField->getX(), 200.0f);
  EXPECT_EQ(name->editField->getY(), 80.0f);
  EXPECT_EQ(name->editField->getWidth(), 200.0f);
  EXPECT_NE(game.element("office", "fire")->emitter, nullptr);
  EXPECT_EQ(game.element("office", "fire")->emitter->started, 0);
}

// The list entries of a hidden-object scene must have a text: "%s_%s" of the parent
// scene and the element name up to its "|".
TEST(SceneFinish, HiddenObjectsWithoutTextAreLogged) {
  struct Texts : HoSceneRegistry {
    using HoSceneRegistry::HoSceneRegistry;
    bool hasLocalizedText(const char *key) override { return std::strcmp(key, "office_ho_pen") == 0; }
  };
  HoScriptContext context;
  Texts registry(&context);
  registry.registerAllScenesFromText("data/scenes/office/office\ndata/scenes/office/ho_desk/ho_desk\n");
  HoScene *desk = registry.findScene("office_ho_desk");
  std::string text = "O ho_pen|blue\nO ho_cup\nO picked_ho_cup\nO target_cup\n";
  readSceneText(registry, desk, desk, text.data(), text.size(), nullptr);
  KSystem::clearMemoryLog();
  finishScene(registry, desk);
  std::string log = KSystem::getMemoryLog();
  EXPECT_EQ(log.find("office_ho_pen"), std::string::npos) << log;
  EXPECT_NE(log.find("Missing localization for office_ho_cup\n"), std::string::npos) << log;
  EXPECT_EQ(log.find("picked_ho_cup"), std::string::npos) << log;
  for (const char *event : {"ho_finished", "ho_take", "ho_untake", "ho_found", "ho_placed", "ho_punishment",
                            "ho_do_init"}) {
    EXPECT_NE(desk->script->events.find(context.intern(event)), nullptr) << event;
  }
  EXPECT_NE(desk->script->variables.find(context.intern("#ho_found_object")), nullptr);
}

}  // namespace
