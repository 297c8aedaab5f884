// KImageHandlerPng: PNG decoding (CgBI variant included) and encoding through libpng.
//
// libpng reports errors through a callback that must not return; ours logs and jumps back to
// the setjmp in the function that drives libpng, which then frees what it made.
#include "engine/codecs/image_handler_png.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <new>
#include <vector>

#include "engine/codecs/image_support.h"
#include "engine/codecs/png_cgbi.h"
#include "engine/system/system.h"

namespace {

// Deflate never expands more than 1032 to 1, so smaller files cannot hold the picture.
constexpr uint64_t kMaxDeflateRatio = 1032;

struct MemoryReader {
  const uint8_t *data;
  size_t size, position;
};

void onError(png_structp png, png_const_charp message) {
  KSystem::log("PNG: library error: %s", message);
  png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp message) {
  KSystem::log("PNG: library warning: %s", message);
}

void readFromMemory(png_structp png, png_bytep out, size_t length) {
  auto *reader = static_cast<MemoryReader *>(png_get_io_ptr(png));
  size_t n = std::min(length, reader->size - reader->position);
  memcpy(out, reader->data + reader->position, n);
  reader->position += n;
  if (n < length) png_error(png, "read past the end of the data");
}

// Asks libpng for 8-bit RGB or RGBA samples: 16-bit stripped, small depths packed, palettes
// and small grey expanded, grey (with or without alpha) made RGB, transparency made alpha.
void setTransforms(png_structp png, png_infop info, bool cgbi) {
  int colorType = png_get_color_type(png, info);
  png_set_strip_16(png);
  png_set_packing(png);
  if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (colorType == PNG_COLOR_TYPE_GRAY) png_set_expand_gray_1_2_4_to_8(png);
  if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA)
    png_set_gray_to_rgb(png);
  if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
  // Our words are bytes B,G,R,A; CgBI files already store blue first.
  if (!cgbi) png_set_bgr(png);
}

// Spreads a row of 3-byte pixels, read into the row's last 3/4, into 4-byte words with
// alpha 255. Going forward never overwrites a pixel not yet read.
void spreadRow(uint32_t *row, int width) {
  const uint8_t *src = reinterpret_cast<const uint8_t *>(row) + width;
  for (int x = 0; x < width; ++x, src += 3)
    row[x] = kimage::makePixel(src[2], src[1], src[0]);
}

// CgBI colour is premultiplied by alpha: divide it back.
void unpremultiply(uint32_t *pixels, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    uint32_t v = pixels[i], alpha = v >> 24;
    if (alpha == 0 || alpha == 255) continue;
    uint32_t c[3];
    for (int k = 0; k < 3; ++k) c[k] = std::min(255u, ((v >> (8 * k)) & 255) * 255 / alpha);
    pixels[i] = (alpha << 24) | (c[2] << 16) | (c[1] << 8) | c[0];
  }
}

// The picture is read only when the file could hold it and the layout is 8-bit RGB(A).
bool checkLayout(png_structp png, png_infop info, size_t fileSize) {
  uint32_t width = png_get_image_width(png, info), height = png_get_image_height(png, info);
  if (!kimage::checkSize("PNG", width, height)) return false;
  uint64_t raw = uint64_t(height) * (png_get_rowbytes(png, info) + 1);
  if (raw > uint64_t(fileSize) * kMaxDeflateRatio + 4096) {
    KSystem::log("PNG: file is too short for a %ux%u picture", width, height);
    return false;
  }
  return true;
}

bool checkSamples(png_structp png, png_infop info) {
  int depth = png_get_bit_depth(png, info), channels = png_get_channels(png, info);
  if (depth != 8) {
    KSystem::log("PNG: unsupported bit depth (%d)", depth);
    return false;
  }
  if (channels != 3 && channels != 4) {
    KSystem::log("PNG: unsupported number of channels (%d)", channels);
    return false;
  }
  return true;
}

