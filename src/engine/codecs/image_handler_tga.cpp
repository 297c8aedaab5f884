// KImageHandlerTga: TGA decoding (colour-mapped, 15/16/24/32-bit, grey, run-length) and
// encoding.
//
// The 18-byte header: byte 0 ID length, 1 colour-map type, 2 image type (bit 3: run-length),
// 3-4 first map entry, 5-6 map length, 7 map entry bits, 12-13 width, 14-15 height, 16 pixel
// depth, 17 descriptor (bit 4: rows right to left, bit 5: top row first). Image types 3 and
// 11 are grey: 8-bit levels, or 16 bits of level then alpha.
#include "engine/codecs/image_handler_tga.h"

#include <new>

#include "engine/codecs/image_support.h"
#include "engine/system/system.h"

using kimage::makePixel;
using kimage::readLe16;

namespace {

constexpr uint32_t kHeaderSize = 18;

// How stored pixels become words: the depth and, for 8-bit indices, the colour map (grey
// levels for grey pictures).
struct PixelForm {
  int depth = 0;
  bool grey = false;  // 8-bit levels through the grey map, or 16-bit level and alpha
  uint32_t bytes = 0;
  uint32_t palette[256];
  uint32_t paletteSize = 0;
  int badIndex = -1;  // set when an index past the colour map was met
};

inline uint32_t from555(uint32_t v) {
  return makePixel(((v >> 10) & 31) << 3, ((v >> 5) & 31) << 3, (v & 31) << 3);
}

// Converts n stored pixels into words written at dst, dst + step, ...
bool convert(PixelForm &form, const uint8_t *src, int n, uint32_t *dst, int step) {
  switch (form.depth) {
    case 8:
      for (int i = 0; i < n; ++i, dst += step) {
        if (src[i] >= form.paletteSize) {
          form.badIndex = src[i];
          return false;
        }
        *dst = form.palette[src[i]];
      }
      return true;
    case 15:
    case 16:
      if (form.grey) {
        for (int i = 0; i < n; ++i, src += 2, dst += step)
          *dst = makePixel(src[0], src[0], src[0], src[1]);
        return true;
      }
      for (int i = 0; i < n; ++i, src += 2, dst += step) *dst = from555(readLe16(src));
      return true;
    case 24:
      for (int i = 0; i < n; ++i, src += 3, dst += step) *dst = makePixel(src[2], src[1], src[0]);
      return true;
    default:
      for (int i = 0; i < n; ++i, src += 4, dst += step) *dst = kimage::readLe32(src);
      return true;
  }
}

bool tooShort() {
  KSystem::log("TGA: file is too short");
  return false;
}

bool badIndex(const PixelForm &form) {
  KSystem::log("TGA: color map index %d is out of range (the map has %u entries)", form.badIndex,
               form.paletteSize);
  return false;
}

// Reads the colour map after the ID field. Without one, and always in grey pictures (a map
// there is skipped), 8-bit pixels are grey levels.
bool readColorMap(const uint8_t *data, uint32_t size, uint32_t *offset, PixelForm *form) {
  if (data[1] != 0) {
    if (data[7] != 24) {
      KSystem::log("TGA: unsupported color map entry size of %d bits", data[7]);
      return false;
    }
    uint32_t length = readLe16(data + 5);
    if (size - *offset < length * 3) return tooShort();
    const uint8_t *entry = data + *offset;
    form->paletteSize = length < 256 ? length : 256;
    for (uint32_t i = 0; i < form->paletteSize; ++i, entry += 3)
      form->palette[i] = makePixel(entry[2], entry[1], entry[0]);
    *offset += length * 3;
  }
  if (data[1] == 0 || form->grey) {
    for (uint32_t i = 0; i < 256; ++i) form->palette[i] = makePixel(i, i, i);
    form->paletteSize = 256;
  }
  return true;
}

struct Layout {
  int width, height;
  bool bottomUp, rightToLeft;
  uint32_t *rowStart(uint32_t *pixels, int row) const {
    int y = bottomUp ? height - 1 - row : row;
    return pixels + size_t(y) * width + (rightToLeft ? width - 1 : 0);
  }
  int step() const { return rightToLeft ? -1 : 1; }
};

bool endOfData() {
  KSystem::log("TGA: end of file met while decompressing");
  return false;
}

// The caller has checked that the data holds every row.
bool decodeRaw(const uint8_t *src, PixelForm &form, const Layout &layout, uint32_t *pixels) {
  uint64_t rowBytes = uint64_t(layout.width) * form.bytes;
  for (int row = 0; row < layout.height; ++row, src += rowBytes)
    if (!convert(form, src, layout.width, layout.rowStart(pixels, row), layout.step()))
      return badIndex(form);
  return true;
}

// Packets never cross a row end; each row is filled exactly.
bool decodeRle(const uint8_t *src, uint32_t available, PixelForm &form, const Layout &layout,
               uint32_t *pixels) {
  const uint8_t *end = src + available;
  int step = layout.step();
  for (int row = 0; row < layout.height; ++row) {
    uint32_t *dst = layout.rowStart(pixels, row);
    for (int x = 0; x < layout.width;) {
      if (src == end) return endOfData();
      uint8_t header = *src++;
      int count = (header & 127) + 1;
      if (x + count > layout.width) {
        KSystem::log(
            "TGA: decompressing past the end of the current scanline at %d,%d; length was %d", x,
            row, count);
        return false;
      }
      uint32_t need = (header & 128) ? form.bytes : form.bytes * count;
      if (uint32_t(end - src) < need) return endOfData();
      if (header & 128) {
        uint32_t value;
        if (!convert(form, src, 1, &value, 1)) return badIndex(form);
        for (int i = 0; i < count; ++i, dst += step) *dst = value;
      } else {
        if (!convert(form, src, count, dst, step)) return badIndex(form);
        dst += step * count;
      }
      src += need;
      x += count;
    }
  }
  return true;
}

}  // namespace

