// Run-length decoding of BMP pixel data (RLE8 and RLE4) into a 32-bit picture.
#pragma once

#include <cstdint>

// Where decoded indices go. Rows are counted as stored: bottom row first unless topDown.
struct BmpRunTarget {
  uint32_t *pixels;
  int width, height;
  bool topDown;
  const uint32_t *palette;
  uint32_t paletteSize;
  uint32_t fill;          // every pixel starts as this word
  uint32_t badIndex = 0;  // the offending index after kBadIndex
};

enum class BmpRunStatus { kDone, kEndOfData, kBadIndex };

// Decodes runs until the end-of-picture escape or until the picture is full. Running out of
// data first gives kEndOfData; an index past the palette gives kBadIndex.
BmpRunStatus decodeBmpRuns(const uint8_t *data, uint32_t size, bool rle8, BmpRunTarget *target);
