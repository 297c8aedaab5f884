// The interface's look: dark wood and brass, parchment for pages and panels.
#pragma once

#include "paint/canvas.h"

// A rounded board of dark wood with a brass rim; lit brightens it for hover pictures.
void paintBoard(Canvas &canvas, float x0, float y0, float x1, float y1, float radius, bool lit);
// Parchment with darkened, slightly burnt edges.
void paintParchment(Canvas &canvas, float x0, float y0, float x1, float y1, float radius, uint32_t seed);
// A brass disc (buttons); lit brightens it.
void paintBrassDisc(Canvas &canvas, Point centre, float radius, bool lit);
// Copy of a picture with a warm glow laid over its opaque parts (hover pictures of widgets).
Canvas lighter(const Canvas &picture, float amount);
