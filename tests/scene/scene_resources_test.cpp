// Acquiring and releasing a scene: pictures with their animation files, shared textures,
// borrowed images, atlas pages and the sounds the scene's script names.
#include "scene/scene_resources.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/render/render_test_support.h"
#include "media/media_test_support.h"
#include "media/resource_cache.h"
#include "media/sound.h"
#include "media/texture.h"
#include "scene/element.h"
#include "scene/scene_finish.h"
#include "scene/scene_load.h"
#include "scene/scene_registry.h"
#include "script/compile.h"
#include "script/parser.h"
#include "script/script.h"
#include "script/script_context.h"

namespace {

class SceneResourcesTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(render_test::openDevice()); }

  // Loads and finishes office (whose files must be written) with threads decoding workers.
  HoScene *loadOffice(int32_t threads) {
    cache = std::make_unique<HoResourceCache>(context.names());
    cache->setGameConfig(cache->getConfiguration("data/game.cfg"));
    cache->setDecodeThreads(threads);
    registry = std::make_unique<HoSceneRegistry>(&context);
    registry->setResourceCache(cache.get());
    registry->registerAllScenes();
    loadAtlas(*cache, "office", nullptr);
    HoScene *office = registry->findScene("office");
    loadScene(*registry, office, nullptr);
    finishScene(*registry, office);
    return office;
  }
  HoTexture *texture(const char *path) { return static_cast<HoTexture *>(cache->find(path)); }

  DataFolder folder;
  HoScriptContext context;
  std::unique_ptr<HoResourceCache> cache;
  std::unique_ptr<HoSceneRegistry> registry;
};

TEST_F(SceneResourcesTest, AcquireLoadsWhatTheSceneShowsAndReleaseGivesItBack) {
  folder.write("data/scenes.cfg", "data/scenes/office/office\n");
  folder.write("data/scenes/office/office.scene",
               "O door\nI door.png\nO door_copy\nI door.png\nO lamp\nI lamp.png\nO ghost\nI ghost.png\n");
  folder.writePng("data/scenes/office/door.png", 10, 10);
  folder.writePng("data/scenes/office/door_h.png", 10, 10);
  folder.writePng("data/scenes/office/lamp.png", 20, 10);
  std::string seventy;
  for (int i = 0; i < 70; i++) seventy += std::to_string(i % 7) + "\r\n";
  folder.write("data/scenes/office/lamp.anim", "-1\n3\n12x\n");
  folder.write("data/scenes/office/door.anim", seventy);
  HoScene *office = loadOffice(0);
  parseText(office->script, "fun ring {\n if 1 = 1 {\n sound s'bell\n }\n}\ninit {\n music m'theme\n}\n",
            office->script->root.commands, "office", HoInsert::kAppend);
  compileScript(office->script);
  HoElement *door = registry->findElement(office, "door");
  HoElement *lamp = registry->findElement(office, "lamp");
  HoElement *ghost = registry->findElement(office, "ghost");

  acquireScene(*cache, context, office);
  EXPECT_EQ(door->image->texture->referenceCount, 2);  // two elements show it
  EXPECT_TRUE(door->image->texture->hasPayload());
  EXPECT_TRUE(door->image->hoverTexture->hasPayload());
  EXPECT_EQ(door->image->sequenceLength, 64);  // 70 lines, 64 read
  EXPECT_EQ(door->image->sequence[7], 0);
  EXPECT_EQ(lamp->image->sequenceLength, 3);
  EXPECT_EQ(lamp->image->sequence[0], -1);
  EXPECT_EQ(lamp->image->sequence[2], 192);  // "12x": every character taken as a digit
  EXPECT_FALSE(lamp->image->hoverTexture->hasPayload());  // lamp_h.png is not there
  EXPECT_EQ(ghost->image->sequenceLength, 0);             // no picture: no animation file read
  HoSound *bell = static_cast<HoSound *>(cache->find("data/sounds/bell.wav"));
  HoSound *theme = static_cast<HoSound *>(cache->find("data/music/theme.ogg"));
  ASSERT_TRUE(bell && theme);
  EXPECT_EQ(bell->referenceCount, 1);  // named inside a nested block
  EXPECT_EQ(theme->referenceCount, 1);

  releaseScene(*cache, office);
  EXPECT_EQ(door->image->texture->referenceCount, 0);
  EXPECT_FALSE(door->image->texture->hasPayload());
  EXPECT_EQ(door->image->sequenceLength, 0);
  EXPECT_EQ(bell->referenceCount, 0);
  // The scene comes back as it was.
  acquireScene(*cache, context, office);
  EXPECT_EQ(door->image->sequenceLength, 64);
  EXPECT_EQ(lamp->image->texture->referenceCount, 1);
  releaseScene(*cache, office);
}

