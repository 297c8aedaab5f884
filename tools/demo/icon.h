// The demo game's icon for the players' menus: a lighthouse sending its beams into the night.
#pragma once

#include "paint/canvas.h"

constexpr int kIconSize = 256;

void drawIcon(Canvas &canvas);
