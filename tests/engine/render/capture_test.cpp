// Screen capture, game-area mapping, views and clipping of the device layer.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/render/graphic_gl.h"
#include "engine/render/render_device.h"
#include "engine/system/system.h"
#include "render_test_support.h"

using namespace render_test;

namespace {

// TearDown starts a new frame so no test sees another's drawing.
class CaptureTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(openDevice()); }
  void TearDown() override { newFrame(); }
};

// Gives an empty vector when the file cannot be opened.
std::vector<uint8_t> readWhole(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)),
                              std::istreambuf_iterator<char>());
}

// Four quadrants in the logical area: red, green / blue, white.
void drawQuadrants() {
  // An unloaded KGraphicGL is enough for fillRect.
  KGraphicGL brush;
  brush.fillRect(0, 0, 512, 384, 1, 0, 0, 1);
  brush.fillRect(512, 0, 1024, 384, 0, 1, 0, 1);
  brush.fillRect(0, 384, 512, 768, 0, 0, 1, 1);
  brush.fillRect(512, 384, 1024, 768, 1, 1, 1, 1);
}

// A width or height of 0 saves at the native kWidth x kHeight. JPEG is lossy and gets a tolerance
// of 12; the others must match exactly. Alpha is forced to 255 before comparing so only colour
// counts. An unknown format number fails and logs its own line.
TEST_F(CaptureTest, SavesEveryFileTypeAtTheAskedSize) {
  drawQuadrants();
  struct Case {
    int32_t type;
    const char *extension;
    int width, height, tolerance;
  } cases[] = {{K_IMAGE_PNG, "png", 0, 0, 0},
               {K_IMAGE_BMP, "bmp", 512, 384, 0},
               {K_IMAGE_TGA, "tga", 256, 192, 0},
               {K_IMAGE_JPG, "jpg", 1024, 768, 12}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.extension);
    // Written to the build directory and removed after each case.
    std::string path = std::string(LUMENFALL_BINARY_DIR) + "/render_capture." + c.extension;
    ASSERT_TRUE(KRenderDevice::saveGameArea(path.c_str(), c.type, c.width, c.height));
    std::vector<uint8_t> bytes = readWhole(path);
    KImage image;
    ASSERT_TRUE(KImageHandler::decodeImage(c.type, bytes.data(), uint32_t(bytes.size()), &image));
    int w = c.width ? c.width : kWidth, h = c.height ? c.height : kHeight;
    ASSERT_EQ(image.width, w);
    ASSERT_EQ(image.height, h);
    EXPECT_TRUE(near(pixelAt(image, w / 4, h / 4) | 0xff000000u, argb(255, 255, 0, 0), c.tolerance));
    EXPECT_TRUE(near(pixelAt(image, w * 3 / 4, h / 4) | 0xff000000u, argb(255, 0, 255, 0),
                     c.tolerance));
    EXPECT_TRUE(near(pixelAt(image, w / 4, h * 3 / 4) | 0xff000000u, argb(255, 0, 0, 255),
                     c.tolerance));
    remove(path.c_str());
  }
  std::string bad = std::string(LUMENFALL_BINARY_DIR) + "/render_capture.xyz";
  EXPECT_FALSE(KRenderDevice::saveGameArea(bad.c_str(), 9, 0, 0));
  EXPECT_TRUE(logHasLine("D3D8: failed to encode image in format 9 for saveBackBuffer"));
}

TEST_F(CaptureTest, ResampledCaptureAveragesAcrossEdges) {
  drawQuadrants();
  KImage half;
  ASSERT_TRUE(KRenderDevice::captureGameArea(&half, 512, 384));
  // Output (255, 10) reads source 510.5 -> pixels 510 and 511: still red. Output (256, 10)
  // reads 512 and 513: green.
  EXPECT_EQ(pixelAt(half, 255, 10), 0xff0000ffu);  // encoder layout: red in the low byte
  EXPECT_EQ(pixelAt(half, 256, 10), 0xff00ff00u);
  // 1100 wide: output 549 reads source 511.6, so red 511 and green 512 are averaged.
  KImage wide;
  // 0xff007f7f is about half red and half green in the low bytes.
  ASSERT_TRUE(KRenderDevice::captureGameArea(&wide, 1100, 768));
  EXPECT_EQ(pixelAt(wide, 549, 10), 0xff007f7fu);
  EXPECT_EQ(pixelAt(wide, 550, 10), 0xff00ff00u);
}