bool KImageHandlerTga::decode(const uint8_t *data, uint32_t size, KImage *image) {
  kimage::resetImage(image);
  if (!data || size < kHeaderSize || size < kHeaderSize + data[0]) return tooShort();
  uint32_t offset = kHeaderSize + data[0];

  PixelForm form;
  form.grey = (data[2] & ~8) == 3;
  if (!readColorMap(data, size, &offset, &form)) return false;
  form.depth = data[16];
  bool supported = form.grey ? form.depth == 8 || form.depth == 16
                             : form.depth == 8 || form.depth == 15 || form.depth == 16 ||
                                   form.depth == 24 || form.depth == 32;
  if (!supported) {
    KSystem::log("TGA: unsupported pixel depth of %d", form.depth);
    return false;
  }
  form.bytes = (form.depth + 7) / 8;

  Layout layout{readLe16(data + 12), readLe16(data + 14), (data[17] & 0x20) == 0,
                (data[17] & 0x10) != 0};
  if (!kimage::checkSize("TGA", layout.width, layout.height)) return false;
  // Refuse pictures the remaining bytes cannot hold before allocating: raw pixels take their
  // full size, and a run packet of 2 bytes or more gives at most 128 pixels.
  bool runLength = (data[2] & 8) != 0;
  uint64_t count = uint64_t(layout.width) * layout.height, available = size - offset;
  if (runLength ? count > available / 2 * 128 + 128 : count * form.bytes > available)
    return runLength ? endOfData() : tooShort();
  uint32_t *pixels = kimage::allocatePixels("TGA", layout.width, layout.height);
  if (!pixels) return false;

  bool ok = runLength ? decodeRle(data + offset, size - offset, form, layout, pixels)
                      : decodeRaw(data + offset, form, layout, pixels);
  if (!ok) {
    delete[] pixels;
    return false;
  }
  image->width = layout.width;
  image->height = layout.height;
  image->hasAlpha = form.depth == 32 || (form.grey && form.depth == 16);
  image->highQuality = true;
  image->pixels = pixels;
  return true;
}

bool KImageHandlerTga::encode(uint8_t **outBuffer, uint32_t *outSize, const KImage *image,
                              int32_t /*quality*/) {
  *outBuffer = nullptr;
  *outSize = 0;
  if (!kimage::checkEncodable("TGA", image)) return false;
  if (image->width > 65535 || image->height > 65535) {
    KSystem::log("TGA: picture of %dx%d is too large to encode", image->width, image->height);
    return false;
  }
  uint32_t bytes = image->hasAlpha ? 4 : 3;
  size_t total = kHeaderSize + size_t(image->width) * image->height * bytes;
  uint8_t *out = new (std::nothrow) uint8_t[total]();
  if (!out) {
    KSystem::log("TGA: out of memory for encoding");
    return false;
  }
  out[2] = 2;
  out[12] = uint8_t(image->width);
  out[13] = uint8_t(image->width >> 8);
  out[14] = uint8_t(image->height);
  out[15] = uint8_t(image->height >> 8);
  out[16] = uint8_t(bytes * 8);

  // Input words hold red in bits 0-7, green 8-15, blue 16-23, alpha 24-31.
  uint8_t *dst = out + kHeaderSize;
  for (int y = image->height - 1; y >= 0; --y) {
    const uint32_t *src = image->pixels + size_t(y) * image->width;
    for (int x = 0; x < image->width; ++x, dst += bytes) {
      uint32_t v = src[x];
      dst[0] = uint8_t(v >> 16);
      dst[1] = uint8_t(v >> 8);
      dst[2] = uint8_t(v);
      if (bytes == 4) dst[3] = uint8_t(v >> 24);
    }
  }
  *outBuffer = out;
  *outSize = uint32_t(total);
  return true;
}
