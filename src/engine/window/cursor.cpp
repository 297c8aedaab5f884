// KCursor on SDL colour cursors.
#include "engine/window/cursor.h"

#include <SDL.h>

#include "engine/files/resource.h"
#include "engine/system/system.h"
#include "engine/window/cursor_file.h"

// Both handles are owned by this object from fromImage onwards; the surface is kept until the
// cursor made from it is freed.
KCursor::~KCursor() {
  if (cursor_) SDL_FreeCursor(static_cast<SDL_Cursor *>(cursor_));
  if (surface_) SDL_FreeSurface(static_cast<SDL_Surface *>(surface_));
}

KCursor *KCursor::loadFromFile(const char *path) {
  char *buffer = nullptr;
  uint32_t size = 0;
  if (!KResource::loadFile(path, &buffer, &size)) {
    KSystem::log("Cursor: %s: cannot open file, WARNING", path);
    return nullptr;
  }
  KCursorImage image;
  bool ok = decodeCursorFile(reinterpret_cast<const uint8_t *>(buffer), size, path, image);
  delete[] buffer;
  return ok ? fromImage(image) : nullptr;
}

KCursor *KCursor::fromImage(const KCursorImage &image) {
  // Returns null without SDL's video subsystem, or for an empty image such as the default
  // KCursorImage left by a failed decode.
  if (!SDL_WasInit(SDL_INIT_VIDEO) || image.pixels.empty()) return nullptr;
  SDL_Surface *surface = SDL_CreateRGBSurfaceWithFormat(0, image.width, image.height, 32,
                                                        SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return nullptr;
  for (int32_t y = 0; y < image.height; y++) {
    // The rows are copied one at a time because the surface's pitch may exceed width * 4, while
    // the image's rows are packed.
    auto *row = reinterpret_cast<uint8_t *>(surface->pixels) + static_cast<size_t>(y) * surface->pitch;
    SDL_memcpy(row, image.pixels.data() + static_cast<size_t>(y) * image.width,
               static_cast<size_t>(image.width) * 4);
  }
  SDL_Cursor *cursor = SDL_CreateColorCursor(surface, image.hotX, image.hotY);
  if (!cursor) {
    KSystem::log("Cursor: SDL_CreateColorCursor failed (%s), WARNING", SDL_GetError());
    SDL_FreeSurface(surface);
    return nullptr;
  }
  // The surface is kept alongside the cursor and freed only in the destructor.
  KCursor *result = new KCursor();
  result->cursor_ = cursor;
  result->surface_ = surface;
  return result;
}

void KCursor::select() { SDL_SetCursor(static_cast<SDL_Cursor *>(cursor_)); }

namespace {
// A single arrow is shared by every caller; it is created on the first selectArrow and kept until
// releaseArrow.
SDL_Cursor *arrowCursor = nullptr;
}

void KCursor::selectArrow() {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
  if (!arrowCursor) arrowCursor = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
  if (arrowCursor) SDL_SetCursor(arrowCursor);
}

void KCursor::releaseArrow() {
  if (arrowCursor) SDL_FreeCursor(arrowCursor);
  // Resetting to null lets a later selectArrow create the arrow again.
  arrowCursor = nullptr;
}
