// Golden images: fixed sheets of every drawing operation, blend and wrap mode, rotation, render
// target, masked draw and the batch, compared with tests/fixtures/render/*.png.
// LUMENFALL_UPDATE_GOLDEN=1 rewrites the PNGs from what is drawn now.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/render/batch_gl.h"
#include "engine/render/graphic_gl.h"
#include "engine/render/render_device.h"
#include "render_test_support.h"

using namespace render_test;

namespace {

constexpr int kCell = 128;

class GoldenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(openDevice());
    std::vector<uint32_t> p = patternPixels(64, 64, true);
    ASSERT_TRUE(pattern.loadFromPixels(p.data(), 64, 64, true, true));
    std::vector<uint32_t> q = patternPixels(100, 50, false);
    ASSERT_TRUE(wide.loadFromPixels(q.data(), 100, 50, true, false));
  }
  void TearDown() override { KRenderDevice::overrideCaps(true, true); }

  KGraphicGL pattern;  // 64x64 with an alpha ramp
  KGraphicGL wide;     // 100x50 opaque in a 128x64 texture
};

float cellX(int column) { return float(column * kCell); }
float cellY(int row) { return float(row * kCell); }

// Light outlines around every cell so that the sheet reads as a grid.
void drawGrid() {
  KGraphicGL lines;
  for (int i = 0; i <= 8; i++) lines.drawLine(i * kCell, 0, i * kCell, 768, 0.4f, 0.4f, 0.4f, 1);
  for (int i = 0; i <= 6; i++) lines.drawLine(0, i * kCell, 1024, i * kCell, 0.4f, 0.4f, 0.4f, 1);
}

// A 32-pixel checkerboard over the whole frame, so that alpha shows.
void drawChecker() {
  KGraphicGL squares;
  for (int y = 0; y < 768; y += 32)
    for (int x = 0; x < 1024; x += 32) {
      float level = ((x + y) / 32) % 2 ? 0.55f : 0.35f;
      squares.fillRect(x, y, x + 32, y + 32, level, level, level, 1);
    }
}

std::unique_ptr<KGraphicGL> loadDds(bool dxt5) {
  auto picture = std::make_unique<KGraphicGL>();
  std::vector<uint8_t> dds = makeDds(64, 64, dxt5);
  EXPECT_TRUE(picture->loadFromMemory("blocks.dds", dds.data(), uint32_t(dds.size()), 0));
  return picture;
}

