// KImageHandlerBmp: BMP decoding (core and info headers, palettes, bit fields, RLE8, RLE4) and encoding.
#pragma once

#include "engine/codecs/image.h"

class KImageHandlerBmp : public KImageHandler {
 public:
  bool decode(const uint8_t *data, uint32_t size, KImage *image) override;
  bool encode(uint8_t **outBuffer, uint32_t *outSize, const KImage *image,
              int32_t quality) override;
};
