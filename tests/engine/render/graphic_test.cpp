// KGraphic on the device: loading in every mode, texture sizes, settings and pixel results.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "engine/render/graphic_gl.h"
#include "engine/render/pixel_ops.h"
#include "engine/render/render_device.h"
#include "engine/system/system.h"
#include "render_test_support.h"

using namespace render_test;

namespace {

// Each test opens the device before it runs; TearDown puts both capability overrides back to true,
// so a test that turns S3TC or a texture-size capability off cannot affect the tests after it.
class GraphicTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(openDevice()); }
  void TearDown() override { KRenderDevice::overrideCaps(true, true); }

  // EXPECT_TRUE rather than ASSERT_TRUE because gtest's ASSERT macros only work in functions
  // returning void; a failed load still returns the picture, and later checks on it fail visibly.
  static std::unique_ptr<KGraphicGL> pattern(int w, int h, bool alpha) {
    auto picture = std::make_unique<KGraphicGL>();
    std::vector<uint32_t> pixels = patternPixels(w, h, alpha);
    EXPECT_TRUE(picture->loadFromPixels(pixels.data(), w, h, true, alpha));
    return picture;
  }

  // Builds a PNG in memory from the same pattern that pattern() uploads, so a decoded file can be
  // checked with expectPattern. The encoder's output buffer is copied into the vector and then
  // released with delete[].
  static std::vector<uint8_t> encodePng(int w, int h) {
    KImage image;
    image.width = w;
    image.height = h;
    image.hasAlpha = true;
    image.pixels = new uint32_t[size_t(w) * h];
    std::vector<uint32_t> pixels = patternPixels(w, h, true);
    std::copy(pixels.begin(), pixels.end(), image.pixels);
    swapRedBlue(image.pixels, int64_t(w) * h);  // encoders take red in the low byte
    uint8_t *file = nullptr;
    uint32_t size = 0;
    EXPECT_TRUE(KImageHandler::encodeImage(K_IMAGE_PNG, &image, &file, &size));
    std::vector<uint8_t> bytes(file, file + size);
    delete[] file;
    return bytes;
  }

  // The four quadrant colours of a w x h pattern drawn opaque at (x, y).
  static void expectPattern(const KImage &frame, int x, int y, int w, int h) {
    // Worked example for a 100x50 picture at (40, 30): red is sampled at (65, 48), green at (115,
    // 48), blue at (65, 67) and white at (115, 67). The last two checks pin single texels near the
    // top-left corner, so a flip or a one-pixel offset of the whole picture fails here.
    EXPECT_EQ(pixelAt(frame, x + w / 4, y + h * 3 / 8) & 0xffffff, 0xff0000u);
    EXPECT_EQ(pixelAt(frame, x + w * 3 / 4, y + h * 3 / 8) & 0xffffff, 0x00ff00u);
    EXPECT_EQ(pixelAt(frame, x + w / 4, y + h * 3 / 4) & 0xffffff, 0x0000ffu);
    EXPECT_EQ(pixelAt(frame, x + w * 3 / 4, y + h * 3 / 4) & 0xffffff, 0xffffffu);
    EXPECT_EQ(pixelAt(frame, x + 1, y + 1) & 0xffffff, 0u);
    EXPECT_EQ(pixelAt(frame, x + 2, y) & 0xffffff, 0xffff00u);
  }

  // Only the RGB bytes are compared; the alpha byte of the captured frame is ignored.
  static bool frameIsBlack(const KImage &frame) {
    for (int i = 0; i < frame.width * frame.height; i++)
      if ((frame.pixels[i] & 0xffffff) != 0) return false;
    return true;
  }
};