TEST_F(GoldenTest, DrawSheet) {
  newFrame(0.15f, 0.15f, 0.2f);
  KGraphicGL &p = pattern;
  auto x = [](int c) { return int16_t(cellX(c) + 32); };
  auto y = [](int r) { return int16_t(cellY(r) + 32); };
  // Row 0: plain draws, flips, rotations, blending.
  p.drawRegion(0, 0, 64, 64, x(0), y(0), false, false);
  p.drawRegion(0, 0, 64, 64, x(1), y(0), true, false);
  p.drawRegion(0, 0, 64, 64, x(2), y(0), false, true);
  p.drawRegion(0, 0, 64, 64, x(3), y(0), true, true);
  p.drawRegionFx(0, 0, 64, 64, x(4), y(0), 30, 1, false, false, 0, 0);
  p.drawRegionFx(0, 0, 64, 64, x(5), y(0), 90, 1.5f, false, false, 10, 0);
  p.drawRegionBlended(0, 0, 64, 64, x(6), y(0), false, false);
  p.drawRegionBlendedFx(0, 0, 64, 64, x(7), y(0), -45, 0.75f, 0.5f, false, false, 0, 0);
  // Row 1: quads, stretching, float positions, colour modulation, a sub-region.
  p.drawRegionToQuad(0, 0, 64, 0, 64, 64, 0, 64, cellX(0) + 44, cellY(1) + 20, cellX(0) + 84,
                     cellY(1) + 20, cellX(0) + 120, cellY(1) + 108, cellX(0) + 8, cellY(1) + 108);
  p.drawRegionStretchedFx(0, 0, 64, 64, cellX(1) + 9, cellY(1) + 34, cellX(1) + 119,
                          cellY(1) + 94, 0.8f, 15, true, false, 0, 0);
  p.drawRegionF(0, 0, 64, 64, cellX(2) + 32.5f, cellY(1) + 32.25f, false, false);
  p.drawRegionFxF(0, 0, 64, 64, cellX(3) + 32.5f, cellY(1) + 32.5f, 200, 1, false, false, 0, 0);
  p.drawRegionBlendedF(0, 0, 64, 64, cellX(4) + 31.75f, cellY(1) + 32, false, false);
  p.setSmoothing(true);
  p.drawRegionBlendedFxF(0, 0, 64, 64, cellX(5) + 32, cellY(1) + 32, 10, 1.8f, 1, false, false,
                         0, 0);
  p.setSmoothing(false);
  p.setColor(0.5f, 1, 0.25f, 1);
  p.drawRegionBlended(0, 0, 64, 64, x(6), y(1), false, false);
  p.setColor(1, 1, 1, 1);
  wide.drawRegionBlended(10, 5, 90, 45, int16_t(cellX(7) + 24), y(1), false, false);
  // Row 2: blend presets and factor numbers over a white / dark blue backdrop.
  KGraphicGL backdrop;
  for (int c = 0; c < 8; c++) {
    backdrop.fillRect(cellX(c) + 8, cellY(2) + 8, cellX(c) + 64, cellY(2) + 120, 1, 1, 1, 1);
    backdrop.fillRect(cellX(c) + 64, cellY(2) + 8, cellX(c) + 120, cellY(2) + 120, 0, 0, 0.4f, 1);
  }
  for (int mode = 0; mode <= 5; mode++) {
    p.setBlendMode(mode);
    p.drawRegionBlended(0, 0, 64, 64, x(mode), y(2), false, false);
  }
  p.setBlendFactors(K_BLEND_DEST_COLOR, K_BLEND_ZERO);
  p.drawRegionBlended(0, 0, 64, 64, x(6), y(2), false, false);
  p.setBlendFactors(K_BLEND_SRC_ALPHA_SAT, K_BLEND_ONE);
  p.drawRegionBlended(0, 0, 64, 64, x(7), y(2), false, false);
  p.setBlendMode(1);
  // Row 3: wrap modes, filters, block-compressed pictures.
  const int wraps[3] = {K_WRAP_CLAMP, K_WRAP_REPEAT, K_WRAP_MIRROR};
  for (int c = 0; c < 3; c++) {
    p.setWrapMode(wraps[c]);
    p.drawRegion(-32, -32, 96, 96, int16_t(cellX(c)), int16_t(cellY(3)), false, false);
  }
  p.setWrapMode(K_WRAP_CLAMP);
  wide.setWrapMode(K_WRAP_REPEAT);  // the texture's unused strip repeats too
  wide.drawRegion(-14, -39, 114, 89, int16_t(cellX(3)), int16_t(cellY(3)), false, false);
  p.setSmoothing(true);
  p.drawRegionFx(24, 24, 40, 40, int16_t(cellX(4) + 56), int16_t(cellY(3) + 56), 0, 6, false,
                 false, 0, 0);
  p.setSmoothing(false);
  p.drawRegionFx(24, 24, 40, 40, int16_t(cellX(5) + 56), int16_t(cellY(3) + 56), 0, 6, false,
                 false, 0, 0);
  loadDds(false)->drawRegionBlended(0, 0, 64, 64, x(6), y(3), false, false);
  loadDds(true)->drawRegionBlended(0, 0, 64, 64, x(7), y(3), false, false);
  // Row 4: untextured shapes, a clock of rotations, the CPU-decoded DXT5.
  KGraphicGL shapes;
  for (int i = 0; i < 8; i++)
    for (int j = 0; j < 8; j++)
      shapes.drawPoint(cellX(0) + 20 + i * 12, cellY(4) + 20 + j * 12, i / 7.0f, j / 7.0f, 1, 1);
  for (int i = 0; i < 8; i++) {
    float a = float(i) * 0.785398f;
    shapes.drawLine(cellX(1) + 64, cellY(4) + 64, cellX(1) + 64 + 56 * std::cos(a),
                    cellY(4) + 64 - 56 * std::sin(a), 1, i / 7.0f, 0, 1);
  }
  shapes.fillRect(cellX(2) + 10, cellY(4) + 10, cellX(2) + 80, cellY(4) + 80, 1, 0, 0, 0.5f);
  shapes.fillRect(cellX(2) + 48, cellY(4) + 48, cellX(2) + 118, cellY(4) + 118, 0, 0, 1, 0.5f);
  shapes.fillQuad(cellX(3) + 64, cellY(4) + 8, cellX(3) + 120, cellY(4) + 64, cellX(3) + 64,
                  cellY(4) + 120, cellX(3) + 8, cellY(4) + 64, 0, 1, 0.5f, 0.75f);
  shapes.setBlendMode(0);
  shapes.fillRect(cellX(4) + 10, cellY(4) + 10, cellX(4) + 80, cellY(4) + 80, 0.6f, 0, 0, 1);
  shapes.fillRect(cellX(4) + 48, cellY(4) + 48, cellX(4) + 118, cellY(4) + 118, 0, 0.6f, 0, 1);
  for (int angle = 0; angle < 360; angle += 30)
    p.drawRegionBlendedFx(0, 0, 32, 8, int16_t(cellX(5) + 64), int16_t(cellY(4) + 60),
                          float(angle), 1, 1, false, false, -16, 0);
  p.setWrapMode(K_WRAP_REPEAT);
  p.drawRegionToQuad(0, 0, 128, 0, 128, 128, 0, 128, cellX(6) + 30, cellY(4) + 10, cellX(6) + 98,
                     cellY(4) + 10, cellX(6) + 124, cellY(4) + 118, cellX(6) + 4, cellY(4) + 118);
  p.setWrapMode(K_WRAP_CLAMP);
  KRenderDevice::overrideCaps(false, true);
  loadDds(true)->drawRegionBlended(0, 0, 64, 64, x(7), y(4), false, false);
  KRenderDevice::overrideCaps(true, true);
  // Row 5: zoom 0 and alpha 0 leave their cell empty; a series of turned, zoomed copies.
  p.drawRegionBlendedFx(0, 0, 64, 64, x(0), y(5), 0, 0, 1, false, false, 0, 0);
  p.drawRegionBlendedFx(0, 0, 64, 64, x(0), y(5), 0, 1, 0, false, false, 0, 0);
  for (int c = 1; c < 8; c++)
    p.drawRegionBlendedFx(0, 0, 64, 64, x(c), y(5), c * 51.4f, 0.25f + c * 0.2f, 1, c % 2 == 0,
                          false, 0, 0);
  drawGrid();
  EXPECT_TRUE(matchesGolden(captureFrame(), "draw_sheet"));
}

