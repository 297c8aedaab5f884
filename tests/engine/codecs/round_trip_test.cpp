// Encoders: what BMP, TGA, PNG and JPEG write decodes back to the picture given.
#include <gtest/gtest.h>

#include <cstdio>

#include <jpeglib.h>

#include "engine/codecs/codecs_test_support.h"
#include "engine/codecs/image.h"
#include "engine/system/system.h"

using codecs_test::decoded;

namespace {

// 13 RGB pixels are 39 bytes, which BMP pads to 40 per row.
constexpr int kWidth = 13, kHeight = 7;  // odd width: BMP rows get padding

// A smooth picture (JPEG keeps it closely) in the encoders' layout: bytes R,G,B,A.
uint32_t capturePixel(int x, int y) {
  // On the 13×7 grid the channels range over r 40..184, g 60..180, b 116..200 and a 30..156. Each
  // therefore fits one byte and never spills into its neighbour when packed. For example, (12,6)
  // gives 184, 180, 116, 156.
  uint32_t r = 40 + x * 12, g = 60 + y * 20, b = 200 - x * 5 - y * 4, a = 30 + x * 10 + y;
  // Red goes in the lowest byte and alpha in the highest.
  return r | (g << 8) | (b << 16) | (a << 24);
}

// The pixels run row by row from the top, indexed y*kWidth+x. hasAlpha decides whether the encoder
// writes the alpha byte.
KImage capture(bool hasAlpha) {
  KImage image;
  image.width = kWidth;
  image.height = kHeight;
  image.hasAlpha = hasAlpha;
  image.pixels = new uint32_t[kWidth * kHeight];
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) image.pixels[y * kWidth + x] = capturePixel(x, y);
  return image;
}

TEST(RoundTrip, EncodedCapturesDecodeToTheSameColours) {
  const struct {
    int32_t type;
    bool hasAlpha;
    // The tolerance goes to pixelsAre. It is zero for the lossless formats and 12 only for JPEG.
    int tolerance;
  } cases[] = {
      {K_IMAGE_BMP, false, 0}, {K_IMAGE_BMP, true, 0}, {K_IMAGE_TGA, false, 0},
      {K_IMAGE_TGA, true, 0},  {K_IMAGE_PNG, false, 0}, {K_IMAGE_PNG, true, 0},
      {K_IMAGE_JPG, false, 12},  // quality 94; halved chroma costs most at the corners
  };
  for (const auto &c : cases) {
    KImage source = capture(c.hasAlpha);
    uint8_t *bytes = nullptr;
    uint32_t size = 0;
    // The encoder hands back a buffer that is released with delete[] below.
    ASSERT_TRUE(KImageHandler::encodeImage(c.type, &source, &bytes, &size)) << c.type;
    KImage back;
    // The result is kept in a variable, so the buffer is freed before ASSERT_TRUE can return from
    // the test.
    bool decodedOk = KImageHandler::decodeImage(c.type, bytes, size, &back);
    delete[] bytes;
    ASSERT_TRUE(decodedOk) << c.type << " alpha " << c.hasAlpha;
    EXPECT_EQ(back.hasAlpha, c.hasAlpha) << c.type;
    // Red stays red: the capture's bytes R,G,B,A come back as the word's red, green, blue.
    EXPECT_TRUE(codecs_test::pixelsAre(back, kWidth, kHeight, [&](int x, int y) {
      uint32_t v = capturePixel(x, y);
      // Without alpha, the expected alpha is 255 whatever the capture's top byte held. With alpha,
      // that byte must come back unchanged.
      return decoded(v & 255, (v >> 8) & 255, (v >> 16) & 255, c.hasAlpha ? v >> 24 : 255);
    }, c.tolerance)) << c.type << " alpha " << c.hasAlpha;
  }
}

