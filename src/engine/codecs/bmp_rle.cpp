// Run-length decoding of BMP pixel data (RLE8 and RLE4) into a 32-bit picture.
//
// Each pair of bytes is a run (count, value) or, with count 0, an escape: 0 ends the row,
// 1 ends the picture, 2 moves right and down by the next two bytes, 3 or more starts an
// absolute run of that many indices, padded to an even number of bytes. Runs that pass the
// end of a row go on at the start of the next one.
#include "engine/codecs/bmp_rle.h"

#include <cstddef>

namespace {

class RunWriter {
 public:
  explicit RunWriter(BmpRunTarget *t) : t_(t) {
    size_t total = size_t(t->width) * t->height;
    for (size_t i = 0; i < total; ++i) t->pixels[i] = t->fill;
  }

  bool full() const { return y_ >= t_->height; }

  // Writes one index at the cursor; false for an index past the palette.
  bool put(uint32_t index) {
    if (full()) return true;  // trailing runs past the last row are dropped
    if (index >= t_->paletteSize) {
      t_->badIndex = index;
      return false;
    }
    int row = t_->topDown ? y_ : t_->height - 1 - y_;
    t_->pixels[size_t(row) * t_->width + x_] = t_->palette[index];
    if (++x_ == t_->width) newRow();
    return true;
  }

  void newRow() {
    x_ = 0;
    ++y_;
  }

  void move(int right, int down) {
    x_ += right;
    y_ += down + x_ / t_->width;
    x_ %= t_->width;
  }

 private:
  BmpRunTarget *t_;
  int x_ = 0, y_ = 0;
};

// The index'th of count indices packed in bytes (RLE4: high nibble first).
inline uint32_t indexAt(const uint8_t *bytes, int i, bool rle8) {
  if (rle8) return bytes[i];
  uint8_t b = bytes[i / 2];
  return (i & 1) ? b & 15 : b >> 4;
}

}  // namespace

BmpRunStatus decodeBmpRuns(const uint8_t *data, uint32_t size, bool rle8, BmpRunTarget *target) {
  RunWriter writer(target);
  const uint8_t *end = data + size;
  while (!writer.full()) {
    if (end - data < 2) return BmpRunStatus::kEndOfData;
    int count = data[0], value = data[1];
    data += 2;
    if (count > 0) {
      // RLE4 alternates the two indices held in the value byte, high nibble first.
      for (int i = 0; i < count; ++i) {
        uint32_t index = rle8 ? value : (i & 1) ? value & 15 : value >> 4;
        if (!writer.put(index)) return BmpRunStatus::kBadIndex;
      }
      continue;
    }
    switch (value) {
      case 0: writer.newRow(); break;
      case 1: return BmpRunStatus::kDone;
      case 2:
        if (end - data < 2) return BmpRunStatus::kEndOfData;
        writer.move(data[0], data[1]);
        data += 2;
        break;
      default: {
        int bytes = rle8 ? value : (value + 1) / 2;
        if (end - data < bytes) return BmpRunStatus::kEndOfData;
        for (int i = 0; i < value; ++i)
          if (!writer.put(indexAt(data, i, rle8))) return BmpRunStatus::kBadIndex;
        data += bytes;
        if ((bytes & 1) && data < end) ++data;  // absolute runs end on an even byte
      }
    }
  }
  return BmpRunStatus::kDone;
}
