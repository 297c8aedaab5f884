// Run-length decoding of BMP pixel data (RLE8 and RLE4) into a 32-bit picture.
//
// Each pair of bytes is a run (count, value) or, with count 0, an escape: 0 ends the row,
// 1 ends the picture, 2 moves right and down by the next two bytes, 3 or more starts an
// absolute run of that many indices, padded to an even number of bytes. Runs that pass the
// end of a row go on at the start of the next one.
//
// Some RLE8 encoders write each row as long as its stored form, padding included (a row of 7
// indices is written as 8), and then end the row. Those few indices spill into the next row;
// the end-of-row escape that follows them at once shows they were padding, so they are undone
// and the escape ends the row they belong to. (No RLE4 encoder is known to do this, so RLE4
// spills always stand.)
#include "engine/codecs/bmp_rle.h"

#include <cstddef>

namespace {

class RunWriter {
 public:
  RunWriter(BmpRunTarget *t, bool rle8) : t_(t) {
    size_t total = size_t(t->width) * t->height;
    for (size_t i = 0; i < total; ++i) t->pixels[i] = t->fill;
    if (rle8) padding_ = (4 - t->width % 4) % 4;
  }

  // The last row filled to its end counts as full too.
  bool full() const {
    return y_ >= t_->height || (y_ == t_->height - 1 && x_ == t_->width);
  }

  // Writes one index at the cursor; false for an index past the palette.
  bool put(uint32_t index) {
    if (full()) return true;  // trailing runs past the last row are dropped
    if (index >= t_->paletteSize) {
      t_->badIndex = index;
      return false;
    }
    if (x_ == t_->width) {
      newRow();
      spilled_ = true;
    }
    t_->pixels[rowStart() + x_] = t_->palette[index];
    ++x_;
    return true;
  }

  // A row filled to its end leaves the cursor just past it, still on that row: the
  // end-of-row escape that encoders write after every full row then moves down once, and a
  // run that goes on moves down by itself.
  void endRow() {
    if (spilled_ && x_ <= padding_) {
      for (int x = 0; x < x_; ++x) t_->pixels[rowStart() + x] = t_->fill;
      x_ = 0;
      spilled_ = false;
      return;
    }
    newRow();
  }

  void move(int right, int down) {
    x_ += right;
    y_ += down + x_ / t_->width;
    x_ %= t_->width;
    spilled_ = false;
  }

 private:
  void newRow() {
    x_ = 0;
    ++y_;
    spilled_ = false;
  }

  size_t rowStart() const {
    int row = t_->topDown ? y_ : t_->height - 1 - y_;
    return size_t(row) * t_->width;
  }

  BmpRunTarget *t_;
  int x_ = 0, y_ = 0;
  int padding_ = 0;       // RLE8: indices a stored row holds past the picture's width
  bool spilled_ = false;  // the cursor's row was entered by a run passing the row above
};

// The index'th of count indices packed in bytes (RLE4: high nibble first).
inline uint32_t indexAt(const uint8_t *bytes, int i, bool rle8) {
  if (rle8) return bytes[i];
  uint8_t b = bytes[i / 2];
  return (i & 1) ? b & 15 : b >> 4;
}

}  // namespace

BmpRunStatus decodeBmpRuns(const uint8_t *data, uint32_t size, bool rle8, BmpRunTarget *target) {
  RunWriter writer(target, rle8);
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
      case 0: writer.endRow(); break;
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