// A decoded picture handed straight to an encoder comes out with red and blue exchanged.
TEST(RoundTrip, EncodingADecodedPictureSwapsRedAndBlue) {
  KImage image;
  // This TGA decodes to the shared pattern. The decoded words go straight to the PNG encoder,
  // which reads them in its R,G,B,A byte order.
  ASSERT_TRUE(codecs_test::decodeFixture(K_IMAGE_TGA, "tga/rgb24_top_down.tga", &image));
  uint8_t *bytes = nullptr;
  uint32_t size = 0;
  ASSERT_TRUE(KImageHandler::encodeImage(K_IMAGE_PNG, &image, &bytes, &size));
  KImage back;
  ASSERT_TRUE(KImageHandler::decodeImage(K_IMAGE_PNG, bytes, size, &back));
  delete[] bytes;
  EXPECT_TRUE(codecs_test::pixelsAre(back, 5, 3, [](int x, int y) {
    codecs_test::Rgba c = codecs_test::pattern(x, y);
    // The expectation swaps the pattern's red and blue, so it records the exchange rather than
    // hiding it.
    return decoded(c.b, c.g, c.r);
  }));
}

// Writes a JPEG of the given components straight through libjpeg.
std::vector<uint8_t> jpegOf(int components, J_COLOR_SPACE space, int width, int height,
                            uint8_t (*sample)(int x, int y, int component)) {
  jpeg_compress_struct info;
  jpeg_error_mgr errors;
  // The error manager must be in place before the compress object is created. With libjpeg's
  // standard handler, a fatal error ends the process instead of failing the test.
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char *out = nullptr;
  unsigned long size = 0;
  // libjpeg allocates the output with malloc and sets out and size when compression finishes,
  // hence free() rather than delete[] below.
  jpeg_mem_dest(&info, &out, &size);
  info.image_width = width;
  info.image_height = height;
  info.input_components = components;
  info.in_color_space = space;
  // The defaults depend on in_color_space, so that field has to be set before this call.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 95, TRUE);
  jpeg_start_compress(&info, TRUE);
  // One interleaved scanline holds width*components samples, written one row per call.
  std::vector<uint8_t> row(size_t(width) * components);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x)
      for (int k = 0; k < components; ++k) row[size_t(x) * components + k] = sample(x, y, k);
    JSAMPROW pointer = row.data();
    jpeg_write_scanlines(&info, &pointer, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  std::vector<uint8_t> bytes(out, out + size);
  free(out);
  return bytes;
}

TEST(Jpeg, GreyFilesDecodeToEqualColours) {
  std::vector<uint8_t> file =
      jpegOf(1, JCS_GRAYSCALE, 16, 8, [](int x, int, int) { return uint8_t(60 + x * 8); });
  KImage image;
  ASSERT_TRUE(KImageHandler::decodeImage(K_IMAGE_JPG, file.data(), uint32_t(file.size()),
                                         &image));
  EXPECT_FALSE(image.hasAlpha);
  EXPECT_TRUE(image.highQuality);
  EXPECT_TRUE(codecs_test::pixelsAre(image, 16, 8, [](int x, int) {
    uint32_t v = 60 + x * 8;
    return decoded(v, v, v);
  }, 3));
  // The loop checks every pixel for red equal to green and to blue exactly, while pixelsAre above
  // allows 3 per channel.
  for (int i = 0; i < 16 * 8; ++i) {  // exactly grey, whatever the rounding
    uint32_t v = image.pixels[i];
    ASSERT_EQ(v & 255, (v >> 8) & 255);
    ASSERT_EQ(v & 255, (v >> 16) & 255);
  }
}

TEST(Jpeg, FourComponentFilesAreRefused) {
  std::vector<uint8_t> file =
      jpegOf(4, JCS_CMYK, 8, 8, [](int x, int y, int k) { return uint8_t(x * 20 + y + k); });
  KImage image;
  // The log is cleared first, so the line searched for below can only come from this decode.
  KSystem::clearMemoryLog();
  EXPECT_FALSE(KImageHandler::decodeImage(K_IMAGE_JPG, file.data(), uint32_t(file.size()),
                                          &image));
  EXPECT_TRUE(codecs_test::logHasLine("Jpeg: unsupported number of color components (4)"))
      << KSystem::getMemoryLog();
  // On refusal the image must be left without a pixel buffer.
  EXPECT_EQ(image.pixels, nullptr);
}

}  // namespace