// A 100x50 picture is placed in the next power-of-two texture, 128x64, but draws only its own
// 100x50 texels.
TEST_F(GraphicTest, PixelsGetPowerOfTwoTexturesAndDrawInPlace) {
  auto picture = pattern(100, 50, false);
  EXPECT_EQ(picture->getWidth(), 100);
  EXPECT_EQ(picture->getHeight(), 50);
  EXPECT_EQ(picture->getTextureWidth(), 128);
  EXPECT_EQ(picture->getTextureHeight(), 64);
  EXPECT_EQ(picture->getTexCoordWidth(), 128);
  picture->drawRegion(0, 0, 100, 50, 40, 30, false, false);
  KImage frame = captureFrame();
  expectPattern(frame, 40, 30, 100, 50);
  // Exactly the region: nothing to the left of or below it.
  EXPECT_EQ(pixelAt(frame, 39, 40) & 0xffffff, 0u);
  // (139, 79) is the last pixel of the region and lies in the white quadrant; one step right or
  // down must already be background.
  EXPECT_EQ(pixelAt(frame, 139, 79) & 0xffffff, 0xffffffu);
  EXPECT_EQ(pixelAt(frame, 140, 79) & 0xffffff, 0u);
  EXPECT_EQ(pixelAt(frame, 139, 80) & 0xffffff, 0u);

  // With the second capability off, the same picture gets a square 128x128 texture instead of
  // 128x64.
  KRenderDevice::overrideCaps(true, false);
  auto square = pattern(100, 50, false);
  EXPECT_EQ(square->getTextureWidth(), 128);
  EXPECT_EQ(square->getTextureHeight(), 128);
}

// Pictures loaded again into the same texture (video frames) keep its border clear: a
// smaller picture after a larger one leaves no stale texels beside it, whichever way round.
TEST_F(GraphicTest, ReloadedPixelsKeepTheBorderClear) {
  // Reads all of mip level 0 back as 128x64; every size in the list rounds up to that texture
  // size, so the same buffer layout fits each reload.
  KGraphicGL picture;
  auto texel = [&](int x, int y) {
    std::vector<uint32_t> texels(128 * 64);
    glBindTexture(GL_TEXTURE_2D, picture.texture());
    glGetTexImage(GL_TEXTURE_2D, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, texels.data());
    return texels[y * 128 + x];
  };
  const struct {
    int w, h;
  } sizes[] = {{100, 50}, {100, 50}, {90, 40}, {90, 40}, {100, 50}};
  for (const auto &size : sizes) {
    std::vector<uint32_t> red(size_t(size.w) * size.h, 0xffff0000u);
    ASSERT_TRUE(picture.loadFromPixels(red.data(), size.w, size.h, true, true));
    EXPECT_EQ(texel(size.w - 1, size.h - 1), 0xffff0000u) << size.w;
    // The texels just right of and just below the picture, and the far corner, must be zero, not
    // red left over from an earlier, larger load.
    EXPECT_EQ(texel(size.w, size.h - 1), 0u) << size.w;
    EXPECT_EQ(texel(size.w - 1, size.h), 0u) << size.w;
    EXPECT_EQ(texel(127, 63), 0u) << size.w;
  }
}

// The fourth loadFromPixels argument is false here; the picture must still draw its exact colours
// in a 64-wide texture.
TEST_F(GraphicTest, LowQualityPixelsGetA32BitTexture) {
  // 32-bit pixels cannot go into a block-compressed texture as they are.
  std::vector<uint32_t> pixels = patternPixels(40, 24, false);
  KGraphicGL picture;
  ASSERT_TRUE(picture.loadFromPixels(pixels.data(), 40, 24, false, false));
  EXPECT_EQ(picture.getTextureWidth(), 64);
  picture.drawRegion(0, 0, 40, 24, 10, 10, false, false);
  expectPattern(captureFrame(), 10, 10, 40, 24);
}

// K_LOAD_DECODE_ONLY keeps the decoded pixels in getImage() and makes no texture, so drawing
// leaves the frame black.
TEST_F(GraphicTest, MemoryModesDecodeThenUpload) {
  std::vector<uint8_t> png = encodePng(64, 32);
  KGraphicGL picture;
  ASSERT_TRUE(picture.loadFromMemory("pattern.png", png.data(), uint32_t(png.size()),
                                     K_LOAD_DECODE_ONLY));
  EXPECT_NE(picture.getImage()->pixels, nullptr);
  EXPECT_TRUE(picture.getImage()->hasAlpha);
  EXPECT_EQ(picture.getTextureWidth(), 0);  // no texture yet
  picture.drawRegion(0, 0, 64, 32, 0, 0, false, false);
  EXPECT_TRUE(frameIsBlack(captureFrame()));

  // K_LOAD_UPLOAD_DECODED with no bytes uploads the pixels held from the earlier decode and then
  // frees them; a second call therefore has nothing to upload and returns false.
  ASSERT_TRUE(picture.loadFromMemory("pattern.png", nullptr, 0, K_LOAD_UPLOAD_DECODED));
  EXPECT_EQ(picture.getImage()->pixels, nullptr);  // freed once uploaded
  EXPECT_EQ(picture.getTextureWidth(), 64);
  picture.drawRegion(0, 0, 64, 32, 0, 0, false, false);
  expectPattern(captureFrame(), 0, 0, 64, 32);
  // Nothing left to upload.
  EXPECT_FALSE(picture.loadFromMemory("pattern.png", nullptr, 0, K_LOAD_UPLOAD_DECODED));
}

