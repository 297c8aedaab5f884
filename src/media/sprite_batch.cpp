// HoSpriteBatch: picture and blend-mode changes end the batch; nothing else does.
#include "media/sprite_batch.h"

#include "engine/render/batch.h"
#include "engine/render/blend.h"
#include "engine/render/graphic.h"

void HoSpriteBatch::select(KGraphic *picture, int32_t blendMode) {
  if (blendMode < 0 || blendMode > 2) blendMode = 0;
  if (picture == picture_ && blendMode == blendMode_) return;
  flush();
  if (!batch_ || !picture) return;
  // The batch draws with the picture's factors when it is ended, so they are set now and
  // stay until the picture or the mode changes.
  switch (blendMode) {
    case 1: picture->setBlendFactors(K_BLEND_ZERO, K_BLEND_INV_SRC_ALPHA); break;
    case 2: picture->setBlendFactors(K_BLEND_SRC_ALPHA, K_BLEND_ONE); break;
    default: picture->setBlendFactors(K_BLEND_SRC_ALPHA, K_BLEND_INV_SRC_ALPHA); break;
  }
  batch_->begin(picture);
  picture_ = picture;
  blendMode_ = blendMode;
}

void HoSpriteBatch::flush() {
  if (batch_ && picture_) batch_->end();
  picture_ = nullptr;
  blendMode_ = -1;
}