// Drives libpng over the file. Only plain data lives across the setjmp.
bool readPng(const uint8_t *data, size_t size, bool cgbi, KImage *image) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, onError, onWarning);
  if (!png) {
    KSystem::log("PNG: k_png_create_read_struct failed to initialize for decoding");
    return false;
  }
  png_infop info = png_create_info_struct(png);
  if (!info) {
    KSystem::log("PNG: k_png_create_info_struct failed to initialize for decoding");
    png_destroy_read_struct(&png, nullptr, nullptr);
    return false;
  }
  MemoryReader reader{data, size, 0};
  uint32_t *volatile pixels = nullptr;
  if (setjmp(png_jmpbuf(png))) {
    delete[] pixels;
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_set_read_fn(png, &reader, readFromMemory);
  png_set_user_limits(png, kimage::kMaxDimension, kimage::kMaxDimension);
  png_read_info(png, info);
  if (!checkLayout(png, info, size)) png_longjmp(png, 1);
  setTransforms(png, info, cgbi);
  int passes = png_set_interlace_handling(png);
  png_read_update_info(png, info);
  if (!checkSamples(png, info)) png_longjmp(png, 1);

  int width = int(png_get_image_width(png, info)), height = int(png_get_image_height(png, info));
  bool threeBytes = png_get_channels(png, info) == 3;
  pixels = kimage::allocatePixels("PNG", width, height);
  if (!pixels) png_longjmp(png, 1);
  for (int pass = 0; pass < passes; ++pass) {
    for (int y = 0; y < height; ++y) {
      uint32_t *row = pixels + size_t(y) * width;
      png_read_row(png, reinterpret_cast<png_bytep>(row) + (threeBytes ? width : 0), nullptr);
      if (threeBytes && passes == 1) spreadRow(row, width);
    }
  }
  if (threeBytes && passes > 1)
    for (int y = 0; y < height; ++y) spreadRow(pixels + size_t(y) * width, width);
  png_destroy_read_struct(&png, &info, nullptr);

  if (cgbi) unpremultiply(pixels, size_t(width) * height);
  image->pixels = pixels;
  image->width = width;
  image->height = height;
  image->hasAlpha = !threeBytes;
  return true;
}

void writeToVector(png_structp png, png_bytep bytes, size_t length) {
  auto *out = static_cast<std::vector<uint8_t> *>(png_get_io_ptr(png));
  out->insert(out->end(), bytes, bytes + length);
}

void flushNothing(png_structp) {}

bool writePng(const KImage *image, std::vector<uint8_t> *out) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, onError, onWarning);
  if (!png) {
    KSystem::log("PNG: k_png_create_write_struct failed to initialize for encoding");
    return false;
  }
  png_infop info = png_create_info_struct(png);
  if (!info) {
    KSystem::log("PNG: k_png_create_info_struct failed to initialize for encoding");
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, out, writeToVector, flushNothing);
  png_set_IHDR(png, info, image->width, image->height, 8,
               image->hasAlpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  // Input words are bytes R,G,B,A; without alpha the fourth byte is dropped.
  if (!image->hasAlpha) png_set_filler(png, 0, PNG_FILLER_AFTER);
  for (int y = 0; y < image->height; ++y)
    png_write_row(png, reinterpret_cast<png_const_bytep>(image->pixels + size_t(y) * image->width));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool KImageHandlerPng::decode(const uint8_t *data, uint32_t size, KImage *image) {
  kimage::resetImage(image);
  if (!data) return false;
  if (!isCgbiPng(data, size)) return readPng(data, size, false, image);
  std::vector<uint8_t> standard;
  return rewriteCgbiPng(data, size, &standard) &&
         readPng(standard.data(), standard.size(), true, image);
}

bool KImageHandlerPng::encode(uint8_t **outBuffer, uint32_t *outSize, const KImage *image,
                              int32_t /*quality*/) {
  *outBuffer = nullptr;
  *outSize = 0;
  if (!kimage::checkEncodable("PNG", image)) return false;
  std::vector<uint8_t> bytes;
  if (!writePng(image, &bytes)) return false;
  *outBuffer = kimage::copyOut(bytes.data(), bytes.size());
  if (!*outBuffer) return false;
  *outSize = uint32_t(bytes.size());
  return true;
}
