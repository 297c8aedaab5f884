// Fuzzes KEncoding: every operation of every encoding on arbitrary bytes, in exact-size buffers.
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/system/encoding.h"

namespace {

// The input as a text of the encoding in a heap buffer that ends right after its terminator,
// so any read past the terminator is caught. Bytes that do not fill a unit are dropped.
std::vector<unsigned char> asText(const uint8_t *data, size_t size, int32_t unit) {
  size_t length = size / unit * unit;
  std::vector<unsigned char> text(data, data + length);
  text.resize(length + unit, 0);
  return text;
}

void walkBothWays(int32_t encoding, const unsigned char *text) {
  int32_t length = KEncoding::lengthInUnits(text, encoding);
  int32_t position = 0;
  int32_t steps = 0;
  while (KEncoding::decodeChar(encoding, text, &position, true) != 0) {
    if (position > length || ++steps > length) __builtin_trap();
  }
  if (position > length) __builtin_trap();
  position = length;
  steps = 0;
  while (KEncoding::decodeChar(encoding, text, &position, false) != 0) {
    if (position < 0 || ++steps > length) __builtin_trap();
  }
}

void exerciseEncoding(int32_t encoding, const uint8_t *data, size_t size) {
  int32_t unit = KEncoding::unitSize(encoding);
  std::vector<unsigned char> text = asText(data, size, unit);
  walkBothWays(encoding, text.data());
  int32_t characters = KEncoding::countChars(encoding, text.data());
  int32_t length = KEncoding::lengthInUnits(text.data(), encoding);
  if (characters > length) __builtin_trap();

  // Re-encoding every decoded character needs at most 4 bytes each, plus the terminator.
  std::vector<unsigned char> copy(static_cast<size_t>(length) * 4 + 4);
  int32_t in = 0;
  int32_t out = 0;
  while (uint32_t c = KEncoding::decodeChar(encoding, text.data(), &in, true)) {
    KEncoding::encodeChar(c, &out, encoding, copy.data());
  }
  KEncoding::encodeChar(0, &out, encoding, copy.data());

  // Insert one character at a position chosen by the input, with room for exactly it.
  int32_t n = size > 0 ? data[0] % (characters + 2) : 0;
  std::vector<unsigned char> grown(text);
  grown.resize(text.size() + 4);  // room for one more character
  uint32_t character = size > 1 ? data[size - 1] * 0x1111u : 0x1F600;
  KEncoding::insertChar(n, encoding, grown.data(), character);
  KEncoding::offsetOfChar(n, encoding, text.data());
}

void exerciseConversions(const uint8_t *data, size_t size) {
  int32_t maximum = size > 0 ? data[0] % 16 : 0;
  std::vector<unsigned char> utf8 = asText(data, size, 1);
  std::vector<char16_t> wide(maximum > 0 ? maximum : 1);
  KEncoding::toUtf16(maximum, wide.data(), reinterpret_cast<const char *>(utf8.data()));

  std::vector<unsigned char> units = asText(data, size, 2);
  std::vector<char16_t> utf16(units.size() / 2);
  memcpy(utf16.data(), units.data(), units.size());
  std::vector<char> narrow(maximum > 0 ? maximum : 1);
  KEncoding::fromUtf16(utf16.data(), narrow.data(), maximum);

  // Generous maxima: the whole text converts.
  std::vector<char16_t> wideAll(utf8.size() * 2 + 1);
  KEncoding::toUtf16(static_cast<int32_t>(wideAll.size()), wideAll.data(),
                     reinterpret_cast<const char *>(utf8.data()));
  std::vector<char> narrowAll(utf16.size() * 4 + 1);
  KEncoding::fromUtf16(utf16.data(), narrowAll.data(), static_cast<int32_t>(narrowAll.size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  for (int32_t encoding = 0; encoding <= 5; encoding++) exerciseEncoding(encoding, data, size);
  exerciseConversions(data, size);
  return 0;
}
