// Aspect correction arithmetic and the pointer mapping through the game area.
#include "engine/window/game_area.h"

#include <algorithm>
#include <cmath>

#include "engine/system/system.h"

namespace {

void scaleArea(KGameArea &area, int32_t logicalWidth, int32_t logicalHeight, double scale) {
  area.scale = scale;
  area.width = static_cast<int32_t>(std::floor(logicalWidth * scale));
  area.height = static_cast<int32_t>(std::floor(logicalHeight * scale));
}

}  // namespace

// Each branch starts from the logical size as both area and drawing surface. Only the scaled
// shapes replace the surface with the desktop size.
KGameArea computeGameArea(int32_t logicalWidth, int32_t logicalHeight, int32_t desktopWidth,
                          int32_t desktopHeight, bool fullScreen, bool aspectCorrection) {
  KGameArea area;
  area.width = area.backWidth = logicalWidth;
  area.height = area.backHeight = logicalHeight;
  if (!fullScreen) return area;
  area.shape = KDesktopShape::Uncorrected;
  // Zero or negative desktop sides would divide by zero below, so they keep the uncorrected
  // logical size.
  if (!aspectCorrection || desktopWidth <= 0 || desktopHeight <= 0) return area;

  double d = static_cast<double>(desktopWidth) / desktopHeight;
  double r = static_cast<double>(logicalWidth) / logicalHeight;
  // Example: 800 × 600 (r 1.333) on 1920 × 1080 (d 1.778) is widescreen, with scale 1.8, area 1440
  // × 1080 and left (1920 − 1440) / 2 = 240. A desktop of 2:1 or wider fails d < 2 and ends in
  // FourThree.
  if (d > r && d < 2) {
    area.shape = KDesktopShape::Widescreen;
    area.widescreen = area.aspectActive = true;
    scaleArea(area, logicalWidth, logicalHeight, static_cast<double>(desktopHeight) / logicalHeight);
    area.left = (desktopWidth - area.width) / 2;
  } else if (d < r - 0.01 && d > 1) {
    area.shape = KDesktopShape::Narrow;
    area.aspectActive = true;
    scaleArea(area, logicalWidth, logicalHeight, static_cast<double>(desktopWidth) / logicalWidth);
    area.top = (desktopHeight - area.height) / 2;
  } else if (desktopWidth >= desktopHeight) {
    area.shape = KDesktopShape::FourThree;
    return area;
  } else {
    // Only desktops taller than wide get here; a square desktop has d of 1 and stops at FourThree.
    area.shape = KDesktopShape::Portrait;
    area.aspectActive = true;  // letterboxed, so the bars are drawn
    scaleArea(area, logicalWidth, logicalHeight, static_cast<double>(desktopWidth) / logicalWidth);
    area.top = (desktopHeight - area.height) / 2;
  }
  // Only the three scaled shapes reach this point. The drawing surface becomes the whole desktop,
  // with the area centred in it.
  area.backWidth = desktopWidth;
  area.backHeight = desktopHeight;
  return area;
}

// The scale is the smaller of the two window/logical ratios. Example: 800 × 600 in 1000 × 1000
// gives scale 1.25, area 1000 × 750 and top 125. The shape stays Windowed.
KGameArea fitGameArea(int32_t logicalWidth, int32_t logicalHeight, int32_t windowWidth, int32_t windowHeight) {
  KGameArea area;
  area.width = area.backWidth = logicalWidth;
  area.height = area.backHeight = logicalHeight;
  // Any non-positive side returns the logical size with an equal surface, avoiding a division by
  // zero.
  if (windowWidth <= 0 || windowHeight <= 0 || logicalWidth <= 0 || logicalHeight <= 0) return area;
  double scale = std::min(static_cast<double>(windowWidth) / logicalWidth,
                          static_cast<double>(windowHeight) / logicalHeight);
  scaleArea(area, logicalWidth, logicalHeight, scale);
  area.backWidth = windowWidth;
  area.backHeight = windowHeight;
  area.left = (windowWidth - area.width) / 2;
  area.top = (windowHeight - area.height) / 2;
  // Bars are needed when the area falls short of the window on either side. A window of exactly
  // the logical size gives scale 1 and no bars.
  area.aspectActive = area.width != windowWidth || area.height != windowHeight;
  return area;
}

// Windowed and Portrait write nothing, and Uncorrected and FourThree write one line. Widescreen
// and Narrow break out of the switch to add the aspect-correction line.
void logGameArea(const KGameArea &area, int32_t desktopWidth, int32_t desktopHeight) {
  switch (area.shape) {
    case KDesktopShape::Windowed:
      return;
    case KDesktopShape::Uncorrected:
      KSystem::log("D3D8: actual game window: %d x %d", area.width, area.height);
      return;
    case KDesktopShape::FourThree:
      KSystem::log("D3D8: desktop dimensions are %dx%d: 4:3 screen", desktopWidth, desktopHeight);
      return;
    case KDesktopShape::Widescreen:
      KSystem::log("D3D8: desktop dimensions are %dx%d: widescreen", desktopWidth, desktopHeight);
      break;
    case KDesktopShape::Narrow:
      KSystem::log("D3D8: desktop dimensions are %dx%d: narrow", desktopWidth, desktopHeight);
      break;
    case KDesktopShape::Portrait:
      return;
  }
  KSystem::log("D3D8: enabling 4:3 aspect correction, actual game window resized to %dx%d",
               area.width, area.height);
}

KPixelArea pixelAreaOf(const KGameArea &area, int32_t windowWidth, int32_t windowHeight,
                       int32_t pixelWidth, int32_t pixelHeight) {
  // The ratio of drawable pixels to window units, 2.0 on a doubled display. A non-positive size on
  // either side keeps 1.0, so the area passes through unchanged.
  double rx = windowWidth > 0 && pixelWidth > 0 ? static_cast<double>(pixelWidth) / windowWidth : 1.0;
  double ry = windowHeight > 0 && pixelHeight > 0 ? static_cast<double>(pixelHeight) / windowHeight : 1.0;
  KPixelArea pixels;
  pixels.left = static_cast<int32_t>(std::lround(area.left * rx));
  pixels.top = static_cast<int32_t>(std::lround(area.top * ry));
  pixels.width = static_cast<int32_t>(std::lround(area.width * rx));
  pixels.height = static_cast<int32_t>(std::lround(area.height * ry));
  return pixels;
}

int32_t windowToGame(double windowPosition, int32_t areaOffset, int32_t areaSize,
                     int32_t logicalSize) {
  // An empty area maps everything to 0 rather than dividing by zero.
  if (areaSize <= 0) return 0;
  // The +0.5 takes the centre of the window unit before scaling and truncating. Example with left
  // 240, width 1440 and logical 800: pointer 1000 gives (1000.5 − 240) × 800 / 1440 = 422.5, which
  // truncates to 422. Positions in the bars map below 0 or to the logical size and beyond.
  double position = (windowPosition + 0.5 - areaOffset) * (static_cast<double>(logicalSize) / areaSize);
  return static_cast<int32_t>(position);
}

// The centre of the game pixel, so that a window position rounded from it maps back to the
// same game pixel whenever the area is at least as large as the picture.
double gameToWindow(double gamePosition, int32_t areaOffset, int32_t areaSize,
                    int32_t logicalSize) {
  if (logicalSize <= 0) return areaOffset;
  // Example with the same area: game 422 gives 422.5 × 1.8 + 240 − 0.5 = 1000, which windowToGame
  // maps back to 422.
  return (gamePosition + 0.5) * (static_cast<double>(areaSize) / logicalSize) + areaOffset - 0.5;
}
