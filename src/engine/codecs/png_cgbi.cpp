// Rewrites the CgBI variant of PNG (blue-green-red samples, premultiplied colour, a bare
// deflate stream) into a standard PNG that libpng can read.
//
// Chunks are a 4-byte big-endian length, a 4-byte type, the data and a CRC-32 of type and
// data. The CgBI chunk comes before the header chunk.
#include "engine/codecs/png_cgbi.h"

#include <zlib.h>

#include <cstring>

#include "engine/system/system.h"

namespace {

const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

uint32_t readBe32(const uint8_t *p) {
  return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

void appendBe32(std::vector<uint8_t> *out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out->push_back(uint8_t(v >> shift));
}

void appendChunk(std::vector<uint8_t> *out, const char *type, const uint8_t *body, size_t n) {
  appendBe32(out, uint32_t(n));
  size_t start = out->size();
  out->insert(out->end(), type, type + 4);
  if (n) out->insert(out->end(), body, body + n);
  appendBe32(out, uint32_t(crc32(0, out->data() + start, uInt(n + 4))));
}

// The Adler-32 of what the bare deflate stream expands to; false when it is broken.
bool adlerOfDeflate(const std::vector<uint8_t> &deflated, uint32_t *adler) {
  z_stream z{};
  if (inflateInit2(&z, -15) != Z_OK) return false;
  z.next_in = const_cast<Bytef *>(deflated.data());
  z.avail_in = uInt(deflated.size());
  uint8_t buffer[16384];
  uLong sum = adler32(0, nullptr, 0);
  int status;
  do {  // each round has a fresh output buffer, so Z_BUF_ERROR means the input ran out
    z.next_out = buffer;
    z.avail_out = sizeof buffer;
    status = inflate(&z, Z_NO_FLUSH);
    sum = adler32(sum, buffer, uInt(sizeof buffer - z.avail_out));
  } while (status == Z_OK);
  inflateEnd(&z);
  *adler = uint32_t(sum);
  return status == Z_STREAM_END;
}

bool broken(const char *what) {
  KSystem::log("PNG: broken CgBI file (%s)", what);
  return false;
}

}  // namespace

bool isCgbiPng(const uint8_t *data, uint32_t size) {
  return data && size >= 16 && memcmp(data, kSignature, 8) == 0 && memcmp(data + 12, "CgBI", 4) == 0;
}

bool rewriteCgbiPng(const uint8_t *data, uint32_t size, std::vector<uint8_t> *out) {
  out->assign(kSignature, kSignature + 8);
  std::vector<uint8_t> deflated;
  bool header = false;
  for (uint32_t at = 8;;) {
    if (size - at < 12) return broken("truncated chunk");
    uint32_t length = readBe32(data + at);
    const uint8_t *type = data + at + 4, *body = data + at + 8;
    if (length > size - at - 12) return broken("truncated chunk");
    at += length + 12;
    if (memcmp(type, "IEND", 4) == 0) break;
    if (memcmp(type, "IHDR", 4) == 0) header = true;
    if (memcmp(type, "IDAT", 4) == 0) {
      deflated.insert(deflated.end(), body, body + length);
    } else if (memcmp(type, "IHDR", 4) == 0 || memcmp(type, "PLTE", 4) == 0 ||
               memcmp(type, "tRNS", 4) == 0) {
      appendChunk(out, reinterpret_cast<const char *>(type), body, length);
    }
  }
  if (!header || deflated.empty()) return broken("no header or no image data");
  uint32_t adler;
  if (!adlerOfDeflate(deflated, &adler)) return broken("bad deflate data");

  // zlib header: deflate with a 32 KB window, no dictionary, check bits making it 31-divisible.
  std::vector<uint8_t> stream = {0x78, 0x01};
  stream.insert(stream.end(), deflated.begin(), deflated.end());
  appendBe32(&stream, adler);
  appendChunk(out, "IDAT", stream.data(), stream.size());
  appendChunk(out, "IEND", nullptr, 0);
  return true;
}
