// The engine's own arrow, drawn over the frame when the software cursor is on.
#pragma once

#include <cstdint>

class KGraphic;

constexpr int32_t kArrowWidth = 16;
constexpr int32_t kArrowHeight = 23;

// The 16 x 23 arrow in the picture layout (alpha 24-31, red 16-23 ...): black outline, white
// inside, hot spot at the top-left corner.
void makeArrowPixels(uint32_t *pixels);
// A picture of the arrow on the current device; null when it cannot be made.
KGraphic *makeArrowPicture();
