// Decoding speed of our TGA, BMP and GIF decoders against stb_image on the same 1024x768
// pictures in several pixel forms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "engine/codecs/image.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_TGA
#define STBI_ONLY_BMP
#define STBI_ONLY_GIF
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace {

constexpr int kWidth = 1024, kHeight = 768;
using Bytes = std::vector<uint8_t>;

// A painted-looking picture: soft gradients in blocks, so runs and LZW strings exist but
// are not trivial. Its 8-bit form indexes a 6x7x6 colour cube.
uint32_t rgbAt(int x, int y) {
  // For example, x = 8 and y = 16 give r = 8/4*3 + 16/8 = 8, g = 16/3 + 0 = 5 and b = (8^16)/8*7 =
  // 21, packed as 0x150508 with red in the low byte.
  uint32_t r = (x / 4 * 3 + y / 8) & 255, g = (y / 3 + (x / 16) * 5) & 255,
           b = ((x ^ y) / 8 * 7) & 255;
  return r | (g << 8) | (b << 16);
}
uint8_t indexAt(int x, int y) {
  uint32_t c = rgbAt(x, y);
  // Quantises red and blue to 0..5 and green to 0..6, then forms index = r*42 + g*6 + b. The
  // highest index is 5*42 + 6*6 + 5 = 251.
  return uint8_t((c & 255) * 6 / 256 * 42 + ((c >> 8) & 255) * 7 / 256 * 6 +
                 ((c >> 16) & 255) * 6 / 256);
}
// Maps an index back to a colour: red (i/42)*51, green (i/6 mod 7)*42, blue (i mod 6)*51, in the
// same red-low layout as rgbAt.
uint32_t paletteEntry(int i) { return uint32_t(i / 42 * 51) | uint32_t(i / 6 % 7 * 42) << 8 |
                                      uint32_t(i % 6 * 51) << 16; }

// Byte by byte: GCC warns wrongly about inserting short initializer lists.
void append(Bytes &b, std::initializer_list<uint32_t> bytes) {
  // Each value is cut to its low byte, so put16 and put32 write little-endian.
  for (uint32_t v : bytes) b.push_back(uint8_t(v));
}
void put16(Bytes &b, uint32_t v) { append(b, {v, v >> 8}); }
void put32(Bytes &b, uint32_t v) { append(b, {v, v >> 8, v >> 16, v >> 24}); }
// Writes blue, then green, then red, the byte order that TGA and BMP store.
void putBgr(Bytes &b, uint32_t c) { append(b, {c >> 16, c >> 8, c}); }

// 24- or 32-bit pictures come from our own encoders (input bytes R,G,B,A).
Bytes encoded(int32_t type, bool alpha) {
  KImage image;
  image.width = kWidth;
  image.height = kHeight;
  image.hasAlpha = alpha;
  image.pixels = new uint32_t[kWidth * kHeight];
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      image.pixels[y * kWidth + x] = rgbAt(x, y) | uint32_t((x + y) & 255) << 24;
  uint8_t *out = nullptr;
  uint32_t size = 0;
  // The encoder allocates the output, which is freed here with delete[] once it has been copied.
  KImageHandler::encodeImage(type, &image, &out, &size);
  Bytes bytes(out, out + size);
  delete[] out;
  return bytes;
}

Bytes tgaHeader(int imageType, int depth, bool colourMap) {
  Bytes b;
  // The TGA header starts with no ID, the colour-map flag and the image type. Then come the map's
  // first index (0, 0), its length 256 and 24-bit entries, or zeros.
  append(b, {0, colourMap, uint32_t(imageType), 0, 0});
  put16(b, colourMap ? 256 : 0);
  b.push_back(colourMap ? 24 : 0);
  put32(b, 0);
  put16(b, kWidth);
  put16(b, kHeight);
  // Descriptor 0x20 sets a top-left origin, so rows go top to bottom.
  append(b, {uint32_t(depth), 0x20});
  if (colourMap)
    for (int i = 0; i < 256; ++i) putBgr(b, paletteEntry(i));
  return b;
}

Bytes tgaMapped() {
  // Type 1 is an uncompressed colour-mapped image, one index byte per pixel after the 256 BGR map
  // entries.
  Bytes b = tgaHeader(1, 8, true);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) b.push_back(indexAt(x, y));
  return b;
}

