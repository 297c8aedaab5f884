// Drawing the pointer: the software pointer's picture (an element of the system scene
// "pointers", or a cell of its 4 x 4 grid texture) with its light, or the system cursor.
#pragma once

#include "scene/pointer_state.h"

class HoTexture;
class KCursor;
struct HoElement;

// The pictures of the system scene "pointers" and the system cursors; any may be missing.
struct HoPointerPictures {
  HoElement *const *pointers = nullptr;  // 16 "pointer_%.2d"
  HoElement *const *lights = nullptr;    // 16 "pointer_light_%.2d"
  HoTexture *grid = nullptr;             // the texture of the element "pointers"
  KCursor *const *cursors = nullptr;     // 16 from "cursors\pointer_%.2d.cur"
};

enum class HoCursorMode { kSoftware, kSystem };

// Draws the chosen cursor at the pointer (software), or makes it the system cursor (cursor
// 0 when that one is missing). A light whose pass is over ends here.
void drawPointer(HoPointerState &pointer, const HoPointerPictures &pictures, HoCursorMode mode);
