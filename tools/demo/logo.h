// The publisher logo of the demo game: a lantern flame in a gold ring above the maker's name.
#pragma once

#include "paint/canvas.h"

constexpr int kLogoWidth = 480;
constexpr int kLogoHeight = 320;

void drawLogo(Canvas &canvas);
