// Atlas maps: reading, entry look-up in loaded atlases, and textures drawn from a page.
#include <gtest/gtest.h>

#include "core/name_table.h"
#include "engine/render/render_test_support.h"
#include "media/atlas.h"
#include "media/resource_cache.h"
#include "media/texture.h"
#include "media_test_support.h"

namespace {

TEST(AtlasMap, EntriesGivePlacePageAndProblems) {
  HoNameTable names;
  HoAtlasList list;
  HoAtlas *atlas = list.create();
  std::vector<HoAtlasProblem> problems;
  readAtlasMap("hall=2\r\ndoor.png=10,20,64,32,2\r\n\r\nlamp.png=-1,2,3\r\nno equals\r\nfar.png=0,0,1,1,3\r\n", names,
               list, *atlas, &problems);
  EXPECT_EQ(atlas->pageCount, 2);
  ASSERT_EQ(atlas->entries.count(), 3);
  const HoAtlasEntry *door = atlas->entries[0];
  EXPECT_STREQ(door->keyPath, "door.png");
  EXPECT_EQ(door->x, 10);
  EXPECT_EQ(door->y, 20);
  EXPECT_EQ(door->width, 64);
  EXPECT_EQ(door->height, 32);
  EXPECT_EQ(door->page, 2);
  EXPECT_EQ(door->atlas, atlas);
  const HoAtlasEntry *lamp = atlas->entries[1];
  EXPECT_EQ(lamp->x, -1);
  EXPECT_EQ(lamp->height, 0);  // missing fields read 0
  EXPECT_EQ(lamp->page, 0);
  std::vector<int32_t> lines;
  for (const HoAtlasProblem &problem : problems) lines.push_back(problem.line);
  EXPECT_EQ(lines, (std::vector<int32_t>{4, 4, 5, 6}));  // short, page 0, no "=", page 3
}

TEST(AtlasMap, AbsurdOrMissingPageCountsMakeNoPages) {
  const char *maps[] = {"", "no count\nx.png=1,1,1,1,1\n", "a=0\nx.png=1,1,1,1,1\n", "a=-3\n", "a=99999999\n",
                        "a=4294967297\n"};
  for (const char *text : maps) {
    HoNameTable names;
    HoAtlasList list;
    HoAtlas *atlas = list.create();
    readAtlasMap(text, names, list, *atlas, nullptr);
    EXPECT_LE(atlas->pageCount, 999) << text;
    if (atlas->pageCount <= 0) {
      EXPECT_EQ(atlas->entries.count(), 0) << text;
    }
    list.append(atlas);
    EXPECT_EQ(list.atlases().count(), atlas->pageCount > 0 ? 1 : 0) << text;
  }
}

class AtlasTextureTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(render_test::openDevice()); }
  DataFolder folder;
  HoNameTable names;
};

// A map line door.png=10,20,64,32,2 puts the door on the second page; the texture shares
// that page's picture while the atlas is loaded, and falls back to its own file otherwise.
TEST_F(AtlasTextureTest, TexturesOfALoadedAtlasDrawFromItsPage) {
  folder.write("data/game.cfg", "textures.use_atlas=1\n");
  folder.write("data/atlas/hall.map", "hall=2\ndata/scenes/hall/door.png=10,20,64,32,2\n");
  std::vector<uint8_t> dds = render_test::makeDds(128, 64, false);
  folder.write("data/atlas/hall_02.dds", std::string(dds.begin(), dds.end()));
  folder.writePng("data/scenes/hall/door.png", 5, 5);
  folder.writePng("data/scenes/hall/own.png", 6, 6);
  HoResourceCache cache(names);
  cache.setGameConfig(cache.getConfiguration("data/game.cfg"));
  loadAtlas(cache, "hall", nullptr);
  loadAtlas(cache, "absent", nullptr);
  ASSERT_EQ(cache.atlases().atlases().count(), 1);
  HoAtlas *hall = cache.atlases().atlases()[0];
  ASSERT_EQ(hall->pages.count(), 2);
  EXPECT_STREQ(hall->pages[1]->keyPath, "data/atlas/hall_02.dds");
  EXPECT_EQ(hall->pages[1]->inAtlas, 0);

  HoTexture *door = cache.getTexture("data/scenes/hall/door.png");
  EXPECT_EQ(cache.findAtlasEntry(door->keyPath), nullptr);  // the atlas is not loaded yet
  cache.acquire(hall->pages[1]);
  hall->loaded = 1;
  ASSERT_NE(cache.findAtlasEntry(door->keyPath), nullptr);
  cache.acquire(door);
  EXPECT_EQ(door->graphic, hall->pages[1]->graphic);
  EXPECT_EQ(door->atlasX, 10.0f);
  EXPECT_EQ(door->atlasY, 20.0f);
  EXPECT_EQ(door->atlasWidth, 64.0f);
  EXPECT_EQ(door->atlasHeight, 32.0f);
  cache.release(door);
  EXPECT_FALSE(door->hasPayload());
  EXPECT_TRUE(hall->pages[1]->hasPayload());  // the page's picture is the page's

  HoTexture *own = cache.getTexture("data/scenes/hall/own.png");
  cache.acquire(own);
  EXPECT_EQ(own->inAtlas, 0);  // not in the atlas: its own file, for good
  EXPECT_EQ(own->atlasWidth, 6.0f);
  hall->loaded = 0;
  cache.acquire(door);  // atlas not loaded: the door's own file
  EXPECT_EQ(door->atlasWidth, 5.0f);
  EXPECT_NE(door->graphic, hall->pages[1]->graphic);
}

}  // namespace
