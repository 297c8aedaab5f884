// KBatch: the vertex ring, flush on full, one draw per end, the three vertex kinds.
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/batch_gl.h"
#include "engine/render/graphic_gl.h"
#include "engine/render/render_device.h"
#include "engine/system/system.h"
#include "render_test_support.h"

using namespace render_test;

namespace {

// Each test opens the device and loads the same 64x64 picture used as the batch texture.
class BatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(openDevice());
    std::vector<uint32_t> pixels = patternPixels(64, 64, false);
    ASSERT_TRUE(picture.loadFromPixels(pixels.data(), 64, 64, true, false));
  }
  KGraphicGL picture;
};

// 200 quads give a capacity of 1200 vertices, six per quad for two triangles. The 201st quad does
// not fit, so the 1200 pending vertices are drawn and the new quad starts again at 0; end draws
// those 6.
TEST_F(BatchTest, TwoHundredAndFirstQuadFlushesTheRing) {
  KBatchGL batch;
  ASSERT_TRUE(batch.allocate(200));
  EXPECT_EQ(batch.capacity(), 1200);
  uint32_t drawsBefore = KRenderDevice::getDrawCallCount();
  batch.begin(&picture);
  // x = (i % 100) * 10 runs along the top row twice, so the 200th quad (i = 199) sits at x = 990.
  for (int i = 0; i < 200; i++) batch.addRegionScaled(0, 0, 8, 8, float(i % 100) * 10, 0, 1, 1, 0, 0);
  EXPECT_EQ(batch.pendingCount(), 1200);
  EXPECT_EQ(KRenderDevice::getDrawCallCount(), drawsBefore);  // nothing drawn while adding
  batch.addRegionScaled(0, 0, 8, 8, 0, 100, 1, 1, 0, 0);
  EXPECT_EQ(KRenderDevice::getDrawCallCount(), drawsBefore + 1);
  EXPECT_EQ(batch.firstPending(), 0);
  EXPECT_EQ(batch.pendingCount(), 6);
  EXPECT_TRUE(batch.isActive());
  batch.end();
  EXPECT_EQ(KRenderDevice::getDrawCallCount(), drawsBefore + 2);
  EXPECT_EQ(batch.firstPending(), 6);  // the ring goes on after the last draw
  EXPECT_FALSE(batch.isActive());
  // The next run starts at 6 and the quads of both runs are on screen.
  batch.begin(&picture);
  batch.addRegion(0, 0, 8, 8, 500, 500, false, false);
  EXPECT_EQ(batch.firstPending(), 6);
  batch.end();
  KImage frame = captureFrame();
  EXPECT_EQ(pixelAt(frame, 994, 4) & 0xffffff, 0xffff00u);  // 200th quad: top rows are yellow
  EXPECT_EQ(pixelAt(frame, 4, 104) & 0xffffff, 0xffff00u);  // 201st
  EXPECT_EQ(pixelAt(frame, 504, 504) & 0xffffff, 0xffff00u);
}

// Nothing reaches the device here: an empty begin/end, a null picture that leaves the batch
// inactive, primitives with zero alpha, zero zoom or negative alpha, and a pending quad dropped by
// endFrame. An unallocated batch cannot become active, and allocateVertices(60, 3) on it returns
// false.
TEST_F(BatchTest, InactiveOrEmptyBatchesDrawNothing) {
  KBatchGL batch;
  ASSERT_TRUE(batch.allocate(10));
  uint32_t drawsBefore = KRenderDevice::getDrawCallCount();
  batch.begin(&picture);
  batch.end();  // nothing added
  batch.begin(nullptr);
  EXPECT_FALSE(batch.isActive());
  batch.addRegion(0, 0, 8, 8, 0, 0, false, false);
  batch.addRect(0, 0, 10, 10, 1, 1, 1, 1);
  EXPECT_EQ(batch.pendingCount(), 0);
  batch.begin(&picture);
  batch.addRegionScaled(0, 0, 8, 8, 0, 0, 1, 0, 0, 0);   // alpha 0
  batch.addRegionScaled(0, 0, 8, 8, 0, 0, 0, 1, 0, 0);   // zoom 0
  batch.addTriangle(0, 0, 10, 0, 0, 10, 1, 1, 1, 0);     // alpha 0
  batch.addRect(0, 0, 10, 10, 1, 1, 1, -1);
  EXPECT_EQ(batch.pendingCount(), 0);
  batch.addRegion(0, 0, 8, 8, 0, 0, false, false);
  KRenderDevice::endFrame();  // the frame's end drops what is pending
  EXPECT_EQ(batch.pendingCount(), 0);
  EXPECT_FALSE(batch.isActive());
  KRenderDevice::beginFrame();
  batch.end();
  EXPECT_EQ(KRenderDevice::getDrawCallCount(), drawsBefore);

  KBatchGL unallocated;
  unallocated.begin(&picture);
  EXPECT_FALSE(unallocated.isActive());
  EXPECT_FALSE(unallocated.allocateVertices(60, 3));
  EXPECT_FALSE(unallocated.takeLost());
}

