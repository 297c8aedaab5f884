// Hit testing of an element at a screen point: through the scene's camera into the element's
// own frame, then its hit polygons or, without usable ones, its rectangle.
#pragma once

struct HoElement;

// Whether the screen point (x, y) lies on the element. Polygons of more than two points
// decide when the element has any; otherwise the rectangle of size w x h around the anchor
// does (an element of scale 0 has none and never hits). Polygons are not scaled.
bool hitTestElement(const HoElement *element, float x, float y);
