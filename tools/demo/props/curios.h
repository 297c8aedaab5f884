// The curios of the hidden-object shelf, each drawn in a 72 × 72 design box.
#pragma once

#include "props/place.h"

void drawAnchor(Canvas &canvas, const Place &at);
void drawCompass(Canvas &canvas, const Place &at);
void drawBell(Canvas &canvas, const Place &at);
void drawHourglass(Canvas &canvas, const Place &at);
void drawTeapot(Canvas &canvas, const Place &at);
void drawSpyglass(Canvas &canvas, const Place &at);
void drawStarfish(Canvas &canvas, const Place &at);
void drawCandle(Canvas &canvas, const Place &at);
void drawWatch(Canvas &canvas, const Place &at);
void drawBottle(Canvas &canvas, const Place &at);
void drawHorseshoe(Canvas &canvas, const Place &at);
void drawScissors(Canvas &canvas, const Place &at);
void drawShell(Canvas &canvas, const Place &at);
void drawFeather(Canvas &canvas, const Place &at);
void drawSpectacles(Canvas &canvas, const Place &at);
void drawInkwell(Canvas &canvas, const Place &at);
// The inkwell with the feather standing in it as a quill.
void drawInkwellWithQuill(Canvas &canvas, const Place &at);
