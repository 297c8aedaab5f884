// KImageHandlerGif: GIF decoding (first image, LZW, interlacing); no encoding.
//
// Layout: a 13-byte header ("GIF", version, logical screen width and height, flags, the
// background index), an optional global colour table, then blocks: '!' extensions, ','
// images (a 10-byte descriptor, an optional local colour table, the LZW minimum code size
// and the data sub-blocks) and ';' the trailer.
#include "engine/codecs/image_handler_gif.h"

#include <algorithm>

#include "engine/codecs/gif_lzw.h"
#include "engine/codecs/image_support.h"
#include "engine/system/system.h"

using kimage::makePixel;
using kimage::readLe16;

namespace {

constexpr uint32_t kHeaderSize = 13;

// Replaces the first entries of the palette from a colour table of 2^((flags & 7) + 1)
// entries at offset; false when the file is too short for it.
bool readColorTable(const uint8_t *data, uint32_t size, uint32_t *offset, uint8_t flags,
                    uint32_t *palette) {
  if (!(flags & 0x80)) return true;
  uint32_t count = 2u << (flags & 7);
  if (size - *offset < count * 3) return false;
  const uint8_t *entry = data + *offset;
  for (uint32_t i = 0; i < count; ++i, entry += 3)
    palette[i] = makePixel(entry[0], entry[1], entry[2]);
  *offset += count * 3;
  return true;
}

// Moves offset to the first image descriptor; false when the file has none.
bool findImage(const uint8_t *data, uint32_t size, uint32_t *offset) {
  uint32_t at = *offset;
  while (at < size) {
    switch (data[at]) {
      case ',': *offset = at; return true;
      case '!':
        if (size - at < 3) return false;
        if (data[at + 1] == 0xF9) {  // graphic control: fixed size, transparency unused
          at += data[at + 2] + 4;
          break;
        }
        for (at += 2; at < size && data[at] != 0;) at += data[at] + 1;
        ++at;
        break;
      default: return false;  // the trailer, or a byte that begins no known block
    }
  }
  return false;
}

struct Descriptor {
  int left, top, width, height;
  uint8_t flags;
};

bool decodeFirstImage(const uint8_t *data, uint32_t size, uint32_t offset, uint32_t *palette,
                 KImage *image) {
  if (size - offset < 10) return false;
  const uint8_t *d = data + offset;
  Descriptor desc{readLe16(d + 1), readLe16(d + 3), readLe16(d + 5), readLe16(d + 7), d[9]};
  offset += 10;
  if (!readColorTable(data, size, &offset, desc.flags, palette)) return false;

  int screenWidth = readLe16(data + 6), screenHeight = readLe16(data + 8);
  int width = std::max(screenWidth, desc.left + desc.width);
  int height = std::max(screenHeight, desc.top + desc.height);
  if (!kimage::checkSize("GIF", width, height)) return false;
  int minimumCodeSize = offset < size ? data[offset++] : 2;
  if (minimumCodeSize < 1 || minimumCodeSize > 8) {
    KSystem::log("GIF: invalid LZW minimum code size of %d", minimumCodeSize);
    return false;
  }
  uint32_t *pixels = kimage::allocatePixels("GIF", width, height);
  if (!pixels) return false;
  uint32_t background = palette[data[11]];
  for (size_t i = 0, n = size_t(width) * height; i < n; ++i) pixels[i] = background;

  GifImageWriter writer(pixels, width, desc.left, desc.top, desc.width, desc.height,
                        (desc.flags & 0x40) != 0, palette);
  GifLzwDecoder lzw;
  GifLzwStatus status = lzw.decode(data + offset, data + size, minimumCodeSize, &writer);
  if (status != GifLzwStatus::kDone) {
    KSystem::log(status == GifLzwStatus::kInvalidCode ? "GIF: invalid LZW code"
                                                      : "GIF: stack overflow");
    delete[] pixels;
    return false;
  }
  image->width = width;
  image->height = height;
  image->pixels = pixels;
  return true;
}

}  // namespace

bool KImageHandlerGif::decode(const uint8_t *data, uint32_t size, KImage *image) {
  kimage::resetImage(image);
  if (!data || size <= 12 || data[0] != 'G' || data[1] != 'I' || data[2] != 'F') return false;

  uint32_t palette[256];  // a grey ramp until colour tables replace entries
  for (uint32_t i = 0; i < 256; ++i) palette[i] = makePixel(i, i, i);
  uint32_t offset = kHeaderSize;
  if (!readColorTable(data, size, &offset, data[10], palette)) return false;
  if (!findImage(data, size, &offset)) return false;
  if (!decodeFirstImage(data, size, offset, palette, image)) return false;
  image->hasAlpha = false;
  image->highQuality = true;
  return true;
}

bool KImageHandlerGif::encode(uint8_t **outBuffer, uint32_t *outSize, const KImage *,
                              int32_t) {
  *outBuffer = nullptr;
  *outSize = 0;
  KSystem::log("GIF: encoding isn't supported");
  return false;
}
