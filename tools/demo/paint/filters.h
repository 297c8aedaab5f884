// Whole-canvas filters: blur, the painterly smoothing, vignette, sprite shadows and hover glows.
#pragma once

#include "paint/canvas.h"

// Three box blurs of the given radius, approximating a Gaussian (premultiplied, so edges of
// transparent areas stay clean).
void blur(Canvas &canvas, int radius);
// Kuwahara smoothing: every pixel takes the mean of the calmest of its four quadrant windows,
// which flattens texture into brush-like patches while keeping edges sharp.
void painterly(Canvas &canvas, int radius);
// Darkens toward the corners: strength 0 … 1.
void vignette(Canvas &canvas, float strength);
// Multiplies every opaque colour toward a tint (amount 0 … 1), for colour grading.
void tint(Canvas &canvas, Colour colour, float amount);
// A copy grown by margin pixels on every side with a soft shadow of the sprite laid under it,
// offset by (dx, dy).
Canvas withShadow(const Canvas &sprite, int margin, float dx, float dy, float blurRadius, float alpha);
// The hover picture of a sprite: brightened, with a warm glow around its outline.
Canvas hoverVersion(const Canvas &sprite, Colour glowColour, int glowRadius);
// A copy of the sprite with every colour replaced by the colour, alpha kept (masks, silhouettes).
Canvas silhouette(const Canvas &sprite, Colour colour);
