// Indoor scenery pieces: board walls, stone, beams, windows and warm lights.
#pragma once

#include <cstdint>

#include "paint/canvas.h"
#include "paint/shapes.h"

// Vertical boards filling the polygon; boards are width pixels wide at the polygon's left.
void paintBoards(Canvas &canvas, const Polyline &area, float width, Colour light, Colour dark, uint32_t seed);
// Rough stones in mortar filling the polygon.
void paintStones(Canvas &canvas, const Polyline &area, float stoneSize, Colour light, Colour dark, uint32_t seed);
// A dark beam with bevelled edges between two points.
void paintBeam(Canvas &canvas, Point a, Point b, float width, uint32_t seed);
// Scales the colours of everything by a warm (or any) light falling off from a point.
void lightPool(Canvas &canvas, Point centre, float radius, Colour colour, float strength);
// Darkens the whole canvas toward ambient (0 … 1): 1 leaves it as it is.
void dim(Canvas &canvas, float ambient);
