// Windows cursor files (.cur) from our pictures: one 32-bit image with its transparency mask.
#pragma once

#include <string>

#include "paint/canvas.h"

// The bytes of a .cur file holding the picture with its hot spot (pixels).
std::string cursorFile(const Canvas &picture, int hotX, int hotY);
