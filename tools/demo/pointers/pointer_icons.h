// The sixteen pointer pictures, their hot spots and their shine animations.
#pragma once

#include "paint/canvas.h"

constexpr int kPointerCount = 16;
constexpr int kPointerSize = 48;

// Pointer index (0 … 15) drawn at size × size.
Canvas pointerIcon(int index, int size);
// Where the pointer's hot spot lies, as a fraction of its width and of its height.
float pointerHotSpot(int index);
// frames copies of the icon side by side, a shine sweeping across them.
Canvas pointerLightSheet(const Canvas &icon, int frames);
