// The lens puzzle (mini game): background and the nine tiles.
#pragma once

#include "paint/canvas.h"

class AssetWriter;

void writeLensPuzzle(AssetWriter &out);
// Where tile index (0 … 8, row by row) sits when the rosette is whole.
Point lensTileCentre(int index);
