// KImageHandlerGif: GIF decoding (first image, LZW, interlacing); no encoding.
#pragma once

#include "engine/codecs/image.h"

class KImageHandlerGif : public KImageHandler {
 public:
  bool decode(const uint8_t *data, uint32_t size, KImage *image) override;
  bool encode(uint8_t **outBuffer, uint32_t *outSize, const KImage *image,
              int32_t quality) override;
};
