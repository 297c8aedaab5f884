// KImageHandlerBmp: BMP decoding (core and info headers, palettes, bit fields, RLE8, RLE4) and
// encoding.
//
// File header (14 bytes): "BM", file size, two reserved words, pixel data offset at byte 10.
// Info header from byte 14: its size, then width and height (16-bit in the 12-byte core
// header, 32-bit otherwise), planes, bit depth, compression at byte 30, colours used at 46.
#include "engine/codecs/image_handler_bmp.h"

#include <bit>
#include <new>

#include "engine/codecs/bmp_rle.h"
#include "engine/codecs/image_support.h"
#include "engine/system/system.h"

using kimage::makePixel;
using kimage::readLe16;
using kimage::readLe32;

namespace {

enum Compression : uint32_t { kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3 };

bool tooShort() {
  KSystem::log("BMP: file is too short");
  return false;
}

// One colour channel of a bit-field pixel: where it sits and how wide it is.
struct Channel {
  int shift = 0, bits = 0;
  explicit Channel(uint32_t mask) {
    if (!mask) return;
    shift = std::countr_zero(mask);
    bits = std::bit_width(mask >> shift);
  }
  // The channel's value brought to 8 bits, low bits zero when it is narrower.
  uint32_t get(uint32_t v) const {
    if (!bits) return 0;
    uint32_t value = (v >> shift) & ((uint64_t{1} << bits) - 1);
    return bits >= 8 ? value >> (bits - 8) : value << (8 - bits);
  }
};

struct Header {
  int64_t width = 0, height = 0;
  bool topDown = false;
  int depth = 0;
  uint32_t compression = kRgb;
  uint32_t dataOffset = 0;
  uint64_t paletteStart = 0;
  uint32_t paletteEntrySize = 4;
  uint32_t colorsUsed = 0;
};

// Returns false (silently for unknown header sizes, as other readers do) when unreadable.
bool readHeader(const uint8_t *data, uint32_t size, Header *h) {
  if (size < 18) return tooShort();
  h->dataOffset = readLe32(data + 10);
  uint32_t headerSize = readLe32(data + 14);
  h->paletteStart = 14 + uint64_t{headerSize};
  if (headerSize == 12) {
    if (size < 26) return tooShort();
    h->width = readLe16(data + 18);
    h->height = readLe16(data + 20);
    h->depth = readLe16(data + 24);
    h->paletteEntrySize = 3;
    return true;
  }
  if (headerSize < 40) return false;
  if (size < 54) return tooShort();
  h->width = int32_t(readLe32(data + 18));
  h->height = int32_t(readLe32(data + 22));
  h->depth = readLe16(data + 28);
  h->compression = readLe32(data + 30);
  h->colorsUsed = readLe32(data + 46);
  if (h->height < 0) {
    h->topDown = true;
    h->height = -h->height;
  }
  return true;
}

// The colour table: entries become opaque words; only what the file holds is kept.
struct Palette {
  uint32_t entries[256];
  uint32_t count = 0;
  uint32_t firstAsStored = 0;  // entry 0 with its fourth byte as alpha (run-length fill)
};

void readPalette(const uint8_t *data, uint32_t size, const Header &h, Palette *p) {
  if (h.depth > 8) return;
  uint32_t count = 1u << h.depth;
  if (h.colorsUsed && h.colorsUsed < count) count = h.colorsUsed;
  uint64_t fits = h.paletteStart < size ? (size - h.paletteStart) / h.paletteEntrySize : 0;
  p->count = count < fits ? count : uint32_t(fits);
  const uint8_t *entry = data + h.paletteStart;
  for (uint32_t i = 0; i < p->count; ++i, entry += h.paletteEntrySize)
    p->entries[i] = makePixel(entry[2], entry[1], entry[0]);
  if (p->count && h.paletteEntrySize == 4)
    p->firstAsStored = (p->entries[0] & 0xFFFFFF) | (uint32_t(data[h.paletteStart + 3]) << 24);
}

bool badIndex(uint32_t index, const Palette &palette) {
  KSystem::log("BMP: palette index %u is out of range (the palette has %u entries)", index,
               palette.count);
  return false;
}

// Converts one stored row of an uncompressed or bit-field picture.
struct RowReader {
  int depth;
  const Palette *palette;
  Channel red{0}, green{0}, blue{0};
  bool wordAsIs = false;  // 32-bit words whose top byte is alpha
  uint32_t badIndex = 0;

