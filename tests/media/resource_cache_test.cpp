// HoResourceCache: records by path, reference counts, load policies, the kinds' set-up
// (DDS redirect, sound conventions) and tracing.
#include <gtest/gtest.h>

#include "core/configuration.h"
#include "core/name_table.h"
#include "engine/render/graphic.h"
#include "engine/render/render_test_support.h"
#include "engine/system/system.h"
#include "media/resource_cache.h"
#include "media/sound.h"
#include "media/texture.h"
#include "media_test_support.h"

namespace {

class ResourceCacheTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(render_test::openDevice());
    KSystem::clearMemoryLog();
  }

  // A cache whose game configuration is the given text (as "data/game.cfg").
  HoResourceCache &cacheWith(const std::string &gameConfig) {
    folder.write("data/game.cfg", gameConfig);
    cache = std::make_unique<HoResourceCache>(names);
    cache->setGameConfig(cache->getConfiguration("data/game.cfg"));
    return *cache;
  }

  DataFolder folder;
  HoNameTable names;
  std::unique_ptr<HoResourceCache> cache;
};

TEST_F(ResourceCacheTest, TheLastReleaseUnloadsAndTheNextAcquireLoadsAgain) {
  HoResourceCache &c = cacheWith("");
  folder.writePng("data/scenes/hall/door.png", 40, 20);
  HoTexture *door = c.getTexture("data/scenes/hall/door.png");
  ASSERT_NE(door, nullptr);
  EXPECT_EQ(door->referenceCount, 0);
  EXPECT_FALSE(door->hasPayload());  // named, not loaded
  c.acquire(door);
  ASSERT_TRUE(door->hasPayload());
  KGraphic *picture = door->graphic;
  EXPECT_EQ(door->atlasWidth, 40.0f);
  EXPECT_EQ(door->atlasHeight, 20.0f);
  EXPECT_NE(door->fileSize, 0u);
  c.acquire(door);
  c.release(door);
  EXPECT_EQ(door->graphic, picture);  // acquired twice, released once: still loaded
  c.release(door);
  EXPECT_EQ(door->referenceCount, 0);
  EXPECT_FALSE(door->hasPayload());
  EXPECT_EQ(door->fileTime, 0u);
  EXPECT_EQ(door->fileSize, 0u);
  EXPECT_EQ(door->atlasWidth, 0.0f);
  c.release(door);  // nobody holds it: nothing changes, the count stays at 0
  EXPECT_EQ(door->referenceCount, 0);
  c.acquire(door);
  EXPECT_TRUE(door->hasPayload());
  EXPECT_EQ(door->referenceCount, 1);
}

// A missing file is not loaded; the record loads once the file is there.
TEST_F(ResourceCacheTest, AMissingPictureIsTriedAgainOnTheNextAcquire) {
  HoResourceCache &c = cacheWith("");
  HoTexture *late = c.getTexture("data/late.png");
  c.acquire(late);
  EXPECT_FALSE(late->hasPayload());
  c.release(late);
  folder.writePng("data/late.png", 8, 8);
  c.acquire(late);
  EXPECT_TRUE(late->hasPayload());
  // An undecodable file leaves no payload and forgets the file, so it is read again.
  folder.write("data/bad.png", "not a png");
  HoTexture *bad = c.getTexture("data/bad.png");
  c.acquire(bad);
  EXPECT_FALSE(bad->hasPayload());
  EXPECT_EQ(bad->fileSize, 0u);
}

// A path is one record whatever kind asks for it; the other kinds get nothing.
TEST_F(ResourceCacheTest, APathIsOneRecordOfTheKindThatNamedItFirst) {
  HoResourceCache &c = cacheWith("");
  int32_t before = c.count();
  HoTexture *texture = c.getTexture("data/sounds/bell.wav");
  EXPECT_EQ(c.getTexture("data/sounds/bell.wav"), texture);
  EXPECT_EQ(c.getSound("data/sounds/bell.wav", HoAcquire::kYes), nullptr);
  EXPECT_EQ(c.find("data/sounds/bell.wav"), texture);
  EXPECT_EQ(texture->referenceCount, 0);  // the refused sound acquired nothing
  EXPECT_EQ(c.count(), before + 1);
  // Creation order: the configurations first, then the texture.
  HoResource *last = c.first();
  while (last->listLink) last = last->listLink;
  EXPECT_EQ(last, texture);
  EXPECT_STREQ(c.first()->keyPath, "data/sounds/volumes.cfg");
  // Configurations and particle systems are acquired when made; textures and videos not.
  EXPECT_EQ(c.getConfiguration("data/other.cfg")->referenceCount, 1);
}