// Pixels decoded ahead (from bytes read elsewhere) are uploaded under their file's path
// without the file being read again; the path is kept for reloads.
TEST_F(GraphicTest, FileUploadOfDecodedPixelsReadsNoFile) {
  // The path is only used as a name: the file is never created, so the load below can only succeed
  // from the pixels decoded in memory.
  std::vector<uint8_t> png = encodePng(64, 32);
  std::string path = std::string(LUMENFALL_BINARY_DIR) + "/never_written.png";
  KGraphicGL picture;
  ASSERT_TRUE(picture.loadFromMemory(path.c_str(), png.data(), uint32_t(png.size()), K_LOAD_DECODE_ONLY));
  ASSERT_TRUE(picture.loadFromFile(path.c_str(), K_LOAD_UPLOAD_DECODED));
  EXPECT_STREQ(picture.path(), path.c_str());
  picture.drawRegion(0, 0, 64, 32, 0, 0, false, false);
  expectPattern(captureFrame(), 0, 0, 64, 32);
  KGraphicGL undecoded;
  // A picture with no decoded pixels fails the same call, since the file does not exist to fall
  // back on.
  EXPECT_FALSE(undecoded.loadFromFile(path.c_str(), K_LOAD_UPLOAD_DECODED));
}

// The PNG is written into the build directory, loaded through the file path, then removed once
// drawn.
TEST_F(GraphicTest, FileLoadAndFailures) {
  std::vector<uint8_t> png = encodePng(32, 32);
  std::string path = std::string(LUMENFALL_BINARY_DIR) + "/render_test_pattern.png";
  FILE *file = fopen(path.c_str(), "wb");
  ASSERT_NE(file, nullptr);
  fwrite(png.data(), 1, png.size(), file);
  fclose(file);

  KGraphicGL picture;
  ASSERT_TRUE(picture.loadFromFile(path.c_str(), K_LOAD_UPLOAD));
  EXPECT_STREQ(picture.path(), path.c_str());
  picture.drawRegion(0, 0, 32, 32, 8, 8, false, false);
  expectPattern(captureFrame(), 8, 8, 32, 32);
  remove(path.c_str());

  // Three failures: a missing file, bytes that are not an image, and null pixels. Each must return
  // false.
  KGraphicGL missing;
  EXPECT_FALSE(missing.loadFromFile((path + ".absent").c_str(), K_LOAD_UPLOAD));
  const uint8_t junk[] = {1, 2, 3, 4, 5, 6, 7, 8};
  EXPECT_FALSE(missing.loadFromMemory("junk.png", junk, sizeof junk, K_LOAD_UPLOAD));
  EXPECT_FALSE(missing.loadFromPixels(nullptr, 4, 4, true, true));
  // After a fresh frame, neither the picture that never loaded nor the one just released may draw
  // anything.
  newFrame();
  missing.drawRegionBlended(0, 0, 32, 32, 0, 0, false, false);
  picture.release();
  picture.drawRegion(0, 0, 32, 32, 8, 8, false, false);
  EXPECT_TRUE(frameIsBlack(captureFrame()));
}

