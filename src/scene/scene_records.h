// The records a scene file makes besides elements and groups: images, keyed tracks and hit
// polygons.
#pragma once

#include <cstdint>
#include <vector>

#include "script/value.h"

class HoTexture;

// The picture of an element: one texture (a sprite sheet of columns x rows frames) and the
// hover texture drawn over it while the pointer is on the element.
struct HoImage {
  const char *path = nullptr;  // interned
  uint8_t blendMode = 0;
  uint8_t columns = 0, rows = 0;
  uint8_t startFrame = 0;
  float framesPerSecond = 0.0f;
  int16_t delay = 0;           // hundredths of a second before the frames start
  int16_t sequenceLength = 0;  // entries of sequence in use (from the animation file)
  std::vector<int32_t> sequence;
  HoTexture *texture = nullptr;
  HoTexture *hoverTexture = nullptr;
};

// Keys of one numeric property of an element over the element's clock.
struct HoTrack {
  HoElement *element = nullptr;
  int32_t keyCount = 0;  // keys read (at most the count the header declared)
  int32_t *keyTimes = nullptr;
  float *keyValues = nullptr;
  HoValue *target = nullptr;  // x, y, z, sx, sy, angle, base alpha, emission, red, green or blue
};

struct HoPoint {
  float x = 0.0f, y = 0.0f;
};

// A hit polygon in the element's own coordinates; points has pointCount + 1 entries, the
// last repeating the first once the scene is finished.
struct HoPolygon {
  HoPoint *points = nullptr;
  int32_t pointCount = 0;
};

constexpr int32_t kMaxPolygons = 100;
constexpr int32_t kMaxPolygonPoints = 100;
