// Cursor file writer: the directory, a BITMAPINFOHEADER, bottom-up BGRA rows and the AND mask.
#include "pointers/cursor_file.h"

#include <cstdint>
#include <vector>

namespace {

void put16(std::string &out, uint32_t v) {
  out.push_back(static_cast<char>(v & 255));
  out.push_back(static_cast<char>(v >> 8 & 255));
}

void put32(std::string &out, uint32_t v) {
  put16(out, v & 0xFFFF);
  put16(out, v >> 16);
}

}  // namespace

std::string cursorFile(const Canvas &picture, int hotX, int hotY) {
  int w = picture.width(), h = picture.height();
  std::vector<uint32_t> argb = picture.argb();
  uint32_t maskStride = (static_cast<uint32_t>(w) + 31) / 32 * 4;
  uint32_t imageSize = 40 + static_cast<uint32_t>(w * h * 4) + maskStride * h;
  std::string out;
  // Directory: reserved, type 2 (cursor), one entry.
  put16(out, 0);
  put16(out, 2);
  put16(out, 1);
  out.push_back(static_cast<char>(w >= 256 ? 0 : w));
  out.push_back(static_cast<char>(h >= 256 ? 0 : h));
  out.push_back(0);  // colour count
  out.push_back(0);  // reserved
  put16(out, static_cast<uint32_t>(hotX));
  put16(out, static_cast<uint32_t>(hotY));
  put32(out, imageSize);
  put32(out, 6 + 16);
  // BITMAPINFOHEADER: the height counts the colour rows and the mask rows.
  put32(out, 40);
  put32(out, static_cast<uint32_t>(w));
  put32(out, static_cast<uint32_t>(h * 2));
  put16(out, 1);
  put16(out, 32);
  put32(out, 0);
  put32(out, imageSize - 40);
  for (int i = 0; i < 4; i++) put32(out, 0);
  // Colour rows bottom-up, blue, green, red, alpha (not premultiplied).
  for (int y = h - 1; y >= 0; y--) {
    for (int x = 0; x < w; x++) put32(out, argb[static_cast<size_t>(y) * w + x]);
  }
  // The mask: a set bit where the pixel is fully transparent (for viewers that ignore alpha).
  for (int y = h - 1; y >= 0; y--) {
    std::string row(maskStride, '\0');
    for (int x = 0; x < w; x++) {
      if ((argb[static_cast<size_t>(y) * w + x] >> 24) == 0) row[x / 8] = static_cast<char>(row[x / 8] | (0x80 >> (x % 8)));
    }
    out += row;
  }
  return out;
}
