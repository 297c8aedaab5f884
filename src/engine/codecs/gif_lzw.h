// LZW decoding of one GIF image's data into palette words on a canvas.
#pragma once

#include <cstdint>

// Where decoded indices go: a rectangle of the canvas, filled row by row, in interlaced
// order (rows 0, 8, 16 ...; 4, 12 ...; 2, 6 ...; 1, 3 ...) when asked.
class GifImageWriter {
 public:
  GifImageWriter(uint32_t *canvas, int canvasWidth, int left, int top, int width, int height,
                 bool interlaced, const uint32_t *palette);

  bool full() const { return row_ == nullptr; }
  // Writes a string of indices (at most what is left of the image is used).
  void write(const uint8_t *indices, int count);
  // Room left in the current row, for strings written straight into it.
  int roomInRow() const { return width_ - x_; }
  // Writes count indices that fit in the current row; the string is given last index first.
  void writeReversed(const uint8_t *lastFirst, int count);

 private:
  void nextRow();

  uint32_t *canvas_;
  int canvasWidth_, left_, top_, width_, height_;
  bool interlaced_;
  const uint32_t *palette_;
  int x_ = 0, y_ = 0, pass_ = 0;
  uint32_t *row_ = nullptr;
};

enum class GifLzwStatus { kDone, kInvalidCode, kStackOverflow };

// Decodes LZW data given as sub-blocks (a length byte, then that many bytes; length 0 ends
// the data). Stops at the end code, at the end of the data or when the image is full.
// minimumCodeSize must be 1 to 8.
class GifLzwDecoder {
 public:
  GifLzwStatus decode(const uint8_t *blocks, const uint8_t *end, int minimumCodeSize,
                      GifImageWriter *writer);

 private:
  static constexpr int kTableSize = 4096;

  int readCode();
  void emit(int code, GifImageWriter *writer);

  // The string table: each code is its prefix code plus one last index.
  uint16_t prefix_[kTableSize];
  uint8_t suffix_[kTableSize];
  uint8_t first_[kTableSize];
  uint16_t length_[kTableSize];
  uint8_t stack_[kTableSize];

  // Bit reader over the sub-blocks, least significant bit first.
  const uint8_t *data_ = nullptr, *end_ = nullptr;
  uint32_t blockLeft_ = 0;
  uint64_t bits_ = 0;
  int bitCount_ = 0;
  int codeSize_ = 0;
};