// Run-length 24-bit: runs of equal pixels and raw packets, never across a row.
Bytes tgaRle() {
  // Type 10 is run-length true colour.
  Bytes b = tgaHeader(10, 24, false);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth;) {
      int run = 1;
      while (x + run < kWidth && run < 128 && rgbAt(x + run, y) == rgbAt(x, y)) ++run;
      if (run > 1) {
        b.push_back(uint8_t(0x80 | (run - 1)));
        putBgr(b, rgbAt(x, y));
        x += run;
        continue;
      }
      int raw = 1;
      while (x + raw < kWidth && raw < 128 && rgbAt(x + raw, y) != rgbAt(x + raw - 1, y)) ++raw;
      b.push_back(uint8_t(raw - 1));
      for (int i = 0; i < raw; ++i) putBgr(b, rgbAt(x + i, y));
      x += raw;
    }
  }
  return b;
}

Bytes bmpPalette8() {
  Bytes b;
  append(b, {'B', 'M'});
  // A 14-byte file header, a 40-byte info header and 256 four-byte palette entries put the pixels
  // at byte 1078.
  uint32_t offset = 14 + 40 + 1024;
  // Rows of 1024 bytes are already a multiple of 4, so no row padding is written.
  put32(b, offset + kWidth * kHeight);
  put32(b, 0);
  put32(b, offset);
  for (uint32_t v : {40u, uint32_t(kWidth), uint32_t(kHeight)}) put32(b, v);
  put16(b, 1);
  put16(b, 8);
  // No compression, the image size, the resolution, 256 colours used and 0 important.
  for (uint32_t v : {0u, uint32_t(kWidth * kHeight), 2835u, 2835u, 256u, 0u}) put32(b, v);
  for (int i = 0; i < 256; ++i) {
    putBgr(b, paletteEntry(i));
    b.push_back(0);
  }
  // A positive height means bottom-up rows, so the last row is written first.
  for (int y = kHeight - 1; y >= 0; --y)
    for (int x = 0; x < kWidth; ++x) b.push_back(indexAt(x, y));
  return b;
}

// GIF with a global 256-colour table and 8-bit LZW data (the table cleared when full).
Bytes gif() {
  Bytes b;
  append(b, {'G', 'I', 'F', '8', '9', 'a'});
  put16(b, kWidth);
  put16(b, kHeight);
  // 0xF7 declares a global table of 2^(7+1) = 256 entries. It is followed by background index 0
  // and aspect ratio 0.
  append(b, {0xF7, 0, 0});
  for (int i = 0; i < 256; ++i) {
    uint32_t c = paletteEntry(i);
    append(b, {c, c >> 8, c >> 16});
  }
  // Image descriptor: left and top 0 (together in one put32), then the size, then no local table
  // and not interlaced. LZW minimum code size 8 follows.
  b.push_back(',');
  put32(b, 0);
  put16(b, kWidth);
  put16(b, kHeight);
  append(b, {0, 8});

  Bytes packed;
  uint32_t bits = 0;
  // Codes start 9 bits wide: 256 is the clear code, 257 the end code and 258 the first free entry.
  int count = 0, size = 9;
  auto emit = [&](int code) {
    // Packs codes least significant bit first and flushes each full byte.
    bits |= uint32_t(code) << count;
    for (count += size; count >= 8; count -= 8, bits >>= 8) packed.push_back(uint8_t(bits));
  };
  std::map<uint32_t, int> table;
  int next = 258, current = -1;
  emit(256);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      int k = indexAt(x, y);
      if (current < 0) { current = k; continue; }
      // The table key is the prefix code shifted left by 8 plus the next index.
      auto found = table.find(uint32_t(current) << 8 | k);
      if (found != table.end()) { current = found->second; continue; }
      emit(current);
      if (next < 4096) {
        table[uint32_t(current) << 8 | k] = next++;
        // The width grows once a code past the current width has been assigned: adding code 512
        // makes next 513 and size 10.
        if (next > (1 << size) && size < 12) ++size;
      } else {
        // When next reaches 4096 the table is full. A clear code is written, and the table, next
        // and size go back to their starting values.
        emit(256);
        table.clear();
        next = 258;
        size = 9;
      }
      current = k;
    }
  }
  emit(current);
  emit(257);
  // Flushes the last partial byte.
  if (count > 0) packed.push_back(uint8_t(bits));
  // The data goes in sub-blocks of up to 255 bytes, each led by its length. A zero-length block
  // and ';' end the file.
  for (size_t at = 0; at < packed.size(); at += 255) {
    size_t n = std::min<size_t>(255, packed.size() - at);
    b.push_back(uint8_t(n));
    b.insert(b.end(), packed.begin() + long(at), packed.begin() + long(at + n));
  }
  append(b, {0, ';'});
  return b;
}

