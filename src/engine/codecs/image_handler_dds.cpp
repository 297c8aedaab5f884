// KImageHandlerDDS: DDS reading of DXT1 and DXT5 top levels; no encoding.
//
// A 128-byte header: "DDS ", then the header size, flags, height at byte 12, width at 16,
// ..., the pixel format at 76 with its flags at 80 and four-character code at 84. The top
// level's blocks follow; further mipmap levels are not read.
#include "engine/codecs/image_handler_dds.h"

#include <cstring>
#include <new>

#include "engine/codecs/image_support.h"
#include "engine/system/system.h"

namespace {

constexpr uint32_t kHeaderSize = 128;
constexpr uint32_t kFourCcOnly = 4;

}  // namespace

bool KImageHandlerDDS::decode(const uint8_t *data, uint32_t size, KImage *image) {
  kimage::resetImage(image);
  if (!data || size < kHeaderSize || memcmp(data, "DDS ", 4) != 0 ||
      kimage::readLe32(data + 80) != kFourCcOnly)
    return false;
  int32_t format;
  if (memcmp(data + 84, "DXT1", 4) == 0)
    format = KImage::kFormatDxt1;
  else if (memcmp(data + 84, "DXT5", 4) == 0)
    format = KImage::kFormatDxt5;
  else
    return false;

  uint32_t height = kimage::readLe32(data + 12), width = kimage::readLe32(data + 16);
  if (!kimage::checkSize("DDS", width, height)) return false;
  image->format = format;
  image->width = int32_t(width);
  image->height = int32_t(height);
  // Whole 4x4 blocks, the partial ones at the right and bottom edges included.
  uint32_t bytes = image->dataSize();
  if (size - kHeaderSize < bytes) {
    KSystem::log("DDS: file is too short for a %ux%u picture", width, height);
    kimage::resetImage(image);
    return false;
  }
  image->pixels = new (std::nothrow) uint32_t[bytes / 4];
  if (!image->pixels) {
    KSystem::log("DDS: out of memory for a picture of %ux%u", width, height);
    kimage::resetImage(image);
    return false;
  }
  memcpy(image->pixels, data + kHeaderSize, bytes);
  image->hasAlpha = format == KImage::kFormatDxt5;
  image->highQuality = false;
  return true;
}

bool KImageHandlerDDS::encode(uint8_t **outBuffer, uint32_t *outSize, const KImage *, int32_t) {
  *outBuffer = nullptr;
  *outSize = 0;
  KSystem::log("DDS: encoding of DDS images is not supported yet");
  return false;
}
