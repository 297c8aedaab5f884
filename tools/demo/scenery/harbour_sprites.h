// Pictures of the harbour's elements, painted to match its background.
#pragma once

#include "paint/canvas.h"

// The heap of fishing net on the quay: with the crank's handle caught in it, or cut open.
Canvas harbourNet(bool tangled);
// The handle lying free on the planks.
Canvas harbourCrankHandle();
// The lighthouse door standing open, covering the door's rectangle with a margin of 6 pixels.
Canvas harbourDoorOpen(float x0, float y0, float x1, float y1);
// A gull in flight: four frames side by side (wings up, level, down, level).
Canvas gullSheet();