// The outer loop runs with S3TC on (compressed upload) and off (decoded on the CPU); both paths
// must give the same texture size and colours.
TEST_F(GraphicTest, DxtPicturesCompressedAndDecodedOnTheCpu) {
  for (bool s3tc : {true, false}) {
    KRenderDevice::overrideCaps(s3tc, true);
    for (bool dxt5 : {false, true}) {
      SCOPED_TRACE(std::string(dxt5 ? "DXT5" : "DXT1") + (s3tc ? " compressed" : " decoded"));
      newFrame();
      std::vector<uint8_t> dds = makeDds(20, 12, dxt5);
      KGraphicGL picture;
      ASSERT_TRUE(picture.loadFromMemory("blocks.dds", dds.data(), uint32_t(dds.size()),
                                         K_LOAD_UPLOAD));
      EXPECT_EQ(picture.getTextureWidth(), 20);  // block-compressed: exact size
      EXPECT_EQ(picture.getTextureHeight(), 12);
      picture.drawRegionBlended(0, 0, 20, 12, 0, 0, false, false);
      KImage frame = captureFrame();
      // Blocks across: 5 (left half 0-1, right 2-4); down: 3 (top 0, bottom 1-2).
      EXPECT_TRUE(near(pixelAt(frame, 0, 0), argb(255, 255, 0, 0)));
      // Row 2 of the top block samples the colour two thirds of the way from red towards black,
      // 255 * 2 / 3 = 170, within 3.
      EXPECT_TRUE(near(pixelAt(frame, 0, 2), argb(255, 170, 0, 0), 3));  // two thirds
      EXPECT_TRUE(near(pixelAt(frame, 8, 0), argb(255, 0, 255, 0)));
      EXPECT_TRUE(near(pixelAt(frame, 0, 4), argb(255, 0, 0, 255)));
      uint32_t fadedWhite = dxt5 ? 0x55 : 0xff;  // DXT5: columns 2-3 of a block have alpha 0x55
      EXPECT_TRUE(near(pixelAt(frame, 8, 4) & 0xffffff, 0xffffff));
      EXPECT_TRUE(near(pixelAt(frame, 11, 4) & 0xff, fadedWhite, 2))
          << hex(pixelAt(frame, 11, 4));
    }
  }
}

// setColor clamps each channel to 0..1: (2, -1, 0.5, 1) gives alpha ff, red ff, green 00 and blue
// 7f (0.5 * 255 truncated to 127). The argument to vertexColour scales the alpha, so 0.5 gives 7f.
TEST_F(GraphicTest, SettingsClampAndUnknownValuesAreIgnored) {
  KGraphicGL picture;
  picture.setColor(2, -1, 0.5f, 1);
  EXPECT_EQ(picture.vertexColour(1), 0xffff007fu);
  EXPECT_EQ(picture.vertexColour(0.5f), 0x7fff007fu);
  picture.setBlendMode(2);
  // Mode 7 is unknown and changes nothing, so the factors of mode 2 remain.
  picture.setBlendMode(7);
  EXPECT_EQ(picture.blendFactors().source, K_BLEND_ONE);
  EXPECT_EQ(picture.blendFactors().destination, K_BLEND_INV_SRC_ALPHA);
  // An unknown destination factor is not kept: the valid source factor is applied and the
  // destination reads back as K_BLEND_ONE.
  picture.setBlendFactors(K_BLEND_DEST_COLOR, 77);
  EXPECT_EQ(picture.blendFactors().source, K_BLEND_DEST_COLOR);
  EXPECT_EQ(picture.blendFactors().destination, K_BLEND_ONE);
}

// Zoom 0, alpha 0, negative zoom, a stretched draw with alpha 0, a null mask and a mask with no
// texture: each must leave the frame black.
TEST_F(GraphicTest, DegenerateDrawsDrawNothing) {
  auto picture = pattern(64, 64, true);
  picture->drawRegionFx(0, 0, 64, 64, 10, 10, 30, 0, false, false, 0, 0);
  picture->drawRegionBlendedFx(0, 0, 64, 64, 10, 10, 30, 0, 1, false, false, 0, 0);
  picture->drawRegionBlendedFx(0, 0, 64, 64, 10, 10, 30, 1, 0, false, false, 0, 0);
  picture->drawRegionFxF(0, 0, 64, 64, 10, 10, 0, -1, false, false, 0, 0);
  picture->drawRegionStretchedFx(0, 0, 64, 64, 0, 0, 200, 200, 0, 0, false, false, 0, 0);
  picture->drawRegionMasked(0, 0, 64, 64, nullptr, 0, 0, 64, 64, 0, 0, 64, 64, false, false);
  KGraphicGL emptyMask;
  picture->drawRegionMasked(0, 0, 64, 64, &emptyMask, 0, 0, 64, 64, 0, 0, 64, 64, false, false);
  EXPECT_TRUE(frameIsBlack(captureFrame()));
}

