// Shared helpers of the codec tests: fixture files, the test pattern, pixel comparison, log.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/codecs/image.h"

namespace codecs_test {

std::vector<uint8_t> readFixture(const std::string &relative);  // under fixtures/codecs/

struct Rgba {
  uint32_t r, g, b, a;
};

// The picture make_fixtures.py draws (keep the two in step).
inline Rgba pattern(int x, int y) {
  return {uint32_t(10 + 50 * x) % 256, uint32_t(20 + 80 * y) % 256,
          uint32_t(200 + 30 * x + 10 * y) % 256, uint32_t(40 + 40 * x + 5 * y) % 256};
}
inline int noiseIndex(int x, int y) { return (x * x * 7 + y * 13 + x * y * 3) % 256; }

// A word in the decoded layout: bytes B,G,R,A.
inline uint32_t decoded(Rgba c) { return (c.a << 24) | (c.r << 16) | (c.g << 8) | c.b; }
inline uint32_t decoded(uint32_t r, uint32_t g, uint32_t b, uint32_t a = 255) {
  return decoded(Rgba{r, g, b, a});
}

using Expected = std::function<uint32_t(int x, int y)>;

// How a fixture's pixels relate to the pattern.
enum class Form {
  kWithAlpha,     // exactly the pattern
  kOpaque,        // the pattern with alpha 255
  k555,           // five bits a channel
  k565,           // five, six, five bits
  kGrey,          // grey levels of the red channel
  kPaired,        // pixels repeated in pairs along the row (run-length fixtures)
  kPairedOpaque,
  kTwoColours,    // (x + y) odd or even picks pattern(1, 0) or pattern(0, 0)
};
Expected expected(Form form);

// Every pixel of image equals the expectation (format 1, size width x height).
::testing::AssertionResult pixelsAre(const KImage &image, int width, int height,
                                     const Expected &want, int tolerance = 0);

// True when the log holds the line "HH:MM:SS: message".
bool logHasLine(const std::string &message);

// Decodes a fixture with the handler of type (log cleared first).
bool decodeFixture(int32_t type, const std::string &relative, KImage *image);

}  // namespace codecs_test
