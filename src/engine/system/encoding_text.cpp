// KEncoding: whole-text operations (counting, offsets, insertion) and UTF-8/UTF-16 conversion.
#include <cstring>

#include "engine/system/encoding.h"
#include "engine/system/encoding_units.h"

using encoding_units::isContinuation;
using encoding_units::isHighSurrogate;
using encoding_units::load;

int32_t KEncoding::countChars(int32_t encoding, const void *text) {
  if (!text || unitSize(encoding) == 0) return 0;
  int32_t count = 0;
  for (int32_t i = 0;; i++) {
    uint32_t unit = load(encoding, text, i);
    if (unit == 0) return count;
    if (encoding == kUtf8 && isContinuation(unit)) continue;
    if (unitSize(encoding) == 2 && isHighSurrogate(unit)) continue;
    count++;
  }
}

int32_t KEncoding::lengthInUnits(const void *text, int32_t encoding) {
  if (!text || unitSize(encoding) == 0) return 0;
  int32_t length = 0;
  while (load(encoding, text, length) != 0) length++;
  return length;
}

int32_t KEncoding::offsetOfChar(int32_t n, int32_t encoding, const void *text) {
  if (n < 0 || !text || unitSize(encoding) == 0) return -1;
  int32_t position = 0;
  for (int32_t i = 0; i < n; i++) {
    if (decodeChar(encoding, text, &position, true) == 0) return -1;
  }
  return position;
}

bool KEncoding::insertChar(int32_t n, int32_t encoding, void *text, uint32_t character) {
  int32_t offset = offsetOfChar(n, encoding, text);
  if (offset < 0) return false;
  encoding_units::Encoded encoded = encoding_units::encode(character, encoding);
  int32_t length = lengthInUnits(text, encoding);
  size_t unit = static_cast<size_t>(unitSize(encoding));
  unsigned char *bytes = static_cast<unsigned char *>(text);
  memmove(bytes + (offset + encoded.count) * unit, bytes + offset * unit,
          (length - offset + 1) * unit);
  for (int32_t i = 0; i < encoded.count; i++) {
    encoding_units::store(encoding, text, offset + i, encoded.units[i]);
  }
  return true;
}

namespace {

// Decodes from one encoding and writes into another, with a carriage return before every
// line feed. Output stops two units before the maximum, or earlier when a whole character
// (or the carriage return and line feed together) would not leave room for the terminator.
// Returns the units written, terminator included.
int32_t convert(int32_t from, const void *text, int32_t to, void *output, int32_t maxUnits) {
  if (!output || maxUnits < 1) return 0;
  int32_t written = 0;
  int32_t position = 0;
  while (text && written < maxUnits - 2) {
    uint32_t character = KEncoding::decodeChar(from, text, &position, true);
    if (character == 0) break;
    encoding_units::Encoded encoded = encoding_units::encode(character, to);
    int32_t needed = encoded.count + (character == '\n' ? 1 : 0);
    if (written + needed > maxUnits - 1) break;
    if (character == '\n') encoding_units::store(to, output, written++, '\r');
    for (int32_t i = 0; i < encoded.count; i++) {
      encoding_units::store(to, output, written++, encoded.units[i]);
    }
  }
  encoding_units::store(to, output, written++, 0);
  return written;
}

}  // namespace

int32_t KEncoding::toUtf16(int32_t maxUnits, char16_t *output, const char *text) {
  return convert(kUtf8, text, kUtf16, output, maxUnits) * 2;
}

int32_t KEncoding::fromUtf16(const char16_t *text, char *output, int32_t maxBytes) {
  return convert(kUtf16, text, kUtf8, output, maxBytes);
}
