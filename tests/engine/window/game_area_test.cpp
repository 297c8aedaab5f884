// Aspect correction of full-screen mode and the pointer mapping through the game area.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/system/system.h"
#include "engine/window/game_area.h"

namespace {

struct AreaCase {
  int32_t desktopWidth, desktopHeight;
  bool fullScreen;
  KDesktopShape shape;
  double scale;
  int32_t left, top, width, height, backWidth, backHeight;
  bool aspectActive;
};

TEST(GameArea, ShapesOfDesktops) {
  const AreaCase cases[] = {
      {1920, 1080, true, KDesktopShape::Widescreen, 1.40625, 240, 0, 1440, 1080, 1920, 1080, true},
      {1280, 1024, true, KDesktopShape::Narrow, 1.25, 0, 32, 1280, 960, 1280, 1024, true},
      {1024, 768, true, KDesktopShape::FourThree, 1.0, 0, 0, 1024, 768, 1024, 768, false},
      // Twice as wide as high or more: treated as a 4:3 screen (the display mode changes).
      {2560, 1080, true, KDesktopShape::FourThree, 1.0, 0, 0, 1024, 768, 1024, 768, false},
      {768, 1024, true, KDesktopShape::Portrait, 0.75, 0, 224, 768, 576, 768, 1024, true},
      {1920, 1080, false, KDesktopShape::Windowed, 1.0, 0, 0, 1024, 768, 1024, 768, false},
  };
  for (const AreaCase &c : cases) {
    SCOPED_TRACE(testing::Message() << c.desktopWidth << "x" << c.desktopHeight);
    KGameArea area = computeGameArea(1024, 768, c.desktopWidth, c.desktopHeight, c.fullScreen, true);
    EXPECT_EQ(area.shape, c.shape);
    EXPECT_DOUBLE_EQ(area.scale, c.scale);
    EXPECT_EQ(area.left, c.left);
    EXPECT_EQ(area.top, c.top);
    EXPECT_EQ(area.width, c.width);
    EXPECT_EQ(area.height, c.height);
    EXPECT_EQ(area.backWidth, c.backWidth);
    EXPECT_EQ(area.backHeight, c.backHeight);
    EXPECT_EQ(area.aspectActive, c.aspectActive);
  }
}

// A window resized or maximised by the player: the picture as large as fits, centred, with
// bars on the sides that are left over; the pointer maps through it.
TEST(GameArea, AResizedWindowKeepsTheLetterbox) {
  const struct {
    int32_t windowWidth, windowHeight;
    double scale;
    int32_t left, top, width, height;
    bool bars;
  } cases[] = {
      {1920, 1080, 1.40625, 240, 0, 1440, 1080, true},  // maximised on a wide desktop
      {1024, 1000, 1.0, 0, 116, 1024, 768, true},        // taller than the picture
      {1024, 768, 1.0, 0, 0, 1024, 768, false},          // the picture's own size
      {600, 600, 0.5859375, 0, 75, 600, 450, true},      // smaller
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << c.windowWidth << "x" << c.windowHeight);
    KGameArea area = fitGameArea(1024, 768, c.windowWidth, c.windowHeight);
    EXPECT_DOUBLE_EQ(area.scale, c.scale);
    EXPECT_EQ(area.left, c.left);
    EXPECT_EQ(area.top, c.top);
    EXPECT_EQ(area.width, c.width);
    EXPECT_EQ(area.height, c.height);
    EXPECT_EQ(area.backWidth, c.windowWidth);
    EXPECT_EQ(area.backHeight, c.windowHeight);
    EXPECT_EQ(area.aspectActive, c.bars);
    EXPECT_EQ(windowToGame(c.left, area.left, area.width, 1024), 0);
    EXPECT_EQ(windowToGame(c.left + c.width - 1, area.left, area.width, 1024), 1023);
  }
}

