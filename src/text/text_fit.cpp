// Fitting a text block to its box by zooming it down step by step.
#include "text/text_fit.h"

#include "text/text.h"

namespace {

// A little slack for the float sums of a measured line, so a text measured exactly at the
// box's size still fits.
constexpr float kSlack = 0.01f;

// A box holds at least one line: boxes are drawn round the letters, and a line's height takes
// in the space below them, so a single line never counts as too high.
bool within(KText &font, const HoTextFit &fit, float width, float height) {
  if (fit.width > width + kSlack) return false;
  if (height <= 0.0f) return true;
  float oneLine = static_cast<float>(font.getHeight()) * fit.zoom;
  return fit.height <= (height > oneLine ? height : oneLine) + kSlack;
}

}  // namespace

HoTextFit fitTextBlock(KText &font, const void *text, float width, float height, int32_t style) {
  HoTextFit fit;
  if (width <= 0.0f) {
    fit.width = font.measureWidth(text);
    fit.height = static_cast<float>(font.getHeight());
    return fit;
  }
  font.measureBlockZoomed(text, width, style, 1.0f, &fit.width, &fit.height);
  if (within(font, fit, width, height)) return fit;
  // Whole steps from 1, so that the zooms tried are the same on every machine.
  int32_t steps = static_cast<int32_t>((1.0f - kTextFitSmallestZoom) / kTextFitZoomStep + 0.5f);
  for (int32_t i = 1; i <= steps; i++) {
    fit.zoom = 1.0f - static_cast<float>(i) * kTextFitZoomStep;
    font.measureBlockZoomed(text, width, style, fit.zoom, &fit.width, &fit.height);
    if (within(font, fit, width, height)) return fit;
  }
  fit.fits = false;
  return fit;
}
