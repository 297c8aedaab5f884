// Videos of elements: playback follows the element's visibility, emission, active and loop.
#pragma once

struct HoElement;
class HoScriptContext;

// One update step of the element's video: shown with emission on, it plays while `active`
// rounds to 1 or more and pauses otherwise; at its end it stops, and plays again looping when
// the element variable "loop" is a number above 0. Hidden or with emission off it stops and
// `active` becomes 0. A playing video's due frame goes into its picture.
void stepElementVideo(HoElement *element);

// The element variable of that name when it holds a number, else fallback.
float elementVariableNumber(const HoElement *element, const char *name, float fallback);