TEST(GameArea, WithoutCorrectionFullScreenKeepsTheLogicalSize) {
  KGameArea area = computeGameArea(1024, 768, 1920, 1080, true, false);
  EXPECT_EQ(area.shape, KDesktopShape::Uncorrected);
  EXPECT_EQ(area.width, 1024);
  EXPECT_EQ(area.backWidth, 1024);
  EXPECT_FALSE(area.aspectActive);
}

TEST(GameArea, LogLines) {
  KSystem::clearMemoryLog();
  logGameArea(computeGameArea(1024, 768, 1920, 1080, true, true), 1920, 1080);
  logGameArea(computeGameArea(1024, 768, 1024, 768, true, true), 1024, 768);
  std::string log = KSystem::getMemoryLog();
  EXPECT_NE(log.find("D3D8: desktop dimensions are 1920x1080: widescreen\n"), std::string::npos);
  EXPECT_NE(log.find("D3D8: enabling 4:3 aspect correction, actual game window resized to 1440x1080\n"),
            std::string::npos);
  EXPECT_NE(log.find("D3D8: desktop dimensions are 1024x768: 4:3 screen\n"), std::string::npos);
}

TEST(PointerMapping, WidescreenCorners) {
  KGameArea area = computeGameArea(1024, 768, 1920, 1080, true, true);
  EXPECT_EQ(windowToGame(240, area.left, area.width, 1024), 0);
  EXPECT_EQ(windowToGame(0, area.top, area.height, 768), 0);
  EXPECT_EQ(windowToGame(1679, area.left, area.width, 1024), 1023);
  EXPECT_EQ(windowToGame(1079, area.top, area.height, 768), 767);
  // In the bars: negative positions truncate toward zero or beyond the picture.
  EXPECT_LT(windowToGame(100, area.left, area.width, 1024), 0);
  EXPECT_GT(windowToGame(1800, area.left, area.width, 1024), 1023);
}

// Moving the pointer to a game position and reading it back gives that position, at every
// column and row, for every area at least as large as the picture.
TEST(PointerMapping, GameToWindowIsTheInverse) {
  const int32_t desktops[][2] = {{1920, 1080}, {1280, 1024}, {2560, 1440}, {1024, 768}};
  for (const auto &desktop : desktops) {
    KGameArea area = computeGameArea(1024, 768, desktop[0], desktop[1], true, true);
    for (int32_t x = 0; x < 1024; x++) {
      double window = std::round(gameToWindow(x, area.left, area.width, 1024));
      ASSERT_EQ(windowToGame(window, area.left, area.width, 1024), x)
          << desktop[0] << "x" << desktop[1] << " column " << x;
    }
    for (int32_t y = 0; y < 768; y++) {
      double window = std::round(gameToWindow(y, area.top, area.height, 768));
      ASSERT_EQ(windowToGame(window, area.top, area.height, 768), y)
          << desktop[0] << "x" << desktop[1] << " row " << y;
    }
  }
}

}  // namespace

namespace {

// On a display with two pixels a window unit the picture is drawn at full pixel resolution;
// the pointer keeps working in window units.
TEST(GameArea, HiDpiDrawable) {
  KGameArea windowed = computeGameArea(1024, 768, 1440, 900, false, true);
  KPixelArea pixels = pixelAreaOf(windowed, 1024, 768, 2048, 1536);
  EXPECT_EQ(pixels.left, 0);
  EXPECT_EQ(pixels.width, 2048);
  EXPECT_EQ(pixels.height, 1536);
  KGameArea full = computeGameArea(1024, 768, 1440, 900, true, true);  // widescreen, 1200 x 900 at 120
  pixels = pixelAreaOf(full, 1440, 900, 2880, 1800);
  EXPECT_EQ(pixels.left, 240);
  EXPECT_EQ(pixels.top, 0);
  EXPECT_EQ(pixels.width, 2400);
  EXPECT_EQ(pixels.height, 1800);
  pixels = pixelAreaOf(full, 1440, 900, 1440, 900);  // an ordinary display: unchanged
  EXPECT_EQ(pixels.left, 120);
  EXPECT_EQ(pixels.width, 1200);
}

}  // namespace