TEST_F(CaptureTest, LetterboxedGameAreaMapsLogicalPixels) {
  // Back buffer 1024x768 with a 512x384 game area at (256, 192): logical pixels at half scale.
  KRenderDevice::setGameArea(kWidth, kHeight, 256, 192, 512, 384, 0.5f);
  KRenderDevice::beginFrame();
  KRenderDevice::setClearColor(0.5f, 0.5f, 0.5f, 1);
  KRenderDevice::setWorldView(0, 0, 0, 1, true);  // clears the game area only
  KGraphicGL brush;
  brush.fillRect(0, 0, 100, 100, 1, 0, 0, 1);
  KRenderDevice::setClipRect(true, 512, 0, 2000, 384);
  brush.fillRect(0, 0, 1024, 768, 0, 1, 0, 1);  // clipped to the top-right logical quarter
  KRenderDevice::setClipRect(false, 0, 0, 0, 0);
  KImage area;
  ASSERT_TRUE(KRenderDevice::captureGameArea(&area, 512, 384));
  EXPECT_EQ(pixelAt(area, 20, 20), 0xff0000ffu);
  EXPECT_EQ(pixelAt(area, 100, 20), 0xff808080u);
  EXPECT_EQ(pixelAt(area, 300, 20), 0xff00ff00u);
  EXPECT_EQ(pixelAt(area, 300, 300), 0xff808080u);

  // Afterwards the whole frame shows the red rect offset by the area's origin and black bars
  // outside it.
  KRenderDevice::clearOutsideGameArea();
  KRenderDevice::setGameArea(kWidth, kHeight, 0, 0, kWidth, kHeight, 1);
  KImage whole = captureFrame();
  EXPECT_EQ(pixelAt(whole, 256 + 20, 192 + 20) & 0xffffff, 0xff0000u);
  EXPECT_EQ(pixelAt(whole, 100, 100), 0xff000000u);  // bars painted black
  EXPECT_EQ(pixelAt(whole, 900, 700), 0xff000000u);
}

TEST_F(CaptureTest, WindowFramebufferGivesTheSamePicture) {
  // The test window's own 64x64 framebuffer (rows bottom-up), letterboxed at 64x48 from row 8.
  KRenderDevice::useWindowBackBuffer(64, 64);
  // A scale of 1/16 maps the logical 1024x768 onto 64x48: the red quarter covers 32x24 and green
  // fills the clipped bottom-right.
  KRenderDevice::setGameArea(kWidth, kHeight, 0, 8, 64, 48, 0.0625f);
  KRenderDevice::beginFrame();
  KRenderDevice::setClearColor(0, 0, 1, 1);
  KRenderDevice::setWorldView(0, 0, 0, 1, true);
  KGraphicGL brush;
  brush.fillRect(0, 0, 512, 384, 1, 0, 0, 1);
  KRenderDevice::setClipRect(true, 512, 384, 1024, 768);
  brush.fillRect(0, 0, 1024, 768, 0, 1, 0, 1);
  KRenderDevice::setClipRect(false, 0, 0, 0, 0);
  KImage area;
  ASSERT_TRUE(KRenderDevice::captureGameArea(&area, 64, 48));
  EXPECT_EQ(pixelAt(area, 8, 8), 0xff0000ffu);  // encoder layout
  EXPECT_EQ(pixelAt(area, 56, 40), 0xff00ff00u);
  // Blue lands in the high byte here: it is the clear colour showing in the top-right quarter.
  EXPECT_EQ(pixelAt(area, 56, 8), 0xffff0000u);
  KRenderDevice::clearOutsideGameArea();
  // Widening the area to the full 64x64 exposes the bars, rows 0..7 and 56..63, in the capture.
  KRenderDevice::setGameArea(kWidth, kHeight, 0, 0, 64, 64, 0.0625f);
  KImage whole;
  ASSERT_TRUE(KRenderDevice::captureGameArea(&whole, 64, 64));
  EXPECT_EQ(pixelAt(whole, 8, 4), 0xff000000u);  // the bar above the area
  EXPECT_EQ(pixelAt(whole, 8, 12), 0xff0000ffu);
  EXPECT_EQ(pixelAt(whole, 8, 60), 0xff000000u);
  // Later tests use the offscreen back buffer again.
  ASSERT_TRUE(KRenderDevice::useOffscreenBackBuffer(kWidth, kHeight));
}

