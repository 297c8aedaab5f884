// KCursor: a colour system cursor made from a Windows cursor file, and the standard arrow.
#pragma once

#include <cstdint>

struct KCursorImage;

class KCursor {
 public:
  ~KCursor();
  KCursor(const KCursor &) = delete;
  KCursor &operator=(const KCursor &) = delete;

  // Reads a .cur file through KResource; null (logged) when it is missing or undecodable.
  static KCursor *loadFromFile(const char *path);
  // A cursor from a decoded image; null when the platform refuses it.
  static KCursor *fromImage(const KCursorImage &image);
  // Makes this the system cursor shown over the window.
  void select();
  // Back to the system's standard arrow.
  static void selectArrow();
  // Frees the arrow (the window's cleanup).
  static void releaseArrow();

 private:
  KCursor() = default;
  void *cursor_ = nullptr;  // SDL_Cursor
  void *surface_ = nullptr; // SDL_Surface the cursor was made from
};