// A 64x64 mask: opaque in a disc, fading out towards the corners.
std::unique_ptr<KGraphicGL> makeMask() {
  std::vector<uint32_t> pixels(64 * 64);
  for (int y = 0; y < 64; y++)
    for (int x = 0; x < 64; x++) {
      float d = std::hypot(x - 31.5f, y - 31.5f) / 45.0f;
      uint32_t alpha = uint32_t(255 * std::fmax(0.0f, 1 - d * d));
      pixels[y * 64 + x] = alpha << 24 | 0xffffff;
    }
  auto mask = std::make_unique<KGraphicGL>();
  EXPECT_TRUE(mask->loadFromPixels(pixels.data(), 64, 64, true, true));
  return mask;
}

void invertColours(int32_t, int32_t, uint8_t *blue, uint8_t *green, uint8_t *red) {
  *blue = uint8_t(255 - *blue);
  *green = uint8_t(255 - *green);
  *red = uint8_t(255 - *red);
}

TEST_F(GoldenTest, TargetSheet) {
  newFrame();
  drawChecker();
  KGraphicGL &p = pattern;
  KGraphicGL shapes;
  // A target with alpha: translucent teal, the pattern turned, a white line; shown blended.
  KGraphicGL target;
  ASSERT_TRUE(target.createRenderTarget(200, 150, true, true, false));
  target.beginRenderToTarget();
  shapes.fillRect(0, 0, 200, 150, 0, 0.6f, 0.6f, 0.6f);
  p.drawRegionBlendedFx(0, 0, 64, 64, 68, 43, 20, 1.5f, 1, false, false, 0, 0);
  shapes.drawLine(0, 149, 199, 0, 1, 1, 1, 1);
  target.endRenderToTarget();
  target.drawRegionBlended(0, 0, 200, 150, 28, 50, false, false);
  // Nested targets: an opaque inner one drawn into the outer one after it resumes.
  KGraphicGL outer, inner;
  ASSERT_TRUE(outer.createRenderTarget(128, 128, true, true, false));
  ASSERT_TRUE(inner.createRenderTarget(64, 64, true, false, false));
  outer.beginRenderToTarget();
  shapes.fillRect(0, 0, 128, 128, 1, 0, 0, 0.5f);
  inner.beginRenderToTarget();
  p.drawRegionBlended(0, 0, 64, 64, 0, 0, false, false);
  inner.endRenderToTarget();
  inner.drawRegionBlendedFx(0, 0, 64, 64, 32, 32, 45, 1, 1, false, false, 0, 0);
  outer.endRenderToTarget();
  outer.drawRegionBlended(0, 0, 128, 128, 320, 60, false, false);
  // Clearing: kept contents on the second begin, cleared after requestClear.
  KGraphicGL kept;
  ASSERT_TRUE(kept.createRenderTarget(64, 64, true, true, false));
  kept.beginRenderToTarget();
  shapes.fillRect(0, 0, 64, 64, 0, 1, 0, 1);
  kept.endRenderToTarget();
  kept.beginRenderToTarget();
  shapes.fillRect(8, 8, 24, 24, 0, 0, 1, 1);
  kept.endRenderToTarget();
  kept.drawRegionBlended(0, 0, 64, 64, 540, 40, false, false);
  kept.requestClear();
  kept.beginRenderToTarget();
  shapes.fillRect(40, 40, 56, 56, 1, 1, 0, 1);
  kept.endRenderToTarget();
  kept.drawRegionBlended(0, 0, 64, 64, 620, 40, false, false);
  // Masked draws, plain and flipped, stretched to 128x128.
  auto mask = makeMask();
  p.drawRegionMasked(0, 0, 64, 64, mask.get(), 0, 0, 64, 64, 780, 20, 908, 148, false, false);
  p.drawRegionMasked(0, 0, 64, 64, mask.get(), 0, 0, 32, 64, 780, 160, 908, 288, true, false);
  // A turned, zoomed view for one picture at the centre, then the default view again.
  KRenderDevice::setWorldView(-20, 10, 10, 0.8f, false);
  p.drawRegionBlended(0, 0, 64, 64, 480, 352, false, false);
  shapes.fillRect(400, 300, 624, 310, 1, 1, 1, 1);
  KRenderDevice::setWorldView(0, 0, 0, 1, false);
  // A clip rectangle cutting a stretched picture.
  KRenderDevice::setClipRect(true, 40, 560, 200, 700);
  p.drawRegionStretchedFx(0, 0, 64, 64, 0, 512, 256, 768, 1, 0, false, false, 0, 0);
  KRenderDevice::setClipRect(false, 0, 0, 0, 0);
  // The frame so far grabbed with inverted colours, shown at a quarter size about (896, 672).
  KGraphicGL grabbed;
  ASSERT_TRUE(grabbed.grabBackBuffer(invertColours));
  grabbed.drawRegionFx(0, 0, 1024, 768, 384, 288, 0, 0.25f, false, false, 0, 0);
  EXPECT_TRUE(matchesGolden(captureFrame(), "target_sheet"));
}

