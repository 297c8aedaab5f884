// Helpers of the video tests.
#include "engine/video/video_test_support.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace video_test {

// Reads the whole file as raw bytes; a file that cannot be opened gives an empty vector, which
// callers treat as failure.
std::vector<uint8_t> readFile(const std::string &path) {
  std::ifstream file(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::vector<uint8_t> readFixture(const std::string &name) { return readFile(std::string(LUMENFALL_FIXTURES) + "/video/" + name); }

bool loadPicture(const std::string &name, KImage &image) {
  std::vector<uint8_t> bytes = readFixture(name);
  // Empty bytes fail before decoding is tried.
  return !bytes.empty() &&
         KImageHandler::decodeImage(K_IMAGE_PNG, bytes.data(), static_cast<uint32_t>(bytes.size()), &image);
}

double meanDifference(const uint32_t *pixels, const KImage &reference, bool withAlpha, int minimumAlpha) {
  double sum = 0;
  size_t count = 0;
  for (int32_t i = 0; i < reference.width * reference.height; i++) {
    uint32_t a = pixels[i], b = reference.pixels[i];
    // Reference pixels with alpha below minimumAlpha count in neither sum nor count.
    if (static_cast<int>(b >> 24) < minimumAlpha) continue;
    // Bytes are taken from the low end: the three colour bytes, plus the top alpha byte when
    // withAlpha. For 0xFF102030 against 0xFF122030 the sum is 2 over 3 channels, a mean of 0.667.
    for (int shift = 0; shift < (withAlpha ? 32 : 24); shift += 8) {
      sum += std::abs(static_cast<int>(a >> shift & 255) - static_cast<int>(b >> shift & 255));
      count++;
    }
  }
  // When nothing was counted the result is 0 rather than a division by zero.
  return count ? sum / static_cast<double>(count) : 0.0;
}

}  // namespace video_test
