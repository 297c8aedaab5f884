// LZW decoding of one GIF image's data into palette words on a canvas.
//
// GIF's LZW: codes below the clear code 2^m are single indices, the clear code resets the
// table, clear + 1 ends the data; every later code adds one entry (previous string plus the
// first index of the current one). Codes start at m + 1 bits and widen, up to 12 bits,
// whenever the next free code no longer fits.
#include "engine/codecs/gif_lzw.h"

#include <cstddef>

GifImageWriter::GifImageWriter(uint32_t *canvas, int canvasWidth, int left, int top, int width,
                               int height, bool interlaced, const uint32_t *palette)
    : canvas_(canvas),
      canvasWidth_(canvasWidth),
      left_(left),
      top_(top),
      width_(width),
      height_(height),
      interlaced_(interlaced),
      palette_(palette) {
  if (width > 0 && height > 0) row_ = canvas + size_t(top) * canvasWidth + left;
}

void GifImageWriter::nextRow() {
  static const int kStart[4] = {0, 4, 2, 1}, kStep[4] = {8, 8, 4, 2};
  x_ = 0;
  if (!interlaced_) {
    ++y_;
  } else {
    y_ += kStep[pass_];
    while (y_ >= height_ && pass_ < 3) y_ = kStart[++pass_];
  }
  row_ = y_ < height_ ? canvas_ + size_t(top_ + y_) * canvasWidth_ + left_ : nullptr;
}

void GifImageWriter::write(const uint8_t *indices, int count) {
  for (int i = 0; i < count && row_; ++i) {
    row_[x_] = palette_[indices[i]];
    if (++x_ == width_) nextRow();
  }
}

void GifImageWriter::writeReversed(const uint8_t *lastFirst, int count) {
  uint32_t *dst = row_ + x_ + count - 1;
  for (int i = 0; i < count; ++i) *dst-- = palette_[lastFirst[i]];
  x_ += count;
  if (x_ == width_) nextRow();
}

// The next code, or -1 when the data has ended.
int GifLzwDecoder::readCode() {
  while (bitCount_ < codeSize_) {
    if (blockLeft_ == 0) {
      // A zero length is the terminator: the image's data ends there.
      if (data_ >= end_ || *data_ == 0) return -1;
      blockLeft_ = *data_++;
      if (blockLeft_ > uint32_t(end_ - data_)) blockLeft_ = uint32_t(end_ - data_);
      continue;
    }
    bits_ |= uint64_t(*data_++) << bitCount_;
    bitCount_ += 8;
    --blockLeft_;
  }
  int code = int(bits_ & ((1u << codeSize_) - 1));
  bits_ >>= codeSize_;
  bitCount_ -= codeSize_;
  return code;
}

// Writes the string of a code: straight into the row when it fits, else through the stack.
void GifLzwDecoder::emit(int code, GifImageWriter *writer) {
  int length = length_[code];
  uint8_t *out = stack_;
  for (int c = code, i = 0; i < length; ++i, c = prefix_[c]) out[i] = suffix_[c];
  if (length <= writer->roomInRow()) {
    writer->writeReversed(out, length);
    return;
  }
  for (int i = 0, j = length - 1; i < j; ++i, --j) {
    uint8_t t = out[i];
    out[i] = out[j];
    out[j] = t;
  }
  writer->write(out, length);
}

GifLzwStatus GifLzwDecoder::decode(const uint8_t *blocks, const uint8_t *end,
                                   int minimumCodeSize, GifImageWriter *writer) {
  data_ = blocks;
  end_ = end;
  const int clear = 1 << minimumCodeSize, endCode = clear + 1;
  for (int i = 0; i < clear; ++i) {
    prefix_[i] = 0;
    suffix_[i] = first_[i] = uint8_t(i);
    length_[i] = 1;
  }
  codeSize_ = minimumCodeSize + 1;
  int next = clear + 2, previous = -1;

  while (!writer->full()) {
    int code = readCode();
    if (code < 0 || code == endCode) break;
    if (code == clear) {
      codeSize_ = minimumCodeSize + 1;
      next = clear + 2;
      previous = -1;
      continue;
    }
    if (code > next || (previous < 0 && code >= clear)) return GifLzwStatus::kInvalidCode;
    if (previous >= 0 && next < kTableSize) {
      // The new entry ends with the first index of this code's string, which for the code
      // being defined right now is the first index of the previous string.
      prefix_[next] = uint16_t(previous);
      suffix_[next] = first_[code == next ? previous : code];
      first_[next] = first_[previous];
      length_[next] = uint16_t(length_[previous] + 1);
      if (length_[next] > kTableSize - 1) return GifLzwStatus::kStackOverflow;
      if (++next > (1 << codeSize_) - 1 && codeSize_ < 12) ++codeSize_;
    }
    emit(code, writer);
    previous = code;
  }
  return GifLzwStatus::kDone;
}
