// Fitting a text to its box: the zoom at which a block wrapped within a width also stays
// within a height, so a text that would overflow its element is laid out smaller instead.
#pragma once

#include <cstdint>

class KText;

// The smallest zoom a text is shrunk to; one that needs less overflows at this size.
constexpr float kTextFitSmallestZoom = 0.6f;
// The zoom falls by this much at a time until the block fits.
constexpr float kTextFitZoomStep = 0.05f;

struct HoTextFit {
  float zoom = 1.0f;
  float width = 0.0f;   // the widest line, in screen pixels at that zoom
  float height = 0.0f;  // the block's height at that zoom
  bool fits = true;     // false when even the smallest zoom overflows the box
};

// The largest zoom (1, then down by kTextFitZoomStep to kTextFitSmallestZoom) at which the
// text, wrapped within width, is no wider than width and no higher than height (a box holds
// one line, however low). A height of 0 or less limits nothing; a width of 0 or less is no box
// at all (zoom 1, measured unwrapped).
HoTextFit fitTextBlock(KText &font, const void *text, float width, float height, int32_t style);
