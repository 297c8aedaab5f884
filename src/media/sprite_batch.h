// HoSpriteBatch: the world's sprite batch with the picture and blend mode it is open with, so
// that quads of one picture and blend mode go to the device in one draw.
#pragma once

#include <cstdint>

class KBatch;
class KGraphic;

class HoSpriteBatch {
 public:
  explicit HoSpriteBatch(KBatch *batch) : batch_(batch) {}
  HoSpriteBatch(const HoSpriteBatch &) = delete;
  HoSpriteBatch &operator=(const HoSpriteBatch &) = delete;

  // Opens the batch on picture with an image blend mode (0 normal, 1 zero and one minus
  // source alpha, 2 additive, any other as 0), ending it first when either differs.
  void select(KGraphic *picture, int32_t blendMode);
  // Draws what is pending; the next select opens the batch again.
  void flush();
  // The open batch, for adding quads after select.
  KBatch *batch() const { return batch_; }

 private:
  KBatch *batch_;
  KGraphic *picture_ = nullptr;
  int32_t blendMode_ = -1;
};
