// Shared helpers of the codec tests: fixture files, the test pattern, pixel comparison, log.
#include "engine/codecs/codecs_test_support.h"

#include <cstdio>
#include <cstdlib>

#include "engine/system/system.h"

namespace codecs_test {

// The path is built from the LUMENFALL_FIXTURES macro. A missing file records a non-fatal test
// failure and returns an empty vector, so the caller still runs and the decoder sees zero bytes.
std::vector<uint8_t> readFixture(const std::string &relative) {
  std::string path = std::string(LUMENFALL_FIXTURES) + "/codecs/" + relative;
  std::vector<uint8_t> bytes;
  FILE *file = fopen(path.c_str(), "rb");
  if (!file) {
    ADD_FAILURE() << "missing fixture " << path;
    return bytes;
  }
  uint8_t chunk[4096];
  // Reads 4096-byte chunks until fread returns 0, at end of file or on an error.
  for (size_t n; (n = fread(chunk, 1, sizeof chunk, file)) > 0;)
    bytes.insert(bytes.end(), chunk, chunk + n);
  fclose(file);
  return bytes;
}

// Maps each Form to a function from (x, y) to the expected decoded word. For example, k555 keeps
// the top five bits, so red 10 at (0,0) becomes 8. kPaired uses x - x % 2, so x = 3 repeats
// pattern(2, y). kTwoColours picks pattern(1, 0) or pattern(0, 0) by the parity of x + y.
Expected expected(Form form) {
  switch (form) {
    case Form::kWithAlpha: return [](int x, int y) { return decoded(pattern(x, y)); };
    case Form::kOpaque:
      return [](int x, int y) {
        Rgba c = pattern(x, y);
        return decoded(c.r, c.g, c.b);
      };
    case Form::k555:
      return [](int x, int y) {
        Rgba c = pattern(x, y);
        return decoded(c.r & 0xF8, c.g & 0xF8, c.b & 0xF8);
      };
    case Form::k565:
      return [](int x, int y) {
        Rgba c = pattern(x, y);
        return decoded(c.r & 0xF8, c.g & 0xFC, c.b & 0xF8);
      };
    case Form::kGrey:
      return [](int x, int y) {
        uint32_t v = pattern(x, y).r;
        return decoded(v, v, v);
      };
    case Form::kPaired: return [](int x, int y) { return decoded(pattern(x - x % 2, y)); };
    case Form::kPairedOpaque:
      return [](int x, int y) {
        Rgba c = pattern(x - x % 2, y);
        return decoded(c.r, c.g, c.b);
      };
    case Form::kTwoColours:
      return [](int x, int y) {
        Rgba c = pattern((x + y) % 2, 0);
        return decoded(c.r, c.g, c.b);
      };
  }
  // Reached only for a value outside the enum; the returned empty function must not be called.
  return nullptr;
}

::testing::AssertionResult pixelsAre(const KImage &image, int width, int height,
                                     const Expected &want, int tolerance) {
  // A missing buffer is reported before anything reads from it.
  if (!image.pixels) return ::testing::AssertionFailure() << "no pixels";
  if (image.format != KImage::kFormatPixels || image.width != width || image.height != height)
    return ::testing::AssertionFailure() << "format " << image.format << ", " << image.width
                                         << "x" << image.height << " instead of 1, " << width
                                         << "x" << height;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Indexing by y * width + x stays inside the buffer because the image size was checked to
      // equal width x height above.
      uint32_t got = image.pixels[y * width + x], wanted = want(x, y);
      // Each of the four bytes is compared on its own, alpha included, so tolerance is per
      // channel. With tolerance 2, 0x80 against 0x82 passes but 0x80 against 0x83 fails.
      for (int shift = 0; shift < 32; shift += 8) {
        int difference = int((got >> shift) & 255) - int((wanted >> shift) & 255);
        if (abs(difference) > tolerance) {
          char text[96];
          snprintf(text, sizeof text, "pixel %d,%d is %08X instead of %08X", x, y, got, wanted);
          return ::testing::AssertionFailure() << text;
        }
      }
    }
  }
  return ::testing::AssertionSuccess();
}

bool logHasLine(const std::string &message) {
  std::string log = KSystem::getMemoryLog();
  // Walks the log line by line. A last line without a trailing newline is still checked, because
  // end falls back to the log size.
  for (size_t start = 0; start < log.size();) {
    size_t end = log.find('\n', start);
    if (end == std::string::npos) end = log.size();
    // Each line is "HH:MM:SS: " and the message.
    if (end - start >= 10 && log.compare(start + 10, end - start - 10, message) == 0) return true;
    start = end + 1;
  }
  return false;
}

bool decodeFixture(int32_t type, const std::string &relative, KImage *image) {
  std::vector<uint8_t> bytes = readFixture(relative);
  // The log is cleared after the file is read, so it holds only what the decoder writes.
  KSystem::clearMemoryLog();
  return KImageHandler::decodeImage(type, bytes.data(), uint32_t(bytes.size()), image);
}

}  // namespace codecs_test