// A horizontal flip at x = 100 maps picture column x to screen column 163 - x; a vertical flip at
// y = 0 maps row y to 31 - y.
TEST_F(GraphicTest, FlipMirrorsWithinTheSameRectangle) {
  auto picture = pattern(64, 32, false);
  picture->drawRegion(0, 0, 64, 32, 0, 0, false, false);
  picture->drawRegion(0, 0, 64, 32, 100, 0, true, false);
  picture->drawRegion(0, 0, 64, 32, 200, 0, false, true);
  KImage frame = captureFrame();
  int mismatches = 0;
  for (int y = 0; y < 32; y++) {
    for (int x = 0; x < 64; x++) {
      uint32_t plain = pixelAt(frame, x, y);
      mismatches += pixelAt(frame, 100 + 63 - x, y) != plain;
      mismatches += pixelAt(frame, 200 + x, 31 - y) != plain;
    }
  }
  EXPECT_EQ(mismatches, 0);
  // 164 is one past the right edge of the horizontally flipped copy.
  EXPECT_EQ(pixelAt(frame, 164, 10) & 0xffffff, 0u);  // nothing outside the rectangle
}

TEST_F(GraphicTest, RotationIsCounterClockwiseAboutThePivot) {
  auto picture = pattern(64, 64, false);
  // A quarter turn counter-clockwise brings the top-right (green) quadrant to the top-left.
  picture->drawRegionFx(0, 0, 64, 64, 100, 100, 90, 1, false, false, 0, 0);
  // Zoom 2 about a pivot 32 pixels right of the centre, (232, 332): the quad 168..232 x
  // 300..364 grows to 104..232 x 268..396.
  picture->drawRegionFx(0, 0, 64, 64, 168, 300, 0, 2, false, false, 32, 0);
  KImage frame = captureFrame();
  // The first quad spans 100..164; after a quarter turn the top-left (116, 116) shows green and
  // (116, 148), below it, the red that was top-left.
  EXPECT_EQ(pixelAt(frame, 116, 116) & 0xffffff, 0x00ff00u);
  EXPECT_EQ(pixelAt(frame, 116, 148) & 0xffffff, 0xff0000u);
  // Corners of the zoomed quad: red just inside 104, white just inside 232 and 396, background
  // just outside each edge.
  EXPECT_EQ(pixelAt(frame, 106, 290) & 0xffffff, 0xff0000u);
  EXPECT_EQ(pixelAt(frame, 230, 394) & 0xffffff, 0xffffffu);
  EXPECT_EQ(pixelAt(frame, 102, 290) & 0xffffff, 0u);
  EXPECT_EQ(pixelAt(frame, 234, 394) & 0xffffff, 0u);
}

// The background is white, so blending shows how much of it the picture's alpha lets through.
TEST_F(GraphicTest, BlendedAndUnblendedAlphaAndColourModulation) {
  auto picture = pattern(64, 64, true);
  newFrame(1, 1, 1);
  picture->drawRegion(0, 0, 64, 64, 0, 0, false, false);       // alpha ignored
  picture->drawRegionBlended(0, 0, 64, 64, 100, 0, false, false);
  picture->setColor(1, 1, 1, 0.5f);
  picture->drawRegionBlended(0, 0, 64, 64, 200, 0, false, false);
  picture->setColor(0.5f, 1, 1, 1);
  picture->drawRegionBlended(0, 0, 64, 64, 300, 0, false, false);
  KImage frame = captureFrame();
  // Column 63 has alpha 64: unblended it is pure green, blended over white mostly white.
  EXPECT_EQ(pixelAt(frame, 63, 20) & 0xffffff, 0x00ff00u);
  // Green at alpha 64 over white: red and blue are 255 * (1 - 64 / 255) = 191, and green stays
  // 255.
  EXPECT_TRUE(near(pixelAt(frame, 100 + 63, 20), argb(255, 191, 255, 191), 2))
      << hex(pixelAt(frame, 163, 20));
  // Column 0 (alpha 255) at half the picture alpha: half red over white.
  EXPECT_TRUE(near(pixelAt(frame, 200, 20), argb(255, 255, 128, 128), 2))
      << hex(pixelAt(frame, 200, 20));
  // setColor replaces the earlier alpha of 0.5 with 1, so column 0 is opaque and red is halved to
  // 127 with no white showing through.
  EXPECT_TRUE(near(pixelAt(frame, 300, 20), argb(255, 127, 0, 0), 2))
      << hex(pixelAt(frame, 300, 20));
}

