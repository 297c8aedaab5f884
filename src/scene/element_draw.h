// Drawing the payload of one element: its picture (frame, crop, wave, hover picture) or its
// particles, its text, and the glow of the pressed element.
#pragma once

#include "scene/scene_draw.h"

struct HoElementDrawState {
  const HoSceneDrawing &drawing;
  HoSceneView view;
  float sceneAlpha = 1.0f;
};

// The picture, or the particles of an element with a particle system.
void drawElementImage(HoElement *element, const HoElementDrawState &state);
// The text of `text` (UTF-8) or else of the localized `text_key`.
void drawElementText(HoElement *element, const HoElementDrawState &state);
// The pressed or dragged element once more, additive, at alpha 0.1.
void drawElementGlow(const HoElement *element, const HoElementDrawState &state);

// The sheet time an element shows: 0 when "animate_frames" is negative, the world's frame
// when it is positive, else the clock rounded.
int32_t elementFrameTime(const HoElement *element, int32_t worldFrame);