// While an element shows another one's picture, the source holds that picture; the
// element's own picture, put aside, is given back with the scene.
TEST_F(SceneResourcesTest, BorrowedImagesAreHeldByTheirSource) {
  folder.write("data/scenes.cfg", "data/scenes/office/office\n");
  folder.write("data/scenes/office/office.scene", "O a\nI a.png\nO b\nI b.png\n");
  folder.writePng("data/scenes/office/a.png", 4, 4);
  folder.writePng("data/scenes/office/b.png", 4, 4);
  HoScene *office = loadOffice(0);
  HoElement *a = registry->findElement(office, "a");
  HoElement *b = registry->findElement(office, "b");
  acquireScene(*cache, context, office);
  a->ownImage = a->image;  // what set_image does
  a->imageSource = b;
  a->image = b->image;
  releaseScene(*cache, office);
  EXPECT_EQ(a->ownImage->texture->referenceCount, 0);
  EXPECT_EQ(b->image->texture->referenceCount, 0);
  acquireScene(*cache, context, office);
  EXPECT_EQ(b->image->texture->referenceCount, 1);  // only b's own acquire
  EXPECT_EQ(a->ownImage->texture->referenceCount, 0);
  releaseScene(*cache, office);
  EXPECT_EQ(b->image->texture->referenceCount, 0);
}

// With atlases in use, the scene's atlas pages are held while it is, and its pictures
// come from them; decoding on workers changes none of it.
TEST_F(SceneResourcesTest, AScenesAtlasIsLoadedWithIt) {
  for (int32_t threads : {0, 2}) {
    folder.write("data/game.cfg", "textures.use_atlas=1\n");
    folder.write("data/scenes.cfg", "data/scenes/office/office\n");
    folder.write("data/scenes/office/office.scene", "O packed\nI packed.png\nO loose\nI loose.png\n");
    folder.write("data/atlas/office.map", "office=1\ndata/scenes/office/packed.png=4,4,8,8,1\n");
    std::vector<uint8_t> dds = render_test::makeDds(32, 32, true);
    folder.write("data/atlas/office_01.dds", std::string(dds.begin(), dds.end()));
    folder.writePng("data/scenes/office/loose.png", 6, 6);
    HoScene *office = loadOffice(threads);
    HoTexture *page = texture("data/atlas/office_01.dds");
    HoElement *packed = registry->findElement(office, "packed");
    acquireScene(*cache, context, office);
    EXPECT_EQ(page->referenceCount, 1);
    EXPECT_EQ(cache->atlases().find(office->name)->loaded, 1);
    EXPECT_EQ(packed->image->texture->graphic, page->graphic);
    EXPECT_EQ(packed->image->texture->atlasX, 4.0f);
    EXPECT_TRUE(registry->findElement(office, "loose")->image->texture->hasPayload());
    releaseScene(*cache, office);
    EXPECT_EQ(page->referenceCount, 0);
    EXPECT_EQ(cache->atlases().find(office->name)->loaded, 0);
    registry.reset();
  }
}

}  // namespace