// Two pictures share identical pixels but differ only in smoothing; the second round repeats the
// draws, so filter state left on a cached texture by the other picture would show up.
TEST_F(GraphicTest, EachPictureKeepsItsOwnFilterThroughTheCache) {
  const uint32_t twoTexels[2] = {argb(255, 0, 0, 0), argb(255, 255, 255, 255)};
  KGraphicGL sharp, smooth;
  ASSERT_TRUE(sharp.loadFromPixels(twoTexels, 2, 1, true, false));
  ASSERT_TRUE(smooth.loadFromPixels(twoTexels, 2, 1, true, false));
  smooth.setSmoothing(true);
  for (int round = 0; round < 2; round++) {
    newFrame();
    smooth.drawRegionStretchedFx(0, 0, 2, 1, 0, 0, 64, 8, 1, 0, false, false, 0, 0);
    sharp.drawRegionStretchedFx(0, 0, 2, 1, 0, 10, 64, 18, 1, 0, false, false, 0, 0);
    KImage frame = captureFrame();
    // Unsmoothed, 2 texels stretched over 64 pixels switch from black to white exactly between
    // columns 31 and 32; smoothed, column 31 must lie strictly between the two.
    EXPECT_EQ(pixelAt(frame, 31, 14) & 0xff, 0u);
    EXPECT_EQ(pixelAt(frame, 32, 14) & 0xff, 255u);
    uint32_t middle = pixelAt(frame, 31, 4) & 0xff;
    EXPECT_GT(middle, 64u);
    EXPECT_LT(middle, 192u);
  }
}

TEST_F(GraphicTest, UntexturedShapesHitExactPixels) {
  KGraphicGL shapes;  // no texture needed
  shapes.drawPoint(10, 20, 1, 0, 0, 1);
  shapes.fillRect(30, 5, 40, 10, 0, 1, 0, 1);
  shapes.drawLine(50, 50, 60, 50, 0, 0, 1, 1);
  shapes.fillQuad(100, 100, 120, 100, 120, 120, 100, 120, 1, 1, 1, 0.5f);
  KImage frame = captureFrame();
  EXPECT_EQ(pixelAt(frame, 10, 20) & 0xffffff, 0xff0000u);
  EXPECT_EQ(pixelAt(frame, 11, 20) & 0xffffff, 0u);
  EXPECT_EQ(pixelAt(frame, 10, 21) & 0xffffff, 0u);
  EXPECT_EQ(pixelAt(frame, 30, 5) & 0xffffff, 0x00ff00u);
  // fillRect excludes its right and bottom edges: (30, 5)..(40, 10) covers columns 30..39 and rows
  // 5..9. The line likewise covers columns 50..59.
  EXPECT_EQ(pixelAt(frame, 39, 9) & 0xffffff, 0x00ff00u);
  EXPECT_EQ(pixelAt(frame, 40, 9) & 0xffffff, 0u);
  EXPECT_EQ(pixelAt(frame, 39, 10) & 0xffffff, 0u);
  EXPECT_EQ(pixelAt(frame, 50, 50) & 0xffffff, 0x0000ffu);
  EXPECT_EQ(pixelAt(frame, 59, 50) & 0xffffff, 0x0000ffu);
  EXPECT_EQ(pixelAt(frame, 55, 51) & 0xffffff, 0u);
  // Half-alpha white over the black frame gives 127 per channel, within 1.
  EXPECT_TRUE(near(pixelAt(frame, 110, 110), argb(255, 127, 127, 127), 1));
}

TEST_F(GraphicTest, UnknownRendererKindMakesNoPicture) {
  int32_t kind = KGraphic::getRendererKind();
  // Kind 2 is not a renderer create() knows, so it returns nullptr; the saved kind is restored at
  // the end with EXPECT checks, so it runs even if one of them fails.
  KGraphic::setRendererKind(2);
  EXPECT_EQ(KGraphic::create(), nullptr);
  KGraphic::setRendererKind(K_RENDERER_DIRECT3D8);
  std::unique_ptr<KGraphic> made(KGraphic::create());
  EXPECT_NE(made, nullptr);
  KGraphic::setRendererKind(kind);
}

}  // namespace
