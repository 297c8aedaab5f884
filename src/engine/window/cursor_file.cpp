// Windows cursor files: a directory of images, each a PNG stream or a bottom-up DIB
// (1, 4, 8, 24 or 32 bits a pixel) followed by a 1-bit transparency (AND) mask.
#include "engine/window/cursor_file.h"

#include <cstring>

#include "engine/codecs/image.h"
#include "engine/system/system.h"

namespace {

// The largest side accepted; because a directory byte of 0 means 256, every size the directory can
// state passes this limit.
constexpr int32_t kMaxSide = 256;

// Little-endian readers; the callers check beforehand that the bytes lie inside the data.
uint16_t read16(const uint8_t *p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
uint32_t read32(const uint8_t *p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
         static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

// One directory entry: the hot spot, then the image's byte count and its offset from the start of
// the file.
struct Entry {
  int32_t width, height, hotX, hotY;
  uint32_t size, offset;
};

// Largest image up to 64 pixels wide, else the smallest.
int32_t pickEntry(const std::vector<Entry> &entries) {
  // An entry up to 64 wide always beats a wider one; among fitting entries the larger area wins,
  // among wide ones the smaller, and ties keep the earlier entry. Widths 32, 48 and 128 pick 48,
  // while 128 and 256 alone pick 128. -1 is returned only for an empty list.
  int32_t best = -1;
  for (int32_t i = 0; i < static_cast<int32_t>(entries.size()); i++) {
    const Entry &e = entries[i];
    if (best < 0) { best = i; continue; }
    const Entry &b = entries[best];
    bool eFits = e.width <= 64, bFits = b.width <= 64;
    if (eFits != bFits) {
      if (eFits) best = i;
    } else if (eFits ? e.width * e.height > b.width * b.height
                     : e.width * e.height < b.width * b.height) {
      best = i;
    }
  }
  return best;
}

bool decodePng(const uint8_t *data, uint32_t size, const char *name, KCursorImage &out) {
  KImage image;
  // Only a decode into plain pixels is accepted.
  if (!KImageHandler::decodeImage(K_IMAGE_PNG, data, size, &image) || !image.pixels ||
      image.format != KImage::kFormatPixels) {
    KSystem::log("Cursor: %s: undecodable PNG image, ERROR", name);
    return false;
  }
  if (image.width <= 0 || image.height <= 0 || image.width > kMaxSide || image.height > kMaxSide) {
    KSystem::log("Cursor: %s: image of %dx%d pixels, ERROR", name, image.width, image.height);
    return false;
  }
  out.width = image.width;
  out.height = image.height;
  // width * height pixels are taken as packed rows, the layout KCursorImage uses.
  out.pixels.assign(image.pixels, image.pixels + static_cast<size_t>(image.width) * image.height);
  return true;
}

// A parsed bitmap whose pointers point into the caller's bytes; height counts the colour rows
// only.
struct Dib {
  const uint8_t *data;
  uint32_t size;
  int32_t width, height, bits;
  const uint8_t *palette;  // 4 bytes a colour: blue, green, red, unused
  uint32_t paletteCount;
  uint32_t colorStride, maskStride;
  const uint8_t *colorRows, *maskRows;
};

uint32_t colorAt(const Dib &dib, int32_t x, int32_t row) {
  const uint8_t *line = dib.colorRows + static_cast<size_t>(row) * dib.colorStride;
  uint32_t index = 0;
  switch (dib.bits) {
    // A 32-bit pixel keeps its stored alpha, which decodeDib may replace by the mask.
    case 32: return read32(line + x * 4);
    case 24: return 0xFF000000u | line[x * 3 + 2] << 16 | line[x * 3 + 1] << 8 | line[x * 3];
    case 8: index = line[x]; break;
    // The high nibble is the even pixel: byte 0x3A gives 3 at x 0 and 10 at x 1.
    case 4: index = (line[x / 2] >> (x % 2 ? 0 : 4)) & 15; break;
    default: index = (line[x / 8] >> (7 - x % 8)) & 1; break;
  }
  // An index beyond the palette gives opaque black instead of reading past the palette.
  if (index >= dib.paletteCount) return 0xFF000000u;
  const uint8_t *c = dib.palette + index * 4;
  return 0xFF000000u | c[2] << 16 | c[1] << 8 | c[0];
}

bool maskAt(const Dib &dib, int32_t x, int32_t row) {
  const uint8_t *line = dib.maskRows + static_cast<size_t>(row) * dib.maskStride;
  // The most significant bit is the leftmost pixel; a set bit is treated as transparent by
  // decodeDib.
  return (line[x / 8] >> (7 - x % 8)) & 1;
}

bool parseDib(const uint8_t *data, uint32_t size, const char *name, Dib &dib) {
  // The header size stored at the start must be at least 40 and must lie within the data.
  if (size < 40 || read32(data) < 40 || read32(data) > size) {
    KSystem::log("Cursor: %s: truncated bitmap header, ERROR", name);
    return false;
  }
  uint32_t headerSize = read32(data);
  dib.width = static_cast<int32_t>(read32(data + 4));
  // The stored height covers the colour image and the mask stacked together, so a 32x32 cursor
  // stores 64; a negative height stays negative and is rejected below.
  dib.height = static_cast<int32_t>(read32(data + 8)) / 2;  // colour rows and mask rows
  dib.bits = read16(data + 14);
  uint32_t compression = read32(data + 16);
  if (dib.width <= 0 || dib.height <= 0 || dib.width > kMaxSide || dib.height > kMaxSide) {
    KSystem::log("Cursor: %s: bitmap of %dx%d pixels, ERROR", name, dib.width, dib.height);
    return false;
  }
  if (compression != 0 || (dib.bits != 1 && dib.bits != 4 && dib.bits != 8 && dib.bits != 24 &&
                           dib.bits != 32)) {
    KSystem::log("Cursor: %s: unsupported bitmap (%d bits, compression %u), ERROR", name,
                 dib.bits, compression);
    return false;
  }
  uint32_t used = read32(data + 32);
  // The palette holds the used-colour count when it is nonzero and below 2^bits, otherwise 2^bits
  // entries; it is empty above 8 bits. 4 bits with a count of 0 gives 16 entries.
  dib.paletteCount = dib.bits <= 8 ? (used && used < (1u << dib.bits) ? used : 1u << dib.bits) : 0;
  // Rows are padded to 4 bytes: 24 bits at width 5 give (120 + 31) / 32 * 4 = 16 bytes, and the
  // mask at width 5 gives 4.
  dib.colorStride = (static_cast<uint32_t>(dib.width) * dib.bits + 31) / 32 * 4;
  dib.maskStride = (static_cast<uint32_t>(dib.width) + 31) / 32 * 4;
  // The sum is computed in 64 bits, so large strides or heights cannot wrap before the comparison.
  uint64_t needed = static_cast<uint64_t>(headerSize) + dib.paletteCount * 4u +
                    static_cast<uint64_t>(dib.colorStride + dib.maskStride) * dib.height;
  if (needed > size) {
    KSystem::log("Cursor: %s: bitmap data ends early (%u of %llu bytes), ERROR", name, size,
                 static_cast<unsigned long long>(needed));
    return false;
  }
  // The palette follows the header, the colour rows follow the palette, and the mask rows follow
  // the colour rows.
  dib.palette = data + headerSize;
  dib.colorRows = dib.palette + dib.paletteCount * 4;
  dib.maskRows = dib.colorRows + static_cast<size_t>(dib.colorStride) * dib.height;
  return true;
}

bool decodeDib(const uint8_t *data, uint32_t size, const char *name, KCursorImage &out) {
  Dib dib{};
  if (!parseDib(data, size, name, dib)) return false;
  out.width = dib.width;
  out.height = dib.height;
  out.pixels.assign(static_cast<size_t>(dib.width) * dib.height, 0);
  // A 32-bit image whose alpha is all zero predates alpha cursors: its mask decides.
  bool useAlpha = false;
  // The scan stops at the first nonzero alpha; other bit depths always use the mask.
  for (int32_t row = 0; dib.bits == 32 && row < dib.height && !useAlpha; row++) {
    for (int32_t x = 0; x < dib.width; x++) {
      if (colorAt(dib, x, row) >> 24) { useAlpha = true; break; }
    }
  }
  for (int32_t y = 0; y < dib.height; y++) {
    // Row 0 in the file is the bottom line of the picture.
    int32_t row = dib.height - 1 - y;  // bottom-up
    for (int32_t x = 0; x < dib.width; x++) {
      uint32_t color = colorAt(dib, x, row);
      // A set mask bit gives a fully transparent 0; otherwise the colour is made opaque.
      if (!useAlpha) color = maskAt(dib, x, row) ? 0 : (color | 0xFF000000u);
      out.pixels[static_cast<size_t>(y) * dib.width + x] = color;
    }
  }
  return true;
}

}  // namespace

bool decodeCursorFile(const uint8_t *data, uint32_t size, const char *name, KCursorImage &out) {
  // The output is cleared first, so every early return leaves an empty image.
  out = KCursorImage{};
  if (!name) name = "(memory)";
  // Reserved word 0 and type 2; the header is 6 bytes, followed by 16 bytes per entry.
  if (!data || size < 6 || read16(data) != 0 || read16(data + 2) != 2) {
    KSystem::log("Cursor: %s: not a cursor file, ERROR", name);
    return false;
  }
  uint32_t count = read16(data + 4);
  // count is at most 65535, so count * 16 + 6 cannot wrap in 32 bits.
  if (count == 0 || 6 + count * 16 > size) {
    KSystem::log("Cursor: %s: bad image directory (%u entries), ERROR", name, count);
    return false;
  }
  std::vector<Entry> entries;
  for (uint32_t i = 0; i < count; i++) {
    const uint8_t *e = data + 6 + i * 16;
    // A width or height byte of 0 means 256; bytes 4 and 6 hold the hot spot.
    Entry entry{e[0] ? e[0] : 256, e[1] ? e[1] : 256, read16(e + 4), read16(e + 6), read32(e + 8),
                read32(e + 12)};
    // Written as a subtraction, so the image's end is checked without an addition that could
    // overflow.
    if (entry.offset > size || entry.size > size - entry.offset) {
      KSystem::log("Cursor: %s: image %u lies outside the file, ERROR", name, i);
      return false;
    }
    entries.push_back(entry);
  }
  // count is at least 1 here, so pickEntry returns a valid index.
  const Entry &chosen = entries[pickEntry(entries)];
  const uint8_t *image = data + chosen.offset;
  static const uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // A PNG image is recognised by its signature rather than by the directory; anything else is
  // decoded as a DIB.
  bool ok = chosen.size >= 8 && std::memcmp(image, kPngSignature, 8) == 0
                ? decodePng(image, chosen.size, name, out)
                : decodeDib(image, chosen.size, name, out);
  if (!ok) {
    out = KCursorImage{};
    return false;
  }
  // A hot spot outside the decoded image is clamped to its last column or row: hotX 40 on an image
  // 32 wide becomes 31.
  out.hotX = chosen.hotX < out.width ? chosen.hotX : out.width - 1;
  out.hotY = chosen.hotY < out.height ? chosen.hotY : out.height - 1;
  return true;
}