const Bytes &picture(const std::string &name) {
  // Each picture is built on its first request, before any timed loop, and kept, so ours and stb
  // decode the same bytes. An unknown name caches an empty file.
  static std::map<std::string, Bytes> made;
  auto found = made.find(name);
  if (found != made.end()) return found->second;
  Bytes bytes;
  if (name == "tga24") bytes = encoded(K_IMAGE_TGA, false);
  if (name == "tga32") bytes = encoded(K_IMAGE_TGA, true);
  if (name == "tga8") bytes = tgaMapped();
  if (name == "tgarle") bytes = tgaRle();
  if (name == "bmp24") bytes = encoded(K_IMAGE_BMP, false);
  if (name == "bmp32") bytes = encoded(K_IMAGE_BMP, true);
  if (name == "bmp8") bytes = bmpPalette8();
  if (name == "gif") bytes = gif();
  return made[name] = bytes;
}

void report(benchmark::State &state, size_t fileSize) {
  // The rate counts 4 output bytes per pixel whatever the file form, so forms compare by decoded
  // size. file_kb gives the encoded size.
  state.SetBytesProcessed(int64_t(state.iterations()) * kWidth * kHeight * 4);
  state.counters["file_kb"] = double(fileSize) / 1024;
}

void ours(benchmark::State &state, const char *name, int32_t type) {
  const Bytes &file = picture(name);
  for (auto _ : state) {
    KImage image;
    if (!KImageHandler::decodeImage(type, file.data(), uint32_t(file.size()), &image)) {
      state.SkipWithError("decode failed");
      break;
    }
    benchmark::DoNotOptimize(image.pixels);
  }
  report(state, file.size());
}

void stb(benchmark::State &state, const char *name) {
  const Bytes &file = picture(name);
  for (auto _ : state) {
    int w, h, channels;
    // Asking for 4 channels makes stb return RGBA pixels whatever the file holds.
    stbi_uc *pixels = stbi_load_from_memory(file.data(), int(file.size()), &w, &h, &channels, 4);
    if (!pixels) {
      state.SkipWithError("stb decode failed");
      break;
    }
    benchmark::DoNotOptimize(pixels);
    stbi_image_free(pixels);
  }
  report(state, file.size());
}

// Registers both decoders under one name. #name is also the key passed to picture().
#define PAIR(name, type)                                                    \
  BENCHMARK_CAPTURE(ours, name, #name, type)->Unit(benchmark::kMillisecond); \
  BENCHMARK_CAPTURE(stb, name, #name)->Unit(benchmark::kMillisecond)

PAIR(tga24, K_IMAGE_TGA);
PAIR(tga32, K_IMAGE_TGA);
PAIR(tga8, K_IMAGE_TGA);
PAIR(tgarle, K_IMAGE_TGA);
PAIR(bmp24, K_IMAGE_BMP);
PAIR(bmp32, K_IMAGE_BMP);
PAIR(bmp8, K_IMAGE_BMP);
PAIR(gif, K_IMAGE_GIF);

}  // namespace
