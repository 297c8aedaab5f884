// Decoding of one 512-byte tar header block (ustar, with GNU long names).
#include "engine/files/tar_header.h"

#include <cstring>

namespace tar_header {

namespace {

constexpr int64_t kNumberLimit = int64_t{1} << 62;

// Field text up to its first NUL; a full field has no terminator.
std::string fieldText(const unsigned char *field, size_t length) {
  const char *text = reinterpret_cast<const char *>(field);
  return std::string(text, strnlen(text, length));
}

int64_t readBase256(const unsigned char *field, int length) {
  if (field[0] & 0x40) return -1;  // the sign bit: negative
  int64_t value = field[0] & 0x3f;
  for (int i = 1; i < length; i++) {
    if (value >= (kNumberLimit >> 8)) return kNumberLimit;
    value = (value << 8) | field[i];
  }
  return value;
}

}  // namespace

bool isZeroBlock(const unsigned char *block) {
  for (int i = 0; i < kBlockSize; i++) {
    if (block[i]) return false;
  }
  return true;
}

int64_t readNumber(const unsigned char *field, int length) {
  if (field[0] & 0x80) return readBase256(field, length);
  int i = 0;
  while (i < length && field[i] == ' ') i++;
  if (i < length && field[i] == '-') return -1;
  int64_t value = 0;
  for (; i < length && field[i] >= '0' && field[i] <= '7'; i++) {
    value = value * 8 + (field[i] - '0');  // at most 12 digits: no overflow
  }
  return value;
}

Header decode(const unsigned char *block) {
  Header header;
  header.name = fieldText(block, 100);
  header.size = readNumber(block + 124, 12);
  header.modificationTime = readNumber(block + 136, 12);
  header.type = static_cast<char>(block[156]);
  header.isLongName = header.name == "././@LongLink";
  bool ustar = memcmp(block + 257, "ustar", 6) == 0;  // "ustar" and a NUL, not GNU's "ustar "
  std::string prefix = fieldText(block + 345, 155);
  if (ustar && !prefix.empty()) header.name = prefix + "/" + header.name;
  if (header.name.size() > kMaxNameLength) header.name.resize(kMaxNameLength);
  return header;
}

}  // namespace tar_header
