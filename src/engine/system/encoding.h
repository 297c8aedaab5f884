// KEncoding: the engine's text encodings, stepping over characters and UTF-8/UTF-16 conversion.
#pragma once

#include <cstdint>

// Every text is terminated by a zero unit of its encoding's width. Positions and offsets
// count units (bytes, 16-bit or 32-bit units). No operation reads past the terminator.
class KEncoding {
 public:
  enum : int32_t {
    kEightBit = 0,      // one byte per character; characters above 255 are written as '?'
    kUtf8 = 1,
    kUtf16 = 2,         // machine order (little-endian here), surrogate pairs
    kUtf16Alt = 3,      // behaves exactly like kUtf16
    kUtf16Swapped = 4,  // every unit byte-swapped (big-endian here)
    kUtf32 = 5,         // one native 32-bit unit per character
  };

  // Bytes in one unit of the encoding: 1, 2 or 4; 0 for an unknown encoding.
  static int32_t unitSize(int32_t encoding);

  // Forward: returns the character at *position and moves *position past it. Backward:
  // moves *position back over one character and returns it. Returns 0, leaving *position
  // alone, at either end of the text and for unknown encodings. Going forward, a UTF-8
  // sequence cut short by the terminator also yields 0 and leaves *position on the
  // terminator; going backward, its lead byte stands for itself.
  static uint32_t decodeChar(int32_t encoding, const void *text, int32_t *position, bool forward);

  // Writes one character at *position and advances it (at most 4 bytes or 2 UTF-16 units).
  static void encodeChar(uint32_t character, int32_t *position, int32_t encoding, void *buffer);

  // Characters before the terminator, counted the cheap way: UTF-8 bytes that are not
  // continuation bytes, UTF-16 units that are not high surrogates.
  static int32_t countChars(int32_t encoding, const void *text);

  // Units before the terminator.
  static int32_t lengthInUnits(const void *text, int32_t encoding);

  // Unit offset after stepping over n characters; -1 when the text ends first or n < 0.
  static int32_t offsetOfChar(int32_t n, int32_t encoding, const void *text);

  // Inserts the character before character n, moving the rest of the text (terminator
  // included) up. The buffer must have room for the extra units. False, and nothing
  // changed, when the text has fewer than n characters.
  static bool insertChar(int32_t n, int32_t encoding, void *text, uint32_t character);

  // UTF-8 to UTF-16 with a carriage return before every line feed, writing at most maxUnits
  // units including the terminator. Returns the bytes written, terminator included (0 when
  // maxUnits < 1).
  static int32_t toUtf16(int32_t maxUnits, char16_t *output, const char *text);

  // UTF-16 to UTF-8 with a carriage return before every line feed, writing at most maxBytes
  // bytes including the terminator. Returns the bytes written, terminator included (0 when
  // maxBytes < 1).
  static int32_t fromUtf16(const char16_t *text, char *output, int32_t maxBytes);
};
