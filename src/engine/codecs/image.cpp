// KImage ownership and the KImageHandler entry points that pick a codec by type.
#include "engine/codecs/image.h"

#include <cctype>
#include <cstring>
#include <memory>

#include "engine/codecs/image_handler_bmp.h"
#include "engine/codecs/image_handler_dds.h"
#include "engine/codecs/image_handler_gif.h"
#include "engine/codecs/image_handler_jpg.h"
#include "engine/codecs/image_handler_png.h"
#include "engine/codecs/image_handler_tga.h"

// Releasing the current pixels first stops them from leaking. Nulling the source's pointer means
// only one destructor frees the array. The source's other fields stay as they were.
KImage &KImage::operator=(KImage &&other) noexcept {
  if (this == &other) return *this;
  release();
  format = other.format;
  width = other.width;
  height = other.height;
  hasAlpha = other.hasAlpha;
  highQuality = other.highQuality;
  pixels = other.pixels;
  other.pixels = nullptr;
  return *this;
}

// The product is taken in 64 bits, then narrowed. For example, a 10×6 picture gives 240 bytes as
// pixels. As DXT1 it is 3×2 blocks, so 48 bytes.
uint32_t KImage::dataSize() const {
  if (width <= 0 || height <= 0) return 0;
  uint64_t w = static_cast<uint64_t>(width), h = static_cast<uint64_t>(height);
  if (format == kFormatPixels) return static_cast<uint32_t>(w * h * 4);
  // DXT: one block of 8 (DXT1) or 16 (DXT5) bytes per 4x4 pixels, partial blocks included.
  uint64_t blocks = ((w + 3) / 4) * ((h + 3) / 4);
  return static_cast<uint32_t>(blocks * (format == kFormatDxt1 ? 8 : 16));
}

// The name is lowercased into a local buffer of at most 259 characters. Only the last dot counts,
// so "a.b.PNG" gives ".png" and type 3. A null name, or one with no dot, gives -1.
int32_t KImageHandler::getImageType(const char *fileName) {
  char name[260];
  size_t length = 0;
  for (; fileName && fileName[length] && length < sizeof name - 1; ++length)
    name[length] = static_cast<char>(tolower(static_cast<unsigned char>(fileName[length])));
  name[length] = 0;

  const char *dot = strrchr(name, '.');
  if (!dot) return -1;
  static const struct {
    const char *extension;
    int32_t type;
  } kTypes[] = {{".bmp", K_IMAGE_BMP}, {".tga", K_IMAGE_TGA}, {".png", K_IMAGE_PNG},
                {".jpg", K_IMAGE_JPG}, {".gif", K_IMAGE_GIF}, {".dds", K_IMAGE_DDS}};
  for (const auto &entry : kTypes)
    if (strcmp(dot, entry.extension) == 0) return entry.type;
  return -1;
}

// The caller owns the returned handler and frees it with delete.
KImageHandler *KImageHandler::create(int32_t type) {
  switch (type) {
    case K_IMAGE_BMP: return new KImageHandlerBmp;
    case K_IMAGE_JPG: return new KImageHandlerJpg;
    case K_IMAGE_TGA: return new KImageHandlerTga;
    case K_IMAGE_PNG: return new KImageHandlerPng;
    case K_IMAGE_GIF: return new KImageHandlerGif;
    case K_IMAGE_DDS: return new KImageHandlerDDS;
    default: return nullptr;
  }
}

bool KImageHandler::decodeImage(int32_t type, const uint8_t *data, uint32_t size, KImage *image) {
  // The unique_ptr deletes the handler on every path. An unknown type yields false without any
  // decode attempt.
  std::unique_ptr<KImageHandler> handler(create(type));
  return handler && handler->decode(data, size, image);
}

bool KImageHandler::encodeImage(int32_t type, const KImage *image, uint8_t **outBuffer,
                                uint32_t *outSize) {
  std::unique_ptr<KImageHandler> handler(create(type));
  return handler && handler->encode(outBuffer, outSize, image, 94);
}
