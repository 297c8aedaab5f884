// The lamp's lens: the bull's-eye rosette of the puzzle and the beehive of prism rings.
#pragma once

#include "paint/canvas.h"

// The rosette, side × side: glass rings round a compass star whose north point is red, so
// every ninth of it shows which way up it belongs.
Canvas lensRosette(int side);
// The beehive lens of the lamp room, width × height, with the rosette at its middle (scrambled:
// its ninths turned as the puzzle starts) and the burner's glow (0 dark … 1 burning).
Canvas lensBeehive(int width, int height, bool scrambled, float glowAmount);
// How each ninth of the rosette is turned (quarter turns) when the puzzle starts, row by row.
extern const int kLensStartTurns[9];
