// The scene file reader: element names, every tag's field, tracks and their keys, polygons,
// groups, and what malformed files leave behind.
#include "scene/scene_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/name_table.h"
#include "media/resource_cache.h"
#include "media/texture.h"
#include "scene/element.h"
#include "scene/scene_registry.h"
#include "script/script_context.h"

namespace {

// Registers a single office scene with a resource cache attached, then lets tests read scene text
// into it and find its elements by name; every read adds to the same scene, so later reads in one
// test see the elements of earlier reads.
struct SceneFixture {
  SceneFixture() {
    registry.setResourceCache(&cache);
    registry.registerAllScenesFromText("data/scenes/office/office\n");
    office = registry.findScene("office");
  }
  // Reads into the office scene, which is passed for both scene arguments, with fresh notes, so
  // each call reports only its own problems.
  HoSceneFileNotes read(const std::string &text) {
    HoSceneFileNotes notes;
    readSceneText(registry, office, office, text.data(), text.size(), &notes);
    return notes;
  }
  HoElement *element(const char *name) { return registry.findElement(office, name); }

  // Declaration order matters: members initialise in this order, and the cache and registry take
  // the context's names and address, so the context must come first.
  HoScriptContext context;
  HoResourceCache cache{context.names()};
  HoSceneRegistry registry{&context};
  HoScene *office = nullptr;
};

// Joins the problems' line numbers with single spaces, in stored order; an empty result means the
// read reported nothing.
std::string problemLines(const HoSceneFileNotes &notes) {
  std::string out;
  for (const HoSceneFileProblem &problem : notes.problems) out += (out.empty() ? "" : " ") + std::to_string(problem.line);
  return out;
}

// The extension comes off the name and the |variant comes off the file: "door|open.png" gives the
// name "door|open" and the file "door.png". A colon splits at its first occurrence, so "a:b:c"
// gives "a" and "b:c". The name stops at the first dot, so "x.y.z" is named "x".
TEST(SceneFileNames, NameLosesItsExtensionAndFileItsVariant) {
  const struct {
    const char *value, *name, *file;
  } cases[] = {
      {"door|open.png", "door|open", "door.png"},
      {"a.png|b", "a|b", "a.png"},
      {"fire:smoke.particles", "fire", "smoke.particles"},
      {"portal_hall:back", "portal_hall", "back"},
      {"plain", "plain", "plain"},
      {"x.y.z", "x", "x.y.z"},
      {"a:b:c", "a", "b:c"},
      {"lamp|on|off.png", "lamp|on|off", "lamp.png"},
      {":", "", ""},
  };
  for (const auto &c : cases) {
    std::string name, file;
    splitElementName(c.value, name, file);
    EXPECT_EQ(name, c.name) << c.value;
    EXPECT_EQ(file, c.file) << c.value;
  }
}

TEST(SceneFile, EveryTagSetsItsField) {
  SceneFixture f;
  HoSceneFileNotes notes = f.read(
      "O ho_key_03:key.png\n"
      "P ring\n"
      "I key.png\n"
      "W 200.5\nH 100\nU 0.25\nV 1\n"
      "F 0110\n"
      "T 4 2.5\n"
      "t UI_key\n"
      "G 3 1 128 0 51 1 0 1.5 1 2\n"
      "d 0.254\nf 12\nw 0.25\nh 0.5\ns 259\nm 2\n"
      "O bare\n"
      "I data/elsewhere/bare\n");
  EXPECT_EQ(problemLines(notes), "");
  HoElement *key = f.element("ho_key_03");
  ASSERT_NE(key, nullptr);
  EXPECT_STREQ(key->fileName, "key.png");
  EXPECT_STREQ(key->parentName, "ring");
  EXPECT_EQ(key->index.asNumber(), 3.0f);
  EXPECT_EQ(key->width, 200.5f);
  EXPECT_EQ(key->height, 100.0f);
  EXPECT_EQ(key->anchorX.asNumber(), 0.25f);
  EXPECT_EQ(key->anchorY.asNumber(), 1.0f);
  // F 0110 fills the first four placement slots from its digits; the other five keep 1.
  const uint8_t placement[9] = {0, 1, 1, 0, 1, 1, 1, 1, 1};
  for (int i = 0; i < 9; i++) EXPECT_EQ(key->placement[i], placement[i]) << i;
  EXPECT_EQ(key->waveStrips, 4);
  EXPECT_EQ(key->waveSpeed, 2.5f);
  EXPECT_EQ(key->waveAmplitude, 0.5f);
  EXPECT_STREQ(key->text.textKey.asText(), "UI_key");
  EXPECT_EQ(key->text.fontIndex, 3);
  EXPECT_EQ(key->text.centred, 1);
  // The G colour bytes are divided by 255: 128 gives about 0.502, and 51 gives 0.2.
  EXPECT_FLOAT_EQ(key->text.red, 128.0f / 255.0f);
  EXPECT_EQ(key->text.green, 0.0f);
  EXPECT_FLOAT_EQ(key->text.blue, 0.2f);
  EXPECT_EQ(key->text.quadText, 1);
  EXPECT_EQ(key->text.quadSquare, 0);
  EXPECT_EQ(key->text.quadValue, 1.5f);
  EXPECT_EQ(key->text.quadWrap, 1);
  EXPECT_EQ(key->text.outlineWidth, 2);
  ASSERT_NE(key->image, nullptr);
  HoImage *image = key->image;
  EXPECT_STREQ(image->path, "data/scenes/office/key.png");  // no "/": the scene's folder
  EXPECT_STREQ(image->texture->keyPath, "data/scenes/office/key.png");
  // The hover texture adds "_h" before the extension, so key.png becomes key_h.png.
  EXPECT_STREQ(image->hoverTexture->keyPath, "data/scenes/office/key_h.png");
  EXPECT_EQ(image->texture->referenceCount, 0);  // looked up, not loaded
  // d 0.254 gives 25, the delay in hundredths with the remainder dropped.
  EXPECT_EQ(image->delay, 25);
  EXPECT_EQ(image->framesPerSecond, 12.0f);
  EXPECT_EQ(image->columns, 4);
  EXPECT_EQ(image->rows, 2);
  EXPECT_EQ(image->startFrame, 3);  // low 8 bits of 259
  EXPECT_EQ(image->blendMode, 2);
  // Without a "." the hover picture is the picture itself.
  HoImage *bare = f.element("bare")->image;
  EXPECT_EQ(bare->hoverTexture, bare->texture);
  // A path holding a "/" is used as written and is not joined to the scene's folder.
  EXPECT_STREQ(bare->path, "data/elsewhere/bare");
  // Defaults of an element the file says nothing about.
  EXPECT_EQ(f.element("bare")->x.asNumber(), 512.0f);
  EXPECT_EQ(f.element("bare")->sx.asNumber(), 0.0f);
  EXPECT_EQ(f.element("bare")->text.charsCount.asNumber(), -1.0f);
  // The element is the script's "$" variable.
  HoVariable *variable = f.office->script->variables.find(f.context.intern("$ho_key_03"));
  ASSERT_NE(variable, nullptr);
  EXPECT_EQ(variable->value->element, key);
}

TEST(SceneFile, KeysSetInitialValuesAndFillTracks) {
  SceneFixture f;
  HoSceneFileNotes notes = f.read(
      "X 1\n"              // before any O line: ignored
      "O lamp\n"
      "X 1\nK 0 300\n"     // one key: the initial value, no track
      "Y 3\nK 0 10\nK 50 20\nK 100 30\nK 150 40\n"  // the fourth key is beyond the count
      "r 1\nK 128\n"
      "A 2\nK 0 350\nW 5\nK 40 10\n"  // keys after other tags still reach the track
      "K 7 7\n"            // nothing pending, track full
      "O other\n"
      "K 9\n");            // no header: nothing
  HoElement *lamp = f.element("lamp");
  EXPECT_EQ(lamp->x.asNumber(), 300.0f);
  EXPECT_EQ(lamp->y.asNumber(), 10.0f);
  EXPECT_FLOAT_EQ(lamp->red.asNumber(), 128.0f / 255.0f);
  EXPECT_EQ(lamp->angle.asNumber(), 350.0f);
  EXPECT_EQ(lamp->width, 5.0f);
  EXPECT_EQ(lamp->animationLength, 150);
  // Only Y and A got tracks. X and r had one key each, and that key set the initial value instead;
  // r's 128 is also scaled by 1/255.
  ASSERT_EQ(f.office->tracks.count(), 2);
  HoTrack *y = f.office->tracks[0];
  EXPECT_EQ(y->target, &lamp->y);
  EXPECT_EQ(y->element, lamp);
  ASSERT_EQ(y->keyCount, 3);
  EXPECT_EQ(y->keyTimes[2], 100);
  EXPECT_EQ(y->keyValues[2], 30.0f);
  HoTrack *angle = f.office->tracks[1];
  ASSERT_EQ(angle->keyCount, 2);
  EXPECT_EQ(angle->keyTimes[1], 40);
  EXPECT_EQ(angle->keyValues[1], 10.0f);
  EXPECT_EQ(problemLines(notes), "1 9 16 18");
}

TEST(SceneFile, PolygonsKeepTheirCountsWithinLimits) {
  SceneFixture f;
  std::string text = "O hotspot\nq 3\nQ 2\nu 10\nv 20\nu 30\nv 40\nu 99\nv 99\nQ 150\n";
  for (int i = 0; i < 1000; i++) text += "u " + std::to_string(i) + "\nv 1\n";
  text += "Q 1\nu 5\nv 5\nQ 1\n";
  HoSceneFileNotes notes = f.read(text);
  HoElement *hotspot = f.element("hotspot");
  ASSERT_EQ(hotspot->polygonCount, 3);
  const HoPolygon &first = hotspot->polygons[0];
  ASSERT_EQ(first.pointCount, 2);
  EXPECT_EQ(first.points[0].x, 10.0f);
  EXPECT_EQ(first.points[0].y, -20.0f);  // v is stored negated
  EXPECT_EQ(first.points[1].y, -40.0f);
  EXPECT_EQ(hotspot->polygons[1].pointCount, 100);  // 150 cut to 100
  // The u values run from 0 to 999, so the 100 kept points end at 99; the rejected third point of
  // polygon one was not stored.
  EXPECT_EQ(hotspot->polygons[1].points[99].x, 99.0f);
  EXPECT_EQ(hotspot->polygons[2].pointCount, 1);
  // Problems: the third point of polygon 1, the cut, 900 points beyond 100, the fourth Q.
  EXPECT_EQ(notes.problems.size(), 2u + 1u + 2 * 900u + 1u);
  // q 100000 is capped to 100 polygons; this text is read into the same scene as a new element.
  f.read("O many\nq 100000\n");
  EXPECT_EQ(f.element("many")->polygonCount, 100);
  EXPECT_EQ(f.element("many")->polygons[99].pointCount, 0);  // declared, never started
}

TEST(SceneFile, GroupsTakeElementsDefinedBeforeThem) {
  SceneFixture f;
  HoSceneFileNotes notes = f.read("c early\nC lights\nc lamp\nO lamp\nc lamp\nc nobody\nC crop_x\nO bulb\nc bulb\n");
  // There are two groups, lights and crop_x; the "*" group is held apart as allElements.
  ASSERT_EQ(f.office->groups.count(), 2);
  HoElementGroup *all = f.registry.findGroup(f.office, "*");  // every element, not listed
  ASSERT_EQ(all, f.office->allElements);
  ASSERT_EQ(all->members.count(), 2);
  EXPECT_EQ(all->members[1], f.element("bulb"));
  HoElementGroup *lights = f.registry.findGroup(f.office, "lights");
  ASSERT_EQ(lights->members.count(), 1);
  EXPECT_EQ(lights->members[0], f.element("lamp"));
  EXPECT_EQ(f.registry.findGroup(f.office, "crop_x")->members[0], f.element("bulb"));
  EXPECT_EQ(lights->selfValue.kind, kValueGroup);
  EXPECT_EQ(problemLines(notes), "1 3 6");
}

// Malformed files: each is read without harm, and what the reader made is what the
// accepted lines say.
TEST(SceneFile, MalformedFilesAreSkippedLineByLine) {
  const struct {
    const char *name;
    std::string text;
    int elements;
    const char *problems;
  } cases[] = {
      {"empty", "", 0, ""},
      {"last line without line end", "O a\nO b", 1, "2"},
      {"carriage returns only", "O a\rW 5\rO b\r", 2, ""},
      {"CR LF counts one line", "O a\r\n\r\nJ x\r\n", 1, "3"},
      {"tag without value", "O\nO a\nW\n", 1, "1 3"},
      {"tab is an unknown tag", "O a\n\tW 5\n", 1, "2"},
      {"NUL bytes", std::string("O a\0b\nW\0 5\n", 11), 1, ""},
      {"huge numbers", "O a\nW 99999999999999999999999999999999999999999999\nX 99999999999\nK 999999999999 1e40\n", 1, ""},
      {"absurd track count", "O a\nX 2147483647\nK 0 1\nK 1 2\n", 1, ""},
      {"negative counts", "O a\nX -5\nK 0 1\nq -3\nQ -2\nu 1\n", 1, "5 6"},
      {"long line", "O " + std::string(300, 'n') + "\n", 1, "1"},
      {"spaces only", "   \n  O a\n", 1, ""},
  };
  for (const auto &c : cases) {
    SceneFixture f;
    HoSceneFileNotes notes = f.read(c.text);
    EXPECT_EQ(f.office->elements.count(), c.elements) << c.name;
    EXPECT_EQ(problemLines(notes), c.problems) << c.name;
  }
  SceneFixture f;
  f.read("O a\nW 99999999999999999999999999999999999999999999\n");
  EXPECT_TRUE(std::isinf(f.element("a")->width));
  f.read("O long_" + std::string(300, 'n') + "\n");
  // The over-long name is kept to 255 characters. It is elements[1] because "a" from the read
  // above is elements[0].
  EXPECT_EQ(std::string(f.office->elements[1]->name).size(), 255u);
}

}  // namespace
