// lumenfall-dist-icon IN.png SIZE OUT.png: the game's icon at one of the menus' sizes, for
// lumenfall-dist. A square picture is resampled by area (each output pixel averages the part
// of the picture it covers, in premultiplied colour so that transparent edges stay clean).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/codecs/image.h"

namespace {

struct Premultiplied {
  double r = 0, g = 0, b = 0, a = 0;
};

// A source pixel in premultiplied colour.
Premultiplied pixelAt(const KImage &image, int x, int y) {
  uint32_t p = image.pixels[static_cast<size_t>(y) * image.width + x];
  double a = (p >> 24) / 255.0;
  return {((p >> 16) & 255) * a, ((p >> 8) & 255) * a, (p & 255) * a, a};
}

// How much of source cell `cell` the span [start, end) covers.
double overlap(double start, double end, int cell) {
  double low = start > cell ? start : cell, high = end < cell + 1 ? end : cell + 1;
  return high > low ? high - low : 0;
}

// Area resampling to size × size; the result's pixels are bytes R, G, B, A as the encoder
// expects them.
std::vector<uint32_t> resample(const KImage &image, int size) {
  std::vector<uint32_t> out(static_cast<size_t>(size) * size);
  double scale = static_cast<double>(image.width) / size;
  for (int oy = 0; oy < size; oy++) {
    double y0 = oy * scale, y1 = (oy + 1) * scale;
    for (int ox = 0; ox < size; ox++) {
      double x0 = ox * scale, x1 = (ox + 1) * scale;
      Premultiplied sum;
      double weight = 0;
      for (int y = static_cast<int>(y0); y < image.height && y < y1; y++) {
        double wy = overlap(y0, y1, y);
        for (int x = static_cast<int>(x0); x < image.width && x < x1; x++) {
          double w = wy * overlap(x0, x1, x);
          Premultiplied p = pixelAt(image, x, y);
          sum.r += p.r * w, sum.g += p.g * w, sum.b += p.b * w, sum.a += p.a * w;
          weight += w;
        }
      }
      double a = weight > 0 ? sum.a / weight : 0;
      auto channel = [&](double premultiplied) {
        double value = a > 0 ? premultiplied / weight / a : 0;
        return static_cast<uint32_t>(value < 0 ? 0 : value > 255 ? 255 : value + 0.5);
      };
      uint32_t alpha = static_cast<uint32_t>(a * 255 + 0.5);
      out[static_cast<size_t>(oy) * size + ox] = channel(sum.r) | channel(sum.g) << 8 | channel(sum.b) << 16 | alpha << 24;
    }
  }
  return out;
}

int fail(const std::string &message) {
  fprintf(stderr, "lumenfall-dist-icon: %s\n", message.c_str());
  return 1;
}

}  // namespace

int main(int argc, char **argv) {
  if (argc != 4) {
    fprintf(stderr, "usage: lumenfall-dist-icon IN.png SIZE OUT.png\n");
    return 2;
  }
  int size = atoi(argv[2]);
  if (size < 1 || size > 4096) return fail(std::string("bad size ") + argv[2]);
  std::ifstream in(argv[1], std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  KImage image;
  if (bytes.empty() || !KImageHandler::decodeImage(K_IMAGE_PNG, bytes.data(), static_cast<uint32_t>(bytes.size()), &image) ||
      !image.pixels) {
    return fail(std::string(argv[1]) + " is not a PNG picture");
  }
  if (image.width != image.height) {
    return fail(std::string(argv[1]) + " is " + std::to_string(image.width) + " x " + std::to_string(image.height) +
                " pixels: an icon must be square");
  }
  std::vector<uint32_t> pixels = resample(image, size);
  KImage scaled;
  scaled.width = scaled.height = size;
  scaled.hasAlpha = true;
  scaled.pixels = new uint32_t[pixels.size()];
  std::copy(pixels.begin(), pixels.end(), scaled.pixels);
  uint8_t *png = nullptr;
  uint32_t pngSize = 0;
  if (!KImageHandler::encodeImage(K_IMAGE_PNG, &scaled, &png, &pngSize)) return fail("cannot encode the icon");
  std::ofstream out(argv[3], std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char *>(png), pngSize);
  delete[] png;
  if (!out.flush()) return fail(std::string("cannot write ") + argv[3]);
  return 0;
}
