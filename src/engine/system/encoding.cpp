// KEncoding: decoding and encoding one character in each of the six text encodings.
#include "engine/system/encoding.h"

#include "engine/system/encoding_units.h"

using encoding_units::isContinuation;
using encoding_units::isHighSurrogate;
using encoding_units::isLowSurrogate;
using encoding_units::load;

namespace {

// Lead bytes give the count of continuation bytes; their low bits are used unchecked.
// A stray continuation byte or a byte from 0xF8 up stands for itself.
uint32_t decodeUtf8Forward(const void *text, int32_t *position) {
  int32_t at = *position;
  uint32_t lead = load(KEncoding::kUtf8, text, at);
  if (lead == 0) return 0;
  int32_t more = 0;
  uint32_t character = lead;
  // The lead's low bits seed the character and each continuation adds 6 bits; for example, E2 82
  // AC gives 2, then 0x82, then 0x20AC.
  if (lead >= 0xC0 && lead < 0xE0) {
    more = 1;
    character = lead & 0x1F;
  } else if (lead >= 0xE0 && lead < 0xF0) {
    more = 2;
    character = lead & 0x0F;
  } else if (lead >= 0xF0 && lead < 0xF8) {
    more = 3;
    character = lead & 0x07;
  }
  for (int32_t i = 1; i <= more; i++) {
    uint32_t next = load(KEncoding::kUtf8, text, at + i);
    if (next == 0) {  // cut short: stop on the terminator, never beyond it
      *position = at + i;
      return 0;
    }
    character = character << 6 | (next & 0x3F);
  }
  *position = at + more + 1;
  return character;
}

uint32_t decodeUtf8Backward(const void *text, int32_t *position) {
  if (*position <= 0) return 0;
  // The walk steps back over continuation bytes until it reaches a non-continuation byte or the
  // start of the text.
  int32_t start = *position - 1;
  while (start > 0 && isContinuation(load(KEncoding::kUtf8, text, start))) start--;
  int32_t at = start;
  uint32_t character = decodeUtf8Forward(text, &at);
  *position = start;
  // A sequence cut short by the terminator: its lead byte stands for itself, so stepping
  // back always makes progress.
  return character != 0 ? character : load(KEncoding::kUtf8, text, start);
}

uint32_t decodeUtf16Forward(int32_t encoding, const void *text, int32_t *position) {
  uint32_t unit = load(encoding, text, *position);
  if (unit == 0) return 0;
  // For example, D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600; a high surrogate
  // without a low one is returned as it stands.
  if (isHighSurrogate(unit)) {
    uint32_t low = load(encoding, text, *position + 1);  // at worst the terminator
    if (isLowSurrogate(low)) {
      *position += 2;
      return 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
    }
  }
  *position += 1;
  return unit;
}

uint32_t decodeUtf16Backward(int32_t encoding, const void *text, int32_t *position) {
  if (*position <= 0) return 0;
  uint32_t unit = load(encoding, text, *position - 1);
  // The length check keeps the look-back at index 0 or later; a lone low surrogate is returned as
  // it stands.
  if (isLowSurrogate(unit) && *position >= 2) {
    uint32_t high = load(encoding, text, *position - 2);
    if (isHighSurrogate(high)) {
      *position -= 2;
      return 0x10000 + ((high - 0xD800) << 10) + (unit - 0xDC00);
    }
  }
  *position -= 1;
  return unit;
}

// Eight-bit and UTF-32 texts: one unit is one character.
uint32_t decodeSingleUnit(int32_t encoding, const void *text, int32_t *position, bool forward) {
  if (forward) {
    uint32_t unit = load(encoding, text, *position);
    // On the terminator, position does not move.
    if (unit != 0) *position += 1;
    return unit;
  }
  // Stepping back from position 0 returns 0 and leaves position alone.
  if (*position <= 0) return 0;
  *position -= 1;
  return load(encoding, text, *position);
}

}  // namespace

namespace encoding_units {

Encoded encode(uint32_t c, int32_t encoding) {
  switch (encoding) {
    case KEncoding::kEightBit:
      // Characters above 255 become '?'.
      return {{c > 0xFF ? '?' : c}, 1};
    case KEncoding::kUtf8:
      if (c < 0x80) return {{c}, 1};
      if (c < 0x800) return {{0xC0 | c >> 6, 0x80 | (c & 0x3F)}, 2};
      // This range also encodes surrogate code points as 3 bytes; 0xFFFF and 0x10FFFF fall through
      // to '?'.
      if (c <= 0xFFFE) return {{0xE0 | c >> 12, 0x80 | (c >> 6 & 0x3F), 0x80 | (c & 0x3F)}, 3};
      if (c >= 0x10000 && c <= 0x10FFFE) {
        // For example, 0x1F600 encodes as F0 9F 98 80.
        return {{0xF0 | c >> 18, 0x80 | (c >> 12 & 0x3F), 0x80 | (c >> 6 & 0x3F), 0x80 | (c & 0x3F)},
                4};
      }
      return {{'?'}, 1};
    case KEncoding::kUtf16:
    case KEncoding::kUtf16Alt:
    case KEncoding::kUtf16Swapped:
      if (c <= 0xFFFF) return {{c}, 1};
      // c & 0x3FF equals the low 10 bits of c - 0x10000, so 0x1F600 gives D83D DE00.
      if (c <= 0x10FFFF) return {{0xD800 + ((c - 0x10000) >> 10), 0xDC00 + (c & 0x3FF)}, 2};
      return {{'?'}, 1};
    case KEncoding::kUtf32:
      return {{c}, 1};
    default:
      // An unknown encoding yields no units, so encodeChar leaves both buffer and position
      // unchanged.
      return {{0}, 0};
  }
}

}  // namespace encoding_units

int32_t KEncoding::unitSize(int32_t encoding) {
  switch (encoding) {
    case kEightBit:
    case kUtf8:
      return 1;
    case kUtf16:
    case kUtf16Alt:
    case kUtf16Swapped:
      return 2;
    case kUtf32:
      return 4;
    default:
      return 0;
  }
}

uint32_t KEncoding::decodeChar(int32_t encoding, const void *text, int32_t *position,
                               bool forward) {
  // A null text or position, or a negative position, returns 0 with nothing moved.
  if (!text || !position || *position < 0) return 0;
  switch (encoding) {
    case kEightBit:
    case kUtf32:
      return decodeSingleUnit(encoding, text, position, forward);
    case kUtf8:
      return forward ? decodeUtf8Forward(text, position) : decodeUtf8Backward(text, position);
    case kUtf16:
    case kUtf16Alt:
    case kUtf16Swapped:
      return forward ? decodeUtf16Forward(encoding, text, position)
                     : decodeUtf16Backward(encoding, text, position);
    default:
      return 0;
  }
}

void KEncoding::encodeChar(uint32_t character, int32_t *position, int32_t encoding,
                           void *buffer) {
  if (!buffer || !position) return;
  encoding_units::Encoded encoded = encoding_units::encode(character, encoding);
  // The position advances by units, so one UTF-8 character may take up to 4 of them.
  for (int32_t i = 0; i < encoded.count; i++) {
    encoding_units::store(encoding, buffer, *position + i, encoded.units[i]);
  }
  *position += encoded.count;
}
