// Outdoor scenery pieces shared by the harbour, the menu, the ending and the intro frames.
#pragma once

#include <cstdint>

#include "paint/canvas.h"
#include "paint/shapes.h"

struct SkyLight {
  float horizon;     // y of the horizon
  Point sun;         // centre of the sun (may sit below the horizon)
  float sunRadius;
  float dusk;        // 0 sunset, 1 night: darkens and cools everything
};

// Sky gradient, sun with its glow and lit clouds above the horizon; drift moves the clouds
// (pixels, for the video frames).
void paintSky(Canvas &canvas, const SkyLight &light, uint32_t seed, float drift = 0);
// The sea below the horizon down to the bottom: perspective waves, the sun's glitter path.
// phase animates the waves.
void paintSea(Canvas &canvas, const SkyLight &light, uint32_t seed, float phase = 0);
// Stars over the upper sky, faded in by the night amount.
void paintStars(Canvas &canvas, float horizon, float night, uint32_t seed);
// A rocky mass filling the polygon, lit from the side of the sun.
void paintRocks(Canvas &canvas, const Polyline &outline, const SkyLight &light, uint32_t seed);

struct LighthouseShape {
  float x;          // centre of the tower
  float base;       // y of the foot
  float top;        // y where the tower meets the gallery
  float baseWidth, topWidth;
  float lampGlow;   // 0 dark lamp, 1 burning
};
// The striped tower with gallery, lamp room, dome and its door.
void paintLighthouse(Canvas &canvas, const LighthouseShape &shape, const SkyLight &light);
// Where the door of the lighthouse lies (left, top, right, bottom).
struct Rect {
  float x0, y0, x1, y1;
};
Rect lighthouseDoor(const LighthouseShape &shape);
// A small boat hull with mast on the water, its reflection below it.
void paintBoat(Canvas &canvas, Point waterline, float length, Colour hull, const SkyLight &light);
