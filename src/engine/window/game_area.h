// Where the logical picture goes on the screen: the aspect correction of full-screen mode.
#pragma once

#include <cstdint>

enum class KDesktopShape { Windowed, Widescreen, Narrow, FourThree, Portrait, Uncorrected };

// The game area in window coordinates and the size of the surface it is drawn on.
struct KGameArea {
  KDesktopShape shape = KDesktopShape::Windowed;
  int32_t left = 0, top = 0;
  int32_t width = 0, height = 0;
  int32_t backWidth = 0, backHeight = 0;  // the window's drawing surface
  double scale = 1.0;                     // area size / logical size
  bool widescreen = false;                // the desktop was found wider than the picture
  bool aspectActive = false;              // bars are drawn around the area
};

// Windowed: the logical size as it stands. Full screen with aspect correction: scaled to the
// desktop's height (desktops wider than the picture, up to 2:1) or width (narrower ones) and
// centred; a desktop of the picture's own shape, or 2:1 and wider, keeps the logical size.
KGameArea computeGameArea(int32_t logicalWidth, int32_t logicalHeight, int32_t desktopWidth,
                          int32_t desktopHeight, bool fullScreen, bool aspectCorrection);
// A window the player resized or maximised: the picture as large as fits, keeping its shape,
// centred between black bars; a window of the logical size holds it exactly, without bars.
KGameArea fitGameArea(int32_t logicalWidth, int32_t logicalHeight, int32_t windowWidth, int32_t windowHeight);
// The game area in drawable pixels, which outnumber window units on hi-DPI displays.
struct KPixelArea {
  int32_t left = 0, top = 0, width = 0, height = 0;
};
KPixelArea pixelAreaOf(const KGameArea &area, int32_t windowWidth, int32_t windowHeight,
                       int32_t pixelWidth, int32_t pixelHeight);

// Writes the window's lines about the chosen area.
void logGameArea(const KGameArea &area, int32_t desktopWidth, int32_t desktopHeight);

// Logical pointer coordinate from a window coordinate (truncated toward zero).
int32_t windowToGame(double windowPosition, int32_t areaOffset, int32_t areaSize,
                     int32_t logicalSize);
// Window coordinate of a logical pointer coordinate: the inverse of windowToGame once rounded
// (exact when the area is at least the logical size; a smaller area cannot reach every pixel).
double gameToWindow(double gamePosition, int32_t areaOffset, int32_t areaSize,
                    int32_t logicalSize);
