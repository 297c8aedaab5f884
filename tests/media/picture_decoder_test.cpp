// HoPictureDecoder: pictures decoded ahead on workers leave the textures, the pictures and
// the log exactly as loading them one by one does.
#include <gtest/gtest.h>

#include "core/name_table.h"
#include "engine/render/graphic.h"
#include "engine/render/render_test_support.h"
#include "engine/system/system.h"
#include "media/picture_decoder.h"
#include "media/resource_cache.h"
#include "media/texture.h"
#include "media_test_support.h"

namespace {

struct Outcome {
  std::vector<std::string> log;
  std::vector<std::string> textures;  // payload, size and file facts of each texture
  std::vector<uint32_t> centres;      // a pixel of each loaded picture, drawn
};

const char *kPaths[] = {"data/p0.png", "data/broken.png", "data/p1.png", "data/missing.png",
                        "data/p2.png", "data/p0.png",     "data/p3.png", "data/p4.png"};

// Acquires every path in order, the decoder (with threads workers) preparing them first.
Outcome acquireAll(int32_t threads) {
  HoNameTable names;
  HoResourceCache cache(names);
  cache.setTracing(true);
  cache.setDecodeThreads(threads);
  EXPECT_EQ(cache.pictureDecoder() != nullptr, threads >= 2);
  std::vector<HoTexture *> textures;
  for (const char *path : kPaths) textures.push_back(cache.getTexture(path));
  if (HoPictureDecoder *decoder = cache.pictureDecoder()) {
    for (HoTexture *texture : textures) decoder->prepare(cache, texture);
  }
  KSystem::clearMemoryLog();
  for (HoTexture *texture : textures) cache.acquire(texture);
  if (cache.pictureDecoder()) cache.pictureDecoder()->discardAll();
  Outcome outcome;
  outcome.log = logMessages();
  for (HoTexture *texture : textures) {
    outcome.textures.push_back(std::string(texture->hasPayload() ? "loaded " : "empty ") +
                               std::to_string(texture->atlasWidth) + "x" + std::to_string(texture->atlasHeight) +
                               " count " + std::to_string(texture->referenceCount) + " size " +
                               std::to_string(texture->fileSize));
    if (!texture->graphic) continue;
    render_test::newFrame();
    texture->graphic->drawRegion(0, 0, texture->atlasWidth, texture->atlasHeight, 0, 0, false, false);
    KImage frame = render_test::captureFrame();
    outcome.centres.push_back(render_test::pixelAt(frame, static_cast<int>(texture->atlasWidth) / 4, 3));
  }
  return outcome;
}

TEST(PictureDecoderTest, WorkersLeaveWhatOneLoadAfterAnotherLeaves) {
  ASSERT_TRUE(render_test::openDevice());
  DataFolder folder;
  for (int i = 0; i < 5; i++) folder.writePng("data/p" + std::to_string(i) + ".png", 16 + 8 * i, 12 + i);
  folder.write("data/broken.png", pngBytes(20, 20).substr(0, 70));
  Outcome serial = acquireAll(0);
  Outcome parallel = acquireAll(3);
  EXPECT_EQ(parallel.log, serial.log);
  EXPECT_EQ(parallel.textures, serial.textures);
  EXPECT_EQ(parallel.centres, serial.centres);
  // The run did load and fail what it should: the trace and the decoder's complaint.
  auto count = [&serial](const std::string &prefix) {
    int n = 0;
    for (const std::string &line : serial.log) n += line.compare(0, prefix.size(), prefix) == 0;
    return n;
  };
  EXPECT_EQ(count("Resource: loaded texture"), 5);
  EXPECT_EQ(count("Resource: cannot load texture 'data/broken.png'"), 1);
  EXPECT_EQ(count("PNG:"), 1);
  EXPECT_EQ(serial.centres.size(), 6u);
}

// A prepared picture that no load takes is dropped with the lines its decoding wrote.
TEST(PictureDecoderTest, PicturesNoLoadTakesLeaveNoTrace) {
  ASSERT_TRUE(render_test::openDevice());
  DataFolder folder;
  folder.write("data/broken.png", "\x89PNG\r\n\x1a\n broken");
  HoNameTable names;
  HoResourceCache cache(names);
  cache.setDecodeThreads(2);
  HoTexture *broken = cache.getTexture("data/broken.png");
  KSystem::clearMemoryLog();
  cache.pictureDecoder()->prepare(cache, broken);
  cache.pictureDecoder()->discardAll();
  EXPECT_EQ(KSystem::getMemoryLog(), "");
  EXPECT_EQ(broken->referenceCount, 0);
}

}  // namespace
