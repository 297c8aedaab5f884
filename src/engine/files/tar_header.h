// Decoding of one 512-byte tar header block (ustar, with GNU long names).
#pragma once

#include <cstdint>
#include <string>

namespace tar_header {

constexpr int kBlockSize = 512;
constexpr int kMaxNameLength = 255;

struct Header {
  std::string name;  // the name field, or prefix + "/" + name for ustar
  int64_t size = 0;  // -1 when negative or too large for the archive layer
  int64_t modificationTime = 0;
  char type = 0;            // byte 156
  bool isLongName = false;  // a "././@LongLink" header: its data names the next header
};

bool isZeroBlock(const unsigned char *block);
Header decode(const unsigned char *block);

// A size or time field: octal digits after optional spaces, or the base-256 form (first
// byte with its high bit set). Negative values give -1; values past 2^62 are clamped.
int64_t readNumber(const unsigned char *field, int length);

}  // namespace tar_header