  bool indexed(const uint8_t *src, int width, uint32_t *dst) {
    int perByte = 8 / depth;
    uint32_t mask = (1u << depth) - 1;
    for (int x = 0; x < width; ++x) {
      int shift = 8 - depth * (x % perByte + 1);
      uint32_t index = (src[x / perByte] >> shift) & mask;
      if (index >= palette->count) {
        badIndex = index;
        return false;
      }
      dst[x] = palette->entries[index];
    }
    return true;
  }

  bool row(const uint8_t *src, int width, uint32_t *dst) {
    if (depth <= 8) {
      if (depth == 8 && palette->count == 256) {
        for (int x = 0; x < width; ++x) dst[x] = palette->entries[src[x]];
        return true;
      }
      return indexed(src, width, dst);
    }
    if (depth == 24) {
      for (int x = 0; x < width; ++x, src += 3) dst[x] = makePixel(src[2], src[1], src[0]);
    } else if (wordAsIs) {
      for (int x = 0; x < width; ++x, src += 4) dst[x] = readLe32(src);
    } else {
      int bytes = depth / 8;
      for (int x = 0; x < width; ++x, src += bytes) {
        uint32_t v = bytes == 2 ? readLe16(src) : readLe32(src);
        dst[x] = makePixel(red.get(v), green.get(v), blue.get(v));
      }
    }
    return true;
  }
};

// Sets up the reader for compression 0 or 3; false with the message for unsupported forms.
bool setUpRows(const uint8_t *data, uint32_t size, const Header &h, RowReader *reader,
               bool *hasAlpha) {
  if (h.compression == kRgb) {
    if (h.depth != 1 && h.depth != 4 && h.depth != 8 && h.depth != 16 && h.depth != 24 &&
        h.depth != 32) {
      KSystem::log("BMP: unsupported bit depth of %d for uncompressed data", h.depth);
      return false;
    }
    reader->red = Channel(0x7C00);
    reader->green = Channel(0x3E0);
    reader->blue = Channel(0x1F);
    reader->wordAsIs = *hasAlpha = h.depth == 32;
    return true;
  }
  if (h.depth != 16 && h.depth != 32) {
    KSystem::log("BMP: unsupported bit depth of %d for bitfields method", h.depth);
    return false;
  }
  if (size < 66) return tooShort();
  uint32_t red = readLe32(data + 54), green = readLe32(data + 58), blue = readLe32(data + 62);
  reader->red = Channel(red);
  reader->green = Channel(green);
  reader->blue = Channel(blue);
  reader->wordAsIs = *hasAlpha =
      h.depth == 32 && red == 0xFF0000 && green == 0xFF00 && blue == 0xFF;
  return true;
}

// Most writers of 32-bit pictures leave the fourth byte unused, as 0. A picture whose every
// alpha byte is 0 is taken as one of those, opaque, since a wholly invisible one is never
// what was meant; any other alpha is kept.
bool opaqueWhenAlphaUnused(uint32_t *pixels, size_t count) {
  for (size_t i = 0; i < count; ++i)
    if (pixels[i] >> 24) return false;
  for (size_t i = 0; i < count; ++i) pixels[i] |= 0xFF000000u;
  return true;
}

bool decodeRows(const uint8_t *data, uint32_t size, const Header &h, const Palette &palette,
                KImage *image) {
  RowReader reader{h.depth, &palette};
  bool hasAlpha = false;
  if (!setUpRows(data, size, h, &reader, &hasAlpha)) return false;
  if (h.depth <= 8 && palette.count == 0) return tooShort();

  uint64_t rowBytes = (uint64_t(h.width) * h.depth + 7) / 8;
  uint64_t stride = (uint64_t(h.width) * h.depth + 31) / 32 * 4;
  if (uint64_t{h.dataOffset} + stride * (h.height - 1) + rowBytes > size) return tooShort();
  uint32_t *pixels = kimage::allocatePixels("BMP", h.width, h.height);
  if (!pixels) return false;

  int width = int(h.width), height = int(h.height);
  const uint8_t *src = data + h.dataOffset;
  for (int row = 0; row < height; ++row, src += stride) {
    int y = h.topDown ? row : height - 1 - row;
    if (!reader.row(src, width, pixels + size_t(y) * width)) {
      delete[] pixels;
      return badIndex(reader.badIndex, palette);
    }
  }
  if (hasAlpha && opaqueWhenAlphaUnused(pixels, size_t(width) * height)) hasAlpha = false;
  image->pixels = pixels;
  image->hasAlpha = hasAlpha;
  return true;
}

bool decodeRunLength(const uint8_t *data, uint32_t size, const Header &h, const Palette &palette,
                     KImage *image) {
  bool rle8 = h.compression == kRle8;
  if (h.depth != (rle8 ? 8 : 4)) {
    KSystem::log(rle8 ? "BMP: unsupported bit depth of %d for RLE8 method"
                      : "BMP: unsupported bit depth of %d for RLE4 method",
                 h.depth);
    return false;
  }
  if (palette.count == 0 || h.dataOffset >= size) return tooShort();
  uint32_t *pixels = kimage::allocatePixels("BMP", h.width, h.height);
  if (!pixels) return false;

  BmpRunTarget target{pixels, int(h.width), int(h.height), h.topDown, palette.entries,
                      palette.count, palette.firstAsStored};
  BmpRunStatus status = decodeBmpRuns(data + h.dataOffset, size - h.dataOffset, rle8, &target);
  if (status != BmpRunStatus::kDone) {
    delete[] pixels;
    if (status == BmpRunStatus::kBadIndex) return badIndex(target.badIndex, palette);
    KSystem::log("BMP: end of file met while decompressing");
    return false;
  }
  image->pixels = pixels;
  return true;
}

}  // namespace

