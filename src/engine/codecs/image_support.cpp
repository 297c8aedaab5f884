// Helpers shared by the codecs: size limits, pixel allocation, encoder checks.
#include "engine/codecs/image_support.h"

#include <cstring>
#include <new>

#include "engine/system/system.h"

namespace kimage {

// Zero or negative sides are rejected first, and each side is then at most kMaxDimension, so the
// product cannot overflow. With the default limit of 2^26 pixels, 8192x8192 passes and 16384x8192
// (2^27) fails.
bool checkSize(const char *tag, int64_t width, int64_t height) {
  if (width > 0 && height > 0 && width <= kMaxDimension && height <= kMaxDimension &&
      width * height <= kMaxPixels)
    return true;
  KSystem::log("%s: unsupported picture size of %lldx%lld", tag, static_cast<long long>(width),
               static_cast<long long>(height));
  return false;
}

uint32_t *allocatePixels(const char *tag, int64_t width, int64_t height) {
  // The sizes must already have passed checkSize. The nothrow form yields null instead of
  // throwing, and the caller owns the array and frees it with delete[].
  uint32_t *pixels = new (std::nothrow) uint32_t[static_cast<size_t>(width * height)];
  if (!pixels)
    KSystem::log("%s: out of memory for a picture of %lldx%lld", tag,
                 static_cast<long long>(width), static_cast<long long>(height));
  return pixels;
}

void resetImage(KImage *image) {
  image->release();
  image->format = KImage::kFormatPixels;
  image->width = 0;
  image->height = 0;
  image->hasAlpha = false;
  image->highQuality = true;
}

bool checkEncodable(const char *tag, const KImage *image) {
  // The width is widened to 64 bits before multiplying, so large int sides cannot overflow the
  // product.
  if (image && image->pixels && image->format == KImage::kFormatPixels && image->width > 0 &&
      image->height > 0 && int64_t{image->width} * image->height <= kMaxPixels)
    return true;
  KSystem::log("%s: nothing to encode (format %d, %dx%d, %s)", tag, image ? image->format : 0,
               image ? image->width : 0, image ? image->height : 0,
               image && image->pixels ? "pixels" : "no pixels");
  return false;
}

uint8_t *copyOut(const uint8_t *bytes, size_t size) {
  // An empty copy still gets a one-byte array, so the result is null only when allocation fails;
  // bytes is not read in that case.
  uint8_t *out = new (std::nothrow) uint8_t[size ? size : 1];
  if (out && size) memcpy(out, bytes, size);
  return out;
}

}  // namespace kimage
