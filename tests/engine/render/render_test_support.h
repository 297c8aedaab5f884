// Shared helpers of the renderer tests: a headless GL device, test pictures, golden images.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/codecs/image.h"

namespace render_test {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;

// Opens (once per process) a hidden OpenGL 3.3 core context on Mesa's software renderer and
// initialises KRenderDevice with a 1024x768 offscreen back buffer. Tests call it in SetUp.
::testing::AssertionResult openDevice();

// A fresh frame: open targets ended, clip and view reset, back buffer cleared to the colour.
void newFrame(float red = 0, float green = 0, float blue = 0);

// The game area, pixels in the picture layout (alpha 24-31, red 16-23, green 8-15, blue 0-7).
KImage captureFrame();
uint32_t pixelAt(const KImage &frame, int x, int y);  // 0xAARRGGBB
// Channels of two pixels differ by at most tolerance.
bool near(uint32_t a, uint32_t b, int tolerance = 2);
std::string hex(uint32_t pixel);

// Picture-layout words.
constexpr uint32_t argb(uint32_t a, uint32_t r, uint32_t g, uint32_t b) {
  return a << 24 | r << 16 | g << 8 | b;
}

// A picture that shows its orientation: red top-left, green top-right, blue bottom-left,
// white bottom-right quadrants, a yellow bar along the top rows and a black pixel at (1, 1).
// withAlpha: alpha falls from 255 at the left edge to about 64 at the right.
std::vector<uint32_t> patternPixels(int width, int height, bool withAlpha);

// A DDS file of one DXT1 or DXT5 level whose blocks are solid colours (tests and goldens).
std::vector<uint8_t> makeDds(int width, int height, bool dxt5);

// Compares the frame with tests/fixtures/render/<name>.png, each channel within tolerance.
// With LUMENFALL_UPDATE_GOLDEN=1 the frame is written as the new golden instead. A mismatch
// writes the frame to <build>/render_failures/<name>.png for inspection.
::testing::AssertionResult matchesGolden(const KImage &frame, const std::string &name,
                                         int tolerance = 3);

// True when the in-memory log holds a line ending in message.
bool logHasLine(const std::string &message);
int logCount(const std::string &message);

}  // namespace render_test
