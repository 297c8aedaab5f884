// The wooden quay of the harbour: perspective planks, its front beam and pilings.
#pragma once

#include <cstdint>

#include "paint/canvas.h"

// Planks from y = edge down to the bottom, converging on (vanishX, horizon).
void paintQuay(Canvas &canvas, float edge, float horizon, float vanishX, uint32_t seed);
