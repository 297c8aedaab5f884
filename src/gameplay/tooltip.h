// Tooltips: the text at the pointer in a three-piece frame, fading in and out over 25 steps
// while its characters type themselves in over at most 50; the text kept in a fixed buffer.
#pragma once

#include <cstdint>

class HoLocalization;
class HoTexture;
class KText;

constexpr int32_t kTooltipBytes = 256;  // at most 255 bytes of text and the terminating zero
constexpr int32_t kTooltipFadeSteps = 25;
constexpr int32_t kTooltipTypeSteps = 50;

struct HoTooltipState {
  bool shown = false;
  char text[kTooltipBytes] = {};  // UTF-8
  int32_t fadeIn = 0;   // steps since the text was stored
  int32_t fadeOut = 0;  // steps of fading out left
  // The frame's pieces from the system scene "images"; any may be missing.
  HoTexture *left = nullptr, *back = nullptr, *right = nullptr;
};

// Whether the tooltip changed to a new text (the hover hook of the inventory then runs).
enum class HoTooltipChange : uint8_t { kKept, kNew };

// The tooltip of this frame: a text (UTF-8, cut to 255 bytes at a character boundary) that
// differs from the one shown restarts the fade-in; none (null or empty) starts the fade-out
// of a shown one.
HoTooltipChange setTooltipText(HoTooltipState &tooltip, const char *text);
// One update step (also while paused): fade-in + 1; fade-out − 1 while above 0.
void stepTooltip(HoTooltipState &tooltip);
// min(fade-in × 0.04, 1) × (fade-out × 0.04 while fading out).
float tooltipAlpha(const HoTooltipState &tooltip);
// The characters typed in so far: fade-in × n / 50 with n the byte length, at least 10.
int32_t tooltipTypedCharacters(const HoTooltipState &tooltip);
// How far the frame reaches past the text's right edge and below its top.
struct HoTooltipReach {
  float right = 0.0f;
  float below = 0.0f;
};
// Where a text of that width and font height goes for the pointer: right of and below it,
// the text kept 6 pixels inside the screen and its frame (reach) wholly on it.
void placeTooltip(float width, float height, HoTooltipReach reach, float pointerX, float pointerY, float *x,
                  float *y);
// Draws the tooltip when it is shown or fading out: the frame, then the typed-in text in the
// font, converted through the localization table.
void drawTooltip(const HoTooltipState &tooltip, KText *font, HoLocalization &texts, float pointerX,
                 float pointerY);
