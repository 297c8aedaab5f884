// The pointer picture on the headless device: cells of the 4 x 4 grid with their centre as
// hot spot, frames of pointer elements at their clock with the anchor as hot spot, the light
// while its pass lasts, the cursor's alpha; and system cursors with their fallback.
// Compared with tests/fixtures/render/pointer_pictures.png.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/graphic_gl.h"
#include "engine/render/render_test_support.h"
#include "engine/window/cursor.h"
#include "engine/window/cursor_file.h"
#include "media/texture.h"
#include "scene/element.h"
#include "scene/pointer_draw.h"
#include "scene/scene_records.h"

namespace {

constexpr uint32_t kColours[16] = {0xffe04040, 0xff40e040, 0xff4040e0, 0xffe0e040, 0xffe040e0, 0xff40e0e0,
                                   0xffe08040, 0xff8040e0, 0xff40e080, 0xff808080, 0xffe0e0e0, 0xff804040,
                                   0xff408040, 0xff404080, 0xffe0a0a0, 0xffa0e0a0};

// A sheet of columns x rows cells of the given size; cell i is kColours[i + first] with a
// black frame and a white dot in its top-left corner.
std::vector<uint32_t> sheet(int columns, int rows, int cell, int first) {
  int width = columns * cell, height = rows * cell;
  std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
  for (int y = 0; y < height; y++) {
    for (int x = 0; x < width; x++) {
      int cx = x % cell, cy = y % cell;
      uint32_t colour = kColours[(first + y / cell * columns + x / cell) % 16];
      if (cx == 0 || cy == 0 || cx == cell - 1 || cy == cell - 1) colour = 0xff000000;
      if (cx >= 2 && cx < 5 && cy >= 2 && cy < 5) colour = 0xffffffff;
      pixels[static_cast<size_t>(y) * width + x] = colour;
    }
  }
  return pixels;
}

struct Picture {
  Picture(int columns, int rows, int cell, int first) {
    std::vector<uint32_t> pixels = sheet(columns, rows, cell, first);
    EXPECT_TRUE(graphic.loadFromPixels(pixels.data(), columns * cell, rows * cell, true, true));
    texture.graphic = &graphic;
    texture.atlasWidth = static_cast<float>(columns * cell);
    texture.atlasHeight = static_cast<float>(rows * cell);
    image.texture = &texture;
    image.columns = static_cast<uint8_t>(columns);
    image.rows = static_cast<uint8_t>(rows);
  }
  ~Picture() { texture.graphic = nullptr; }
  KGraphicGL graphic;
  HoTexture texture;
  HoImage image;
};

class PointerDraw : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(render_test::openDevice()); }

  void drawAt(float x, float y, int32_t index, float alpha = 1.0f) {
    pointer.x = x;
    pointer.y = y;
    pointer.cursorIndex = index;
    pointer.cursorAlpha = alpha;
    drawPointer(pointer, pictures, HoCursorMode::kSoftware);
  }

  HoPointerState pointer;
  HoPointerPictures pictures;
};

TEST_F(PointerDraw, GridCellsElementFramesAndTheLight) {
  render_test::newFrame(0.1f, 0.1f, 0.15f);
  Picture grid(4, 4, 24, 0);
  Picture arrow(2, 1, 32, 8);  // two frames at 10 per second: a loop of 20 steps
  arrow.image.framesPerSecond = 10;
  Picture ring(1, 1, 40, 12);
  ring.image.framesPerSecond = 10;  // one frame: a pass of 10 steps
  HoElement pointers[2], light;
  for (HoElement *element : {&pointers[0], &pointers[1], &light}) setElementDefaults(element);
  pointers[0].image = pointers[1].image = &arrow.image;
  pointers[1].anchorX.setNumber(0.5f);
  light.image = &ring.image;
  light.anchorX.setNumber(0.5f);
  HoElement *byIndex[HoPointerState::kCursors] = {};
  HoElement *lights[HoPointerState::kCursors] = {};
  byIndex[2] = &pointers[0];
  byIndex[3] = &pointers[1];
  lights[3] = &light;
  pictures.pointers = byIndex;
  pictures.lights = lights;
  pictures.grid = &grid.texture;

  // Grid cells 0, 5 and 15, centred on the pointer; the last at a third of full opacity.
  drawAt(100, 100, 0);
  drawAt(200, 100, 5);
  drawAt(300, 100, 15, 0.33f);
  // The element of cursor 2 at its clock: frame 0, then frame 1; its anchor x of 0 puts its
  // top-left corner on the pointer.
  drawAt(400, 100, 2);
  pointers[0].clock = 12;
  drawAt(500, 100, 2);
  // Cursor 3 is centred by its anchor; while its light plays the light's frame shows.
  drawAt(100, 300, 3);
  pointer.lightIndex = 3;
  light.clock = 5;
  drawAt(200, 300, 3);
  EXPECT_EQ(pointer.lightIndex, 3);
  light.clock = 10;  // the pass is over: the light ends, the pointer shows again
  drawAt(300, 300, 3);
  EXPECT_EQ(pointer.lightIndex, -1);
  // Nothing for a hidden pointer or an index beyond the sixteen.
  drawAt(400, 300, 0, 0.0f);
  drawAt(500, 300, 16);
  // Without a grid picture a cursor without an element draws nothing.
  pictures.grid = nullptr;
  drawAt(600, 300, 7);
  EXPECT_TRUE(render_test::matchesGolden(render_test::captureFrame(), "pointer_pictures"));
}

TEST_F(PointerDraw, SystemCursorsFallBackToTheFirst) {
  KCursorImage image;
  image.width = image.height = 8;
  image.pixels.assign(64, 0xffffffffu);
  KCursor *first = KCursor::fromImage(image);
  KCursor *fifth = KCursor::fromImage(image);
  if (!first || !fifth) GTEST_SKIP() << "the video driver makes no cursors";
  KCursor *cursors[HoPointerState::kCursors] = {};
  cursors[0] = first;
  cursors[5] = fifth;
  pictures.cursors = cursors;
  pointer.cursorIndex = 5;
  drawPointer(pointer, pictures, HoCursorMode::kSystem);
  EXPECT_EQ(pointer.systemCursor, fifth);
  pointer.cursorIndex = 9;
  drawPointer(pointer, pictures, HoCursorMode::kSystem);
  EXPECT_EQ(pointer.systemCursor, first);
  KCursor::selectArrow();
  delete first;
  delete fifth;
}

}  // namespace
