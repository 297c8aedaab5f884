// KImageHandlerDDS: DDS reading of DXT1 and DXT5 top levels; no encoding.
#pragma once

#include "engine/codecs/image.h"

class KImageHandlerDDS : public KImageHandler {
 public:
  bool decode(const uint8_t *data, uint32_t size, KImage *image) override;
  bool encode(uint8_t **outBuffer, uint32_t *outSize, const KImage *image,
              int32_t quality) override;
};