// With the picture's alpha at 0.5, addRegionFx must match the picture's own drawRegionBlendedFx
// over the square around it, so the batch uses the picture's colour too. Up to 20 edge pixels may
// differ.
TEST_F(BatchTest, ShapesAndRegionsMatchThePicturesOwnDraws) {
  KBatchGL batch;
  ASSERT_TRUE(batch.allocate(8));
  picture.setColor(1, 1, 1, 0.5f);
  batch.begin(&picture);
  batch.addRegionFx(0, 0, 64, 64, 100, 100, 30, 1.5f, 1, true, false, 4, -2);
  batch.addRect(300, 300, 340, 330, 0, 1, 0, 1);  // drawn without the texture
  batch.addTriangle(400, 300, 440, 300, 400, 340, 1, 0, 1, 1);
  batch.end();
  KImage batched = captureFrame();
  newFrame();
  picture.drawRegionBlendedFx(0, 0, 64, 64, 100, 100, 30, 1.5f, 1, true, false, 4, -2);
  KImage direct = captureFrame();
  int differing = 0;
  for (int y = 40; y < 230; y++)
    for (int x = 40; x < 230; x++) differing += !near(pixelAt(batched, x, y), pixelAt(direct, x, y));
  EXPECT_LE(differing, 20) << "edge pixels may round apart";  // two triangles either way
  EXPECT_EQ(pixelAt(batched, 320, 315) & 0xffffff, 0x00ff00u);
  // The rect includes x = 339 and y = 329 but not x = 340: its right edge is exclusive.
  EXPECT_EQ(pixelAt(batched, 339, 329) & 0xffffff, 0x00ff00u);
  EXPECT_EQ(pixelAt(batched, 340, 315) & 0xffffff, 0u);
  EXPECT_EQ(pixelAt(batched, 405, 305) & 0xffffff, 0xff00ffu);
}

// The game area sits at (100, 50) at half scale. Logical primitives are mapped into it while
// addScreenQuad positions go straight to the framebuffer. The area is reset before capture so the
// whole frame is read.
TEST_F(BatchTest, ScreenKindAppliesTheGameAreaScale) {
  KBatchGL batch;
  ASSERT_TRUE(batch.allocateVertices(60, K_BATCH_SCREEN));
  KRenderDevice::setGameArea(kWidth, kHeight, 100, 50, 512, 384, 0.5f);
  KRenderDevice::beginFrame();
  batch.begin(&picture);
  batch.addRect(0, 0, 200, 100, 1, 0, 0, 1);  // logical: lands at 100..200 x 50..100
  // Already framebuffer pixels; blue modulated by the picture's white quadrant.
  KScreenVertex quad[4] = {{300, 300, 0xff0000ff, 0.75f, 0.75f},
                           {340, 300, 0xff0000ff, 0.75f, 0.75f},
                           {340, 340, 0xff0000ff, 0.75f, 0.75f},
                           {300, 340, 0xff0000ff, 0.75f, 0.75f}};
  batch.addScreenQuad(quad);
  batch.end();
  KRenderDevice::setGameArea(kWidth, kHeight, 0, 0, kWidth, kHeight, 1);
  KImage frame = captureFrame();
  EXPECT_EQ(pixelAt(frame, 101, 51) & 0xffffff, 0xff0000u);
  EXPECT_EQ(pixelAt(frame, 199, 99) & 0xffffff, 0xff0000u);
  EXPECT_EQ(pixelAt(frame, 201, 99) & 0xffffff, 0u);
  EXPECT_EQ(pixelAt(frame, 320, 320) & 0xffffff, 0x0000ffu);
  EXPECT_EQ(pixelAt(frame, 341, 320) & 0xffffff, 0u);

  // A batch from allocate is not of the screen kind, so it drops addScreenTriangle.
  KBatchGL world;
  ASSERT_TRUE(world.allocate(1));
  world.begin(&picture);
  KScreenVertex ignored[3] = {};
  world.addScreenTriangle(ignored);  // pre-transformed primitives need the screen kind
  EXPECT_EQ(world.pendingCount(), 0);
}

// Static vertices are written only between lockStatic and unlockStatic. Index 6 is past the six
// allocated, and drawStatic does nothing while locked.
TEST_F(BatchTest, StaticGeometryIsWrittenBetweenLockAndUnlock) {
  KBatchGL batch;
  ASSERT_TRUE(batch.allocateVertices(6, K_BATCH_STATIC));
  ASSERT_TRUE(batch.lockStatic());
  // A 64x64 square at (200, 200) in world space (y negated like the dynamic world kind).
  const float corners[6][4] = {{200, -200, 0, 0}, {264, -200, 1, 0}, {264, -264, 1, 1},
                               {200, -200, 0, 0}, {264, -264, 1, 1}, {200, -264, 0, 1}};
  for (int i = 0; i < 6; i++)
    batch.setStaticVertex(i, corners[i][0], corners[i][1], 0, 0, 0, 1, corners[i][2],
                          corners[i][3]);
  batch.setStaticVertex(6, 0, 0, 0, 0, 0, 0, 0, 0);  // out of range: ignored
  batch.drawStatic(0, 6, &picture);                  // locked: nothing
  EXPECT_EQ(pixelAt(captureFrame(), 216, 216) & 0xffffff, 0u);
  batch.unlockStatic();
  batch.drawStatic(0, 600, &picture);  // count clamped to the capacity
  KImage frame = captureFrame();
  EXPECT_EQ(pixelAt(frame, 216, 216) & 0xffffff, 0xff0000u);
  // Red and white at these points come from different quadrants of the picture, so the texture
  // coordinates land where they were set.
  EXPECT_EQ(pixelAt(frame, 248, 248) & 0xffffff, 0xffffffu);
}

}  // namespace
