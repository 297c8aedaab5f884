// Reading and writing single units of the text encodings (internal to KEncoding).
#pragma once

#include <cstdint>
#include <cstring>

#include "engine/system/encoding.h"

namespace encoding_units {

// Texts come as untyped pointers with no alignment promise, so units are copied out.
inline uint32_t load(int32_t encoding, const void *text, int32_t index) {
  // Index counts units, not bytes: the byte offset is index times the unit size, so index 3 reads
  // byte 3 in UTF-8, bytes 6 and 7 in any UTF-16 kind and bytes 12 to 15 in UTF-32.
  const unsigned char *bytes = static_cast<const unsigned char *>(text);
  switch (encoding) {
    case KEncoding::kEightBit:
    case KEncoding::kUtf8:
      return bytes[index];
    case KEncoding::kUtf16:
    case KEncoding::kUtf16Alt:
    case KEncoding::kUtf16Swapped: {
      uint16_t unit;
      memcpy(&unit, bytes + 2 * static_cast<intptr_t>(index), sizeof unit);
      // Swapped texts hold each unit with its two bytes exchanged, so a stored 0x4100 is read as
      // 0x0041; kUtf16 and kUtf16Alt are read as they are stored.
      if (encoding == KEncoding::kUtf16Swapped) unit = static_cast<uint16_t>(unit << 8 | unit >> 8);
      return unit;
    }
    case KEncoding::kUtf32: {
      uint32_t unit;
      memcpy(&unit, bytes + 4 * static_cast<intptr_t>(index), sizeof unit);
      return unit;
    }
    // An unknown encoding reads as 0, which the loops in encoding_text.cpp take as the end of the
    // text.
    default:
      return 0;
  }
}

// Mirrors load with the same offsets and byte swap; the value is cut to the unit width, so callers
// pass units from encode rather than whole characters.
inline void store(int32_t encoding, void *text, int32_t index, uint32_t unit) {
  unsigned char *bytes = static_cast<unsigned char *>(text);
  switch (encoding) {
    case KEncoding::kEightBit:
    case KEncoding::kUtf8:
      bytes[index] = static_cast<unsigned char>(unit);
      break;
    case KEncoding::kUtf16:
    case KEncoding::kUtf16Alt:
    case KEncoding::kUtf16Swapped: {
      uint16_t value = static_cast<uint16_t>(unit);
      if (encoding == KEncoding::kUtf16Swapped) value = static_cast<uint16_t>(value << 8 | value >> 8);
      memcpy(bytes + 2 * static_cast<intptr_t>(index), &value, sizeof value);
      break;
    }
    case KEncoding::kUtf32:
      memcpy(bytes + 4 * static_cast<intptr_t>(index), &unit, sizeof unit);
      break;
    default:
      break;
  }
}

// Bytes 0x80 to 0xBF never begin a UTF-8 character, so countChars counts a multibyte character
// only at its lead byte.
inline bool isContinuation(uint32_t byte) { return byte >= 0x80 && byte <= 0xBF; }
// countChars skips high surrogates so that a pair is counted once, at its low half.
inline bool isHighSurrogate(uint32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
inline bool isLowSurrogate(uint32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// The units of one encoded character, at most four.
struct Encoded {
  uint32_t units[4];
  // Only the first count entries of units are meaningful.
  int32_t count;
};

Encoded encode(uint32_t character, int32_t encoding);

}  // namespace encoding_units