// The rect covers logical pixel (612, 384), 100 right of the centre (512, 384). Turning 90 degrees
// moves it 100 up to (512, 284), zoom 2 doubles the distance to (712, 384), and a translation of
// (30, -40) gives (642, 344).
TEST_F(CaptureTest, WorldViewTurnsZoomsAndMovesAboutTheCentre) {
  KGraphicGL brush;
  struct Case {
    float tx, ty, angle, zoom;
    int x, y;  // where the logical pixel (612, 384) lands
  } cases[] = {{0, 0, 0, 1, 612, 384},
               {0, 0, 90, 1, 512, 284},
               {0, 0, 0, 2, 712, 384},
               {30, -40, 0, 1, 642, 344}};
  for (const Case &c : cases) {
    newFrame();
    KRenderDevice::setWorldView(c.tx, c.ty, c.angle, c.zoom, false);
    brush.fillRect(611, 383, 614, 386, 1, 1, 1, 1);
    KImage frame = captureFrame();
    EXPECT_EQ(pixelAt(frame, c.x, c.y) & 0xffffff, 0xffffffu) << c.angle << " " << c.zoom;
    // The original spot stays lit only in the case that leaves the pixel in place.
    EXPECT_EQ(pixelAt(frame, 612, 384) & 0xffffff, c.x == 612 && c.y == 384 ? 0xffffffu : 0u);
  }
}

// The callback zeroes each pixel's red as the back buffer is grabbed. The picture is 1024 wide and
// its texture 1024 tall though the frame is 768, and it keeps its pixels.
TEST_F(CaptureTest, GrabbedBackBufferBecomesAPicture) {
  drawQuadrants();
  KGraphicGL grabbed;
  auto dropRed = [](int32_t, int32_t, uint8_t *, uint8_t *, uint8_t *red) { *red = 0; };
  ASSERT_TRUE(grabbed.grabBackBuffer(dropRed));
  EXPECT_EQ(grabbed.getWidth(), 1024);
  EXPECT_EQ(grabbed.getTextureHeight(), 1024);
  EXPECT_TRUE(grabbed.hasKeptPixels());
  newFrame();
  grabbed.drawRegion(0, 0, 1024, 768, 0, 0, false, false);
  KImage frame = captureFrame();
  EXPECT_EQ(pixelAt(frame, 100, 100) & 0xffffff, 0u);         // red dropped
  EXPECT_EQ(pixelAt(frame, 900, 100) & 0xffffff, 0x00ff00u);
  EXPECT_EQ(pixelAt(frame, 900, 700) & 0xffffff, 0x00ffffu);  // white without red
}

// White frame, half-alpha black veil: every corner comes out at about 128 grey. The rotated,
// zoomed view does not shift the veil off the game area.
TEST_F(CaptureTest, FadeVeilCoversTheGameAreaWhateverTheView) {
  newFrame(1, 1, 1);
  KRenderDevice::setWorldView(0, 0, 45, 0.5f, false);
  KRenderDevice::fillGameArea(0, 0, 0, 0.5f);
  KImage frame = captureFrame();
  EXPECT_TRUE(near(pixelAt(frame, 0, 0), argb(255, 128, 128, 128), 1)) << hex(pixelAt(frame, 0, 0));
  EXPECT_TRUE(near(pixelAt(frame, 1023, 767), argb(255, 128, 128, 128), 1));
}

}  // namespace
