// Decoder of Windows cursor files (.cur): directory, DIB or PNG image, masks, hot spot.
#pragma once

#include <cstdint>
#include <vector>

struct KCursorImage {
  int32_t width = 0, height = 0;
  int32_t hotX = 0, hotY = 0;
  std::vector<uint32_t> pixels;  // rows top to bottom, 0xAARRGGBB
};

// Decodes the cursor file held in memory; name is only used in the log lines. Of several
// images the largest one up to 64 pixels wide is taken (else the smallest). On failure logs
// why and returns false.
bool decodeCursorFile(const uint8_t *data, uint32_t size, const char *name, KCursorImage &out);
