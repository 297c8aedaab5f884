// Helpers of the video tests: fixture bytes and pictures, and picture differences.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/codecs/image.h"

namespace video_test {

std::vector<uint8_t> readFixture(const std::string &name);
std::vector<uint8_t> readFile(const std::string &path);
// A PNG fixture decoded into image; false when unreadable.
bool loadPicture(const std::string &name, KImage &image);
// Mean absolute difference of the colour channels (and of alpha when withAlpha) over pixels
// whose reference alpha is at least minimumAlpha.
double meanDifference(const uint32_t *pixels, const KImage &reference, bool withAlpha, int minimumAlpha = 0);

}  // namespace video_test
