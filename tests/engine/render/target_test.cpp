// Render targets: sizes, contents, the four-level stack, clearing, frame end and shutdown.
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/graphic_gl.h"
#include "engine/render/render_device.h"
#include "engine/system/system.h"
#include "render_test_support.h"

using namespace render_test;

namespace {

class TargetTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(openDevice()); }
};

// Fills the whole target (or the back buffer) with one opaque colour.
void paint(float red, float green, float blue) {
  KGraphicGL brush;
  brush.fillRect(0, 0, 1024, 1024, red, green, blue, 1);
}

// Draws a target's picture opaque at (x, y) on the back buffer.
void show(KGraphicGL &target, int x, int y) {
  target.drawRegion(0, 0, target.getWidth(), target.getHeight(), int16_t(x), int16_t(y), false,
                    false);
}

TEST_F(TargetTest, SizesAndOrientation) {
  KGraphicGL small;
  ASSERT_TRUE(small.createRenderTarget(10, 10, true, true, false));
  EXPECT_EQ(small.getWidth(), 10);
  EXPECT_EQ(small.getTextureWidth(), 64);
  EXPECT_EQ(small.getTextureHeight(), 64);

  KGraphicGL target;
  ASSERT_TRUE(target.createRenderTarget(100, 60, true, false, true));
  EXPECT_EQ(target.getTextureWidth(), 128);
  EXPECT_EQ(target.getTextureHeight(), 64);
  target.beginRenderToTarget();
  KGraphicGL shapes;
  shapes.fillRect(0, 0, 50, 30, 1, 0, 0, 1);    // top-left red
  shapes.fillRect(50, 30, 100, 60, 0, 0, 1, 1);  // bottom-right blue
  target.endRenderToTarget();
  show(target, 200, 100);
  KImage frame = captureFrame();
  EXPECT_EQ(pixelAt(frame, 201, 101) & 0xffffff, 0xff0000u);
  EXPECT_EQ(pixelAt(frame, 298, 158) & 0xffffff, 0x0000ffu);
  EXPECT_EQ(pixelAt(frame, 298, 101) & 0xffffff, 0u);  // target starts black
  EXPECT_EQ(pixelAt(frame, 300, 101) & 0xffffff, 0u);  // only 100 wide is drawn
  // Nothing drawn inside the target reached the back buffer.
  EXPECT_EQ(pixelAt(frame, 10, 10) & 0xffffff, 0u);
}

TEST_F(TargetTest, LowQualityTargetsHaveNoFormat) {
  KGraphicGL target;
  EXPECT_FALSE(target.createRenderTarget(64, 64, false, true, false));
  EXPECT_TRUE(logHasLine(
      "D3D8: cannot determine format for render target, with alpha channel, low quality"));
  EXPECT_FALSE(target.isRenderTarget());
  target.beginRenderToTarget();  // no effect on a picture that is no target
  EXPECT_EQ(KGraphicGL::openTargetCount(), 0);
}

TEST_F(TargetTest, FiveNestedTargetsDropTheOutermost) {
  KGraphicGL targets[5];
  for (KGraphicGL &t : targets) ASSERT_TRUE(t.createRenderTarget(16, 16, true, true, false));
  for (KGraphicGL &t : targets) t.beginRenderToTarget();
  EXPECT_EQ(KGraphicGL::openTargetCount(), 4);
  targets[4].endRenderToTarget();
  // Drawing resumes in the fourth target, without clearing what it had.
  paint(0, 1, 0);
  targets[3].endRenderToTarget();
  targets[2].endRenderToTarget();
  targets[1].endRenderToTarget();
  EXPECT_EQ(KGraphicGL::openTargetCount(), 0);
  targets[0].endRenderToTarget();  // dropped from the stack: ignored
  paint(0, 0, 0);
  show(targets[3], 0, 0);
  show(targets[2], 20, 0);
  KImage frame = captureFrame();
  EXPECT_EQ(pixelAt(frame, 8, 8) & 0xffffff, 0x00ff00u);
  EXPECT_EQ(pixelAt(frame, 28, 8) & 0xffffff, 0u);
}

