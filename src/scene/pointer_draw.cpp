// The pointer picture: element frames or grid cells drawn at the pointer's hot spot, the
// light's frames while it plays, and system cursors.
#include "scene/pointer_draw.h"

#include "core/numbers.h"
#include "engine/render/blend.h"
#include "engine/render/graphic.h"
#include "engine/window/cursor.h"
#include "media/texture.h"
#include "scene/element.h"
#include "scene/image_frame.h"
#include "scene/scene_records.h"

namespace {

// The grid is 4 by 4 cells, one cell per cursor index.
constexpr int32_t kGridSide = 4;

// A frame to draw and its hot spot as fractions of its size.
struct PointerPicture {
  HoImageFrame frame;
  float hotX = 0.5f, hotY = 0.5f;
};

bool elementPicture(const HoElement *element, PointerPicture *picture) {
  // The frame is chosen by the rounded clock. A missing element or frame returns false, so the
  // caller tries the next source.
  if (!element || !imageFrameAt(element->image, roundToInteger(element->clock), &picture->frame)) return false;
  // Both hot-spot fractions come from the element's anchorX.
  picture->hotX = picture->hotY = element->anchorX.asNumber();
  return true;
}

bool gridPicture(HoTexture *grid, int32_t index, PointerPicture *picture) {
  if (!grid || !grid->graphic) return false;
  HoImageFrame &frame = picture->frame;
  frame.picture = grid->graphic;
  // Example: atlasWidth 256 gives a cell width of 64. Index 6 is column 2, row 1, so x1 = atlasX +
  // 128 and y1 = atlasY + one cell height.
  frame.width = grid->atlasWidth / kGridSide;
  frame.height = grid->atlasHeight / kGridSide;
  frame.x1 = grid->atlasX + static_cast<float>(index % kGridSide) * frame.width;
  frame.y1 = grid->atlasY + static_cast<float>(index / kGridSide) * frame.height;
  frame.x2 = frame.x1 + frame.width;
  frame.y2 = frame.y1 + frame.height;
  picture->hotX = picture->hotY = 0.5f;
  return true;
}

// The light plays for one pass of its animation: columns x rows frames at its rate.
bool lightPlaying(const HoElement *light) {
  const HoImage *image = light ? light->image : nullptr;
  if (!image || image->framesPerSecond <= 0.0f) return false;
  // One pass, in clock units, is frames / rate × 100; for example, 4 × 2 frames at 8 frames per
  // second give 100. A rate of zero or less counts as not playing.
  float pass = static_cast<float>(image->columns * image->rows) / image->framesPerSecond * 100.0f;
  return light->clock < pass;
}

void draw(const PointerPicture &picture, const HoPointerState &pointer) {
  const HoImageFrame &f = picture.frame;
  // The frame is placed so its hot spot lies on the pointer: width 64, hotX 0.5 and pointer.x 300
  // give left 268.
  float left = pointer.x - picture.hotX * f.width;
  float top = pointer.y - picture.hotY * f.height;
  float right = left + f.width, bottom = top + f.height;
  KGraphic *graphic = f.picture;
  graphic->setBlendFactors(K_BLEND_SRC_ALPHA, K_BLEND_INV_SRC_ALPHA);
  graphic->setColor(1.0f, 1.0f, 1.0f, pointer.cursorAlpha);
  graphic->drawRegionToQuad(f.x1, f.y1, f.x2, f.y1, f.x2, f.y2, f.x1, f.y2, left, top, right, top, right, bottom,
                            left, bottom);
  // The colour goes back to opaque white, so the cursor's alpha does not carry over to later
  // drawing with this graphic.
  graphic->setColor(1.0f, 1.0f, 1.0f, 1.0f);
}

// Only a change reaches the window system.
void selectSystemCursor(HoPointerState &pointer, KCursor *const *cursors) {
  if (!cursors) return;
  int32_t index = pointer.cursorIndex;
  KCursor *cursor = index >= 0 && index < HoPointerState::kCursors ? cursors[index] : nullptr;
  // An out-of-range index or an empty entry falls back to cursors[0].
  if (!cursor) cursor = cursors[0];
  // Remembering systemCursor means select() runs only when the cursor changes.
  if (!cursor || cursor == pointer.systemCursor) return;
  cursor->select();
  pointer.systemCursor = cursor;
}

}  // namespace

void drawPointer(HoPointerState &pointer, const HoPointerPictures &pictures, HoCursorMode mode) {
  int32_t index = pointer.cursorIndex;
  // A finished light is cleared before the mode check, so it is cleared in system mode too and
  // stepPointerLight can start counting again.
  if (pointer.lightIndex >= 0 && pictures.lights && !lightPlaying(pictures.lights[pointer.lightIndex])) {
    pointer.lightIndex = -1;
  }
  if (mode == HoCursorMode::kSystem) return selectSystemCursor(pointer, pictures.cursors);
  // An alpha of 0, as set for "#no_pointer", draws nothing.
  if (index < 0 || index >= HoPointerState::kCursors || pointer.cursorAlpha <= 0.0f) return;
  PointerPicture picture;
  // The light is drawn only when it belongs to the current cursor index. Otherwise the pointer
  // element is tried, then the grid cell; if none is found, nothing is drawn.
  bool found = pointer.lightIndex == index && pictures.lights && elementPicture(pictures.lights[index], &picture);
  if (!found) found = pictures.pointers && elementPicture(pictures.pointers[index], &picture);
  if (!found) found = gridPicture(pictures.grid, index, &picture);
  if (found) draw(picture, pointer);
}
