// Seek arithmetic shared by the archive streams, which keep their own position and size.
#pragma once

#include <cstdint>

// The new position for a seek from the start (0), the current position (1) or the end (2).
// Unbounded: it wraps like the 32-bit position it is stored in.
inline int32_t seekedPosition(int32_t position, uint32_t size, int32_t whence, int32_t offset) {
  int64_t base = whence == 1 ? position : whence == 2 ? static_cast<int64_t>(size) : 0;
  return static_cast<int32_t>(base + offset);
}