bool KImageHandlerBmp::decode(const uint8_t *data, uint32_t size, KImage *image) {
  kimage::resetImage(image);
  if (!data || size < 14 || data[0] != 'B' || data[1] != 'M') return false;
  Header h;
  if (!readHeader(data, size, &h)) return false;
  if (!kimage::checkSize("BMP", h.width, h.height)) return false;
  Palette palette;
  readPalette(data, size, h, &palette);

  bool ok;
  switch (h.compression) {
    case kRgb:
    case kBitFields: ok = decodeRows(data, size, h, palette, image); break;
    case kRle8:
    case kRle4: ok = decodeRunLength(data, size, h, palette, image); break;
    default:
      KSystem::log("BMP: unsupported compression method %d", int32_t(h.compression));
      return false;
  }
  if (!ok) return false;
  image->width = int32_t(h.width);
  image->height = int32_t(h.height);
  image->highQuality = true;
  return true;
}

bool KImageHandlerBmp::encode(uint8_t **outBuffer, uint32_t *outSize, const KImage *image,
                              int32_t /*quality*/) {
  *outBuffer = nullptr;
  *outSize = 0;
  if (!kimage::checkEncodable("BMP", image)) return false;
  uint32_t bytes = image->hasAlpha ? 4 : 3;
  uint32_t stride = (image->width * bytes + 3) & ~3u;
  uint32_t dataSize = stride * image->height;
  uint32_t total = 54 + dataSize;
  uint8_t *out = new (std::nothrow) uint8_t[total]();
  if (!out) {
    KSystem::log("BMP: out of memory for encoding");
    return false;
  }
  auto put32 = [out](int at, uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at + i] = uint8_t(v >> (8 * i));
  };
  out[0] = 'B';
  out[1] = 'M';
  put32(2, total);
  put32(10, 54);
  put32(14, 40);
  put32(18, image->width);
  put32(22, image->height);
  out[26] = 1;
  out[28] = uint8_t(bytes * 8);
  put32(34, dataSize);
  put32(38, 2835);
  put32(42, 2835);

  // Input words hold red in bits 0-7, green 8-15, blue 16-23, alpha 24-31.
  for (int y = image->height - 1, row = 0; y >= 0; --y, ++row) {
    const uint32_t *src = image->pixels + size_t(y) * image->width;
    uint8_t *dst = out + 54 + size_t(row) * stride;
    for (int x = 0; x < image->width; ++x, dst += bytes) {
      uint32_t v = src[x];
      dst[0] = uint8_t(v >> 16);
      dst[1] = uint8_t(v >> 8);
      dst[2] = uint8_t(v);
      if (bytes == 4) dst[3] = uint8_t(v >> 24);
    }
  }
  *outBuffer = out;
  *outSize = total;
  return true;
}