TEST(DdsPath, TheFileNamesExtensionBecomesDds) {
  const struct {
    const char *path, *expected;
  } cases[] = {
      {"data/scenes/hall/door.png", "data/scenes/hall/door.dds"},
      {"x.jpeg", "x.dds"},
      {"short.ab", "short.ab"},         // fewer than three characters after the "."
      {"data/v1.0/picture", "data/v1.0/picture"},  // a folder's dot is no extension
      {"none", "none"},
  };
  for (const auto &c : cases) EXPECT_EQ(ddsPath(c.path), c.expected) << c.path;
}

TEST_F(ResourceCacheTest, TexturesAreRedirectedToDdsExceptPointers) {
  HoResourceCache &c = cacheWith("textures.use_dds=1\ntextures.use_atlas=1\n");
  HoTexture *door = c.getTexture("data/scenes/hall/door.png");
  EXPECT_STREQ(door->keyPath, "data/scenes/hall/door.png");
  EXPECT_STREQ(door->loadPath, "data/scenes/hall/door.dds");
  EXPECT_EQ(door->inAtlas, 1);
  EXPECT_EQ(door->loadPolicy(), HoLoadPolicy::kAlways);
  HoTexture *pointer = c.getTexture("data/interface/pointers/p.png");
  EXPECT_STREQ(pointer->loadPath, "data/interface/pointers/p.png");
  EXPECT_EQ(pointer->inAtlas, 0);
  EXPECT_EQ(pointer->loadPolicy(), HoLoadPolicy::kWhenChanged);
}

TEST_F(ResourceCacheTest, SoundPathsNameLoopsVoicesStreamsAndVariants) {
  folder.write("data/sounds/volumes.cfg", "hello.wav=0.5\n");
  HoResourceCache &c = cacheWith("");
  HoSound *theme = c.getSound("music/theme@.ogg", HoAcquire::kNo);
  EXPECT_STREQ(theme->loadPath, "music/theme.ogg");
  EXPECT_TRUE(theme->loop && theme->stream && !theme->voice);
  HoSound *hello = c.getSound("voices/hello!.wav", HoAcquire::kNo);
  EXPECT_STREQ(hello->loadPath, "voices/hello.wav");
  EXPECT_TRUE(hello->voice && !hello->loop && !hello->stream);
  ASSERT_NE(hello->volumeEntry, nullptr);
  EXPECT_EQ(hello->volumeEntry->real, 0.5f);
  EXPECT_EQ(hello->variants.count(), 0);
  EXPECT_EQ(hello->loadPolicy(), HoLoadPolicy::kWhenChanged);

  HoSound *step = c.getSound("data/sounds/step!:3.wav", HoAcquire::kYes);
  ASSERT_EQ(step->variants.count(), 3);
  EXPECT_EQ(step->loadPolicy(), HoLoadPolicy::kAlways);
  EXPECT_EQ(step->referenceCount, 1);
  const char *expected[] = {"data/sounds/step01.wav", "data/sounds/step02.wav", "data/sounds/step03.wav"};
  for (int i = 0; i < 3; i++) {
    HoSound *variant = step->variants[i];
    EXPECT_STREQ(variant->loadPath, expected[i]);
    EXPECT_TRUE(variant->voice);             // the conventions hold for every variant
    EXPECT_EQ(variant->referenceCount, 0);   // got without acquiring
  }
  EXPECT_EQ(c.getSound("data/sounds/odd:0.wav", HoAcquire::kNo)->variants.count(), 0);
  EXPECT_EQ(c.getSound("data/sounds/end:", HoAcquire::kNo)->variants.count(), 0);
  // Only the first ":N" declares variants, and variants declare none of their own.
  int32_t before = c.count();
  HoSound *many = c.getSound("data/sounds/x:9:9:9:9:9:9:9.wav", HoAcquire::kNo);
  EXPECT_EQ(many->variants.count(), 9);
  EXPECT_STREQ(many->variants[8]->keyPath, "data/sounds/x09:9:9:9:9:9:9.wav");
  EXPECT_EQ(many->variants[8]->variants.count(), 0);
  EXPECT_EQ(c.count(), before + 10);
}

TEST_F(ResourceCacheTest, TracingLogsEveryLoadAndUnload) {
  HoResourceCache &c = cacheWith("");
  folder.writePng("data/a.png", 4, 4);
  c.setTracing(true);
  KSystem::clearMemoryLog();
  HoTexture *a = c.getTexture("data/a.png");
  HoTexture *bad = c.getTexture("data/bad.png");
  folder.write("data/bad.png", "junk");
  c.acquire(a);
  c.acquire(bad);
  c.release(a);
  std::vector<std::string> lines = logMessages();
  auto has = [&lines](const std::string &line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  };
  EXPECT_TRUE(has("Resource: loaded texture 'data/a.png'"));
  EXPECT_TRUE(has("Resource: cannot load texture 'data/bad.png'"));
  EXPECT_TRUE(has("Resource: unloaded texture 'data/a.png'"));
}

}  // namespace