TEST_F(TargetTest, ClearOnlyOnFirstBeginOrWhenRequested) {
  KGraphicGL target;
  ASSERT_TRUE(target.createRenderTarget(32, 32, true, true, false));
  target.beginRenderToTarget();
  paint(1, 0, 0);
  target.endRenderToTarget();
  target.beginRenderToTarget();  // keeps the red
  target.endRenderToTarget();
  show(target, 0, 0);
  target.requestClear();
  target.beginRenderToTarget();  // cleared to transparent black
  target.endRenderToTarget();
  show(target, 40, 0);
  KImage frame = captureFrame();
  EXPECT_EQ(pixelAt(frame, 16, 16) & 0xffffff, 0xff0000u);
  EXPECT_EQ(pixelAt(frame, 56, 16), 0xff000000u);
}

TEST_F(TargetTest, TargetWithoutAlphaDrawsOpaque) {
  KGraphicGL opaque, clear;
  ASSERT_TRUE(opaque.createRenderTarget(32, 32, true, false, false));
  ASSERT_TRUE(clear.createRenderTarget(32, 32, true, true, false));
  for (KGraphicGL *t : {&opaque, &clear}) {
    t->beginRenderToTarget();
    KGraphicGL shapes;
    shapes.fillRect(0, 0, 32, 32, 1, 1, 1, 0.5f);
    t->endRenderToTarget();
  }
  paint(0, 0, 1);
  opaque.drawRegionBlended(0, 0, 32, 32, 0, 0, false, false);
  clear.drawRegionBlended(0, 0, 32, 32, 40, 0, false, false);
  KImage frame = captureFrame();
  // Opaque: half white over black inside the target, then drawn as is.
  EXPECT_TRUE(near(pixelAt(frame, 16, 16), argb(255, 127, 127, 127), 2))
      << hex(pixelAt(frame, 16, 16));
  // With alpha: the target holds colour and alpha, so the blue shows through.
  EXPECT_GT(pixelAt(frame, 56, 16) & 0xff, 0x80u) << hex(pixelAt(frame, 56, 16));
}

TEST_F(TargetTest, FrameEndClosesTargetsLeftOpen) {
  KGraphicGL outer, inner;
  ASSERT_TRUE(outer.createRenderTarget(32, 32, true, true, false));
  ASSERT_TRUE(inner.createRenderTarget(32, 32, true, true, false));
  outer.beginRenderToTarget();
  inner.beginRenderToTarget();
  KRenderDevice::endFrame();
  EXPECT_EQ(logCount("D3D8: missing endRenderToTarget"), 2);
  EXPECT_EQ(KGraphicGL::openTargetCount(), 0);
  KRenderDevice::beginFrame();
  paint(1, 1, 0);  // the rest of the frame goes to the back buffer
  EXPECT_EQ(pixelAt(captureFrame(), 500, 500) & 0xffffff, 0xffff00u);
}

TEST_F(TargetTest, ReleasingAnOpenTargetReturnsDrawingToTheBackBuffer) {
  auto target = std::make_unique<KGraphicGL>();
  ASSERT_TRUE(target->createRenderTarget(32, 32, true, true, true));
  target->beginRenderToTarget();
  target.reset();
  EXPECT_EQ(KGraphicGL::openTargetCount(), 0);
  paint(0, 1, 1);
  EXPECT_EQ(pixelAt(captureFrame(), 700, 700) & 0xffffff, 0x00ffffu);
  EXPECT_FALSE(KGraphicGL().takeTargetLost());
}

TEST_F(TargetTest, ShutdownEmptiesPicturesAndInitStartsAgain) {
  KGraphicGL picture, target;
  const uint32_t white = 0xffffffff;
  ASSERT_TRUE(picture.loadFromPixels(&white, 1, 1, true, false));
  ASSERT_TRUE(target.createRenderTarget(16, 16, true, true, false));
  target.beginRenderToTarget();
  KRenderDevice::shutdown();
  EXPECT_FALSE(KRenderDevice::isReady());
  EXPECT_EQ(picture.texture(), 0u);
  EXPECT_EQ(target.texture(), 0u);
  EXPECT_EQ(KGraphicGL::openTargetCount(), 0);
  picture.drawRegion(0, 0, 1, 1, 0, 0, false, false);  // harmless without a device

  ASSERT_TRUE(KRenderDevice::init(true));
  ASSERT_TRUE(KRenderDevice::useOffscreenBackBuffer(kWidth, kHeight));
  newFrame();
  ASSERT_TRUE(picture.loadFromPixels(&white, 1, 1, true, false));
  picture.drawRegionStretchedFx(0, 0, 1, 1, 0, 0, 10, 10, 1, 0, false, false, 0, 0);
  EXPECT_EQ(pixelAt(captureFrame(), 5, 5), 0xffffffffu);
}

}  // namespace