// A 128x128 atlas of 64 glyph-like 16x16 shapes, white with alpha.
std::unique_ptr<KGraphicGL> makeAtlas() {
  std::vector<uint32_t> pixels(128 * 128, 0);
  for (int k = 0; k < 64; k++)
    for (int y = 2; y < 14; y++)
      for (int x = 2; x < 14; x++)
        if ((x * (k % 7 + 1) + y * (k / 7 + 2)) % 7 < 3 || x == 2 || y == 13)
          pixels[(k / 8 * 16 + y) * 128 + k % 8 * 16 + x] = 0xffffffff;
  auto atlas = std::make_unique<KGraphicGL>();
  EXPECT_TRUE(atlas->loadFromPixels(pixels.data(), 128, 128, true, true));
  return atlas;
}

TEST_F(GoldenTest, BatchSheet) {
  newFrame(0.1f, 0.1f, 0.15f);
  auto atlas = makeAtlas();
  KBatchGL text;
  ASSERT_TRUE(text.allocate(200));
  uint32_t drawsBefore = KRenderDevice::getDrawCallCount();
  text.begin(atlas.get());
  // 201 glyphs in lines of 25, each line its own colour, zoom and alpha.
  for (int i = 0; i < 201; i++) {
    int line = i / 25, k = i % 64;
    atlas->setColor(0.4f + 0.6f * (line % 3 == 0), 0.4f + 0.6f * (line % 3 == 1),
                    0.4f + 0.6f * (line % 3 == 2), 1);
    float zoom = 0.75f + 0.25f * (line % 4);
    text.addRegionScaled(float(k % 8 * 16), float(k / 8 * 16), float(k % 8 * 16 + 16),
                         float(k / 8 * 16 + 16), 20.0f + float(i % 25) * 24, 20.0f + line * 36,
                         zoom, 1 - 0.08f * line, 0, 0);
  }
  text.end();
  EXPECT_EQ(KRenderDevice::getDrawCallCount(), drawsBefore + 2);  // flushed once when full
  atlas->setColor(1, 1, 1, 1);
  // Turned, flipped and mapped regions, coloured shapes, in one more batch.
  KBatchGL shapes;
  ASSERT_TRUE(shapes.allocate(64));
  shapes.begin(&pattern);
  for (int i = 0; i < 12; i++)
    shapes.addRegionFx(0, 0, 64, 64, 700 + 110 * std::cos(i * 0.5236f),
                       150 + 110 * std::sin(i * 0.5236f), i * 30.0f, 0.6f, 0.4f + 0.05f * i,
                       i % 2 == 1, i % 3 == 1, 0, 0);
  shapes.addRegion(0, 0, 64, 64, 20, 340, false, false);
  shapes.addRegion(0, 0, 64, 64, 100, 340, true, false);
  shapes.addRegion(0, 0, 64, 64, 180, 340, false, true);
  shapes.addRegionToQuad(0, 0, 64, 0, 64, 64, 0, 64, 280, 340, 380, 360, 360, 420, 260, 400);
  shapes.addRect(420, 340, 520, 400, 1, 0.5f, 0, 0.7f);
  shapes.addTriangle(540, 400, 600, 340, 640, 400, 0.2f, 0.8f, 1, 1);
  shapes.end();
  // Screen-space vertices with a colour per corner.
  KBatchGL screen;
  ASSERT_TRUE(screen.allocateVertices(12, K_BATCH_SCREEN));
  auto atlasWhite = [](float x, float y, uint32_t colour) {
    return KScreenVertex{x, y, colour, 2.5f / 128, 13.5f / 128};  // a white texel of glyph 0
  };
  KScreenVertex quad[4] = {atlasWhite(40, 460, 0xffff0000), atlasWhite(300, 460, 0xff00ff00),
                           atlasWhite(300, 560, 0xff0000ff), atlasWhite(40, 560, 0xffffffff)};
  KScreenVertex triangle[3] = {atlasWhite(340, 560, 0x80ffff00), atlasWhite(420, 460, 0xffff00ff),
                               atlasWhite(500, 560, 0xff00ffff)};
  screen.begin(atlas.get());
  screen.addScreenQuad(quad);
  screen.addScreenTriangle(triangle);
  screen.end();
  // Static geometry: a fan of four triangles.
  KBatchGL fixed;
  ASSERT_TRUE(fixed.allocateVertices(12, K_BATCH_STATIC));
  ASSERT_TRUE(fixed.lockStatic());
  for (int t = 0; t < 4; t++) {
    float a0 = t * 1.5708f, a1 = a0 + 1.2f;
    const float cx = 800, cy = -560;
    fixed.setStaticVertex(t * 3, cx, cy, 0, 0, 0, 1, 0.5f, 0.5f);
    fixed.setStaticVertex(t * 3 + 1, cx + 120 * std::cos(a0), cy + 120 * std::sin(a0), 0, 0, 0, 1,
                          0.5f + 0.5f * std::cos(a0), 0.5f + 0.5f * std::sin(a0));
    fixed.setStaticVertex(t * 3 + 2, cx + 120 * std::cos(a1), cy + 120 * std::sin(a1), 0, 0, 0, 1,
                          0.5f + 0.5f * std::cos(a1), 0.5f + 0.5f * std::sin(a1));
  }
  fixed.unlockStatic();
  fixed.drawStatic(0, 12, &pattern);
  EXPECT_TRUE(matchesGolden(captureFrame(), "batch_sheet"));
}

}  // namespace
