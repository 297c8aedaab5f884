// KImage and KImageHandler: decoded pictures and the per-format codecs that fill them.
#pragma once

#include <cstdint>

// A decoded picture. Owns its pixel array (made with array new); the renderer frees it once
// uploaded (release()) or the destructor does.
//
// Format 1 (32-bit pixels): rows top to bottom, no padding, one word per pixel with alpha in
// bits 24-31, red 16-23, green 8-15, blue 0-7 (bytes B,G,R,A in memory); alpha 255 when the
// file has none. Formats 2 and 3: the top level's DXT1 / DXT5 blocks as stored in the file.
struct KImage {
  static constexpr int32_t kFormatPixels = 1;
  static constexpr int32_t kFormatDxt1 = 2;
  static constexpr int32_t kFormatDxt5 = 3;

  int32_t format = kFormatPixels;
  int32_t width = 0;
  int32_t height = 0;
  bool hasAlpha = false;     // the alpha channel carries meaning
  bool highQuality = true;   // 32-bit pixels (true) or block-compressed data (false)
  uint32_t *pixels = nullptr;

  KImage() = default;
  KImage(const KImage &) = delete;
  KImage &operator=(const KImage &) = delete;
  KImage(KImage &&other) noexcept { *this = static_cast<KImage &&>(other); }
  KImage &operator=(KImage &&other) noexcept;
  ~KImage() { release(); }

  // Frees the pixels; the other fields stay.
  void release() {
    delete[] pixels;
    pixels = nullptr;
  }
  // Bytes held by pixels: 4 per pixel, or the size of the DXT blocks.
  uint32_t dataSize() const;
};

// One codec per file type. Handlers are made and destroyed per call and keep no caches.
// Encoders expect pixels with red in bits 0-7, green 8-15, blue 16-23, alpha 24-31
// (bytes R,G,B,A: the screen-capture layout), so a decoded picture encodes with red and
// blue exchanged.
class KImageHandler {
 public:
  virtual ~KImageHandler() = default;
  // Decodes a whole file held in memory. On failure logs why, returns false and leaves
  // image without pixels.
  virtual bool decode(const uint8_t *data, uint32_t size, KImage *image) = 0;
  // On success *outBuffer is a new array (array delete) of *outSize file bytes.
  virtual bool encode(uint8_t **outBuffer, uint32_t *outSize, const KImage *image,
                      int32_t quality) = 0;

  // Type number from the file name's extension: 0 ".bmp", 1 ".jpg", 2 ".tga", 3 ".png",
  // 4 ".gif", 5 ".dds"; -1 for anything else (".jpeg" included).
  static int32_t getImageType(const char *fileName);
  static bool decodeImage(int32_t type, const uint8_t *data, uint32_t size, KImage *image);
  // Encodes with quality 94.
  static bool encodeImage(int32_t type, const KImage *image, uint8_t **outBuffer,
                          uint32_t *outSize);
  // A new handler for a type number, or null for an unknown one.
  static KImageHandler *create(int32_t type);
};

constexpr int32_t K_IMAGE_BMP = 0;
constexpr int32_t K_IMAGE_JPG = 1;
constexpr int32_t K_IMAGE_TGA = 2;
constexpr int32_t K_IMAGE_PNG = 3;
constexpr int32_t K_IMAGE_GIF = 4;
constexpr int32_t K_IMAGE_DDS = 5;
