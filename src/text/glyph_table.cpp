// Parsing ".ktext" glyph tables from memory.
#include "text/glyph_table.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "engine/system/system.h"

namespace {

constexpr char kMagic[] = "%ktext ";
constexpr size_t kMagicSize = 7;
constexpr int32_t kMaxLine = 255;

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
bool isLineEnd(char c) { return c == '\r' || c == '\n'; }

// A decimal integer as "%ld" reads it: leading white space, an optional sign, digits.
// Values beyond the range of long are held at its ends.
bool parseLong(const char *&at, const char *end, long &out) {
  const char *p = at;
  while (p < end && isSpace(*p)) p++;
  bool negative = false;
  if (p < end && (*p == '-' || *p == '+')) negative = *p++ == '-';
  if (p >= end || *p < '0' || *p > '9') return false;
  // Accumulated in the magnitude, held at the limit of the sign.
  const unsigned long limit = static_cast<unsigned long>(LONG_MAX) + (negative ? 1 : 0);
  unsigned long value = 0;
  for (; p < end && *p >= '0' && *p <= '9'; p++) {
    unsigned long digit = static_cast<unsigned long>(*p - '0');
    value = value > (limit - digit) / 10 ? limit : value * 10 + digit;
  }
  if (!negative) out = static_cast<long>(value);
  else out = value == limit ? LONG_MIN : -static_cast<long>(value);
  at = p;
  return true;
}

int32_t clamp32(long value) {
  return value < INT32_MIN ? INT32_MIN : value > INT32_MAX ? INT32_MAX : static_cast<int32_t>(value);
}

// The six cell fields are 16-bit in the table, as in the format.
int16_t to16(long value) { return static_cast<int16_t>(static_cast<uint16_t>(static_cast<unsigned long>(value))); }

constexpr char kKerningMagic[] = "%kerning ";
constexpr size_t kKerningMagicSize = 9;

// The kerning section after the glyph lines; a file without one has no pairs.
void readKerning(const char *at, const char *end, const char *name, KGlyphTableRead &out) {
  if (static_cast<size_t>(end - at) < kKerningMagicSize || std::memcmp(at, kKerningMagic, kKerningMagicSize) != 0) {
    return;
  }
  at += kKerningMagicSize;
  long count = 0;
  if (!parseLong(at, end, count) || count < 0) {
    KSystem::log("Font: %s has a kerning section without a pair count", name);
    return;
  }
  // Each pair takes at least six bytes ("1 2 3\n").
  size_t reserve = static_cast<size_t>(count) < static_cast<size_t>(end - at) / 6 ? static_cast<size_t>(count)
                                                                                  : static_cast<size_t>(end - at) / 6;
  out.kerning.reserve(reserve);
  for (long i = 0; i < count; i++) {
    long field[3];
    int32_t fields = 0;
    while (fields < 3 && parseLong(at, end, field[fields])) fields++;
    if (fields < 3) {
      KSystem::log("Font: %s announces %ld kerning pairs but holds %ld", name, count, i);
      break;
    }
    out.kerning.push_back({clamp32(field[0]), clamp32(field[1]), clamp32(field[2])});
  }
  std::stable_sort(out.kerning.begin(), out.kerning.end(), [](const KTextKerning &a, const KTextKerning &b) {
    return a.left != b.left ? a.left < b.left : a.right < b.right;
  });
}

}  // namespace

bool readGlyphTable(const char *data, size_t size, const char *name, KGlyphTableRead &out) {
  out = KGlyphTableRead{};
  if (!data || size < kMagicSize + 1 || std::memcmp(data, kMagic, kMagicSize) != 0) {
    KSystem::log("Font: %s is not a glyph table (it does not start with \"%%ktext \")", name);
    return false;
  }
  const char *at = data + kMagicSize, *end = data + size;
  long header[3];
  int32_t read = 0;
  while (read < 3 && parseLong(at, end, header[read])) read++;
  if (read < 3 || header[0] != 1) {
    if (read < 1)
      KSystem::log("Font: %s has no version number", name);
    else if (header[0] != 1)
      KSystem::log("Font: %s has version %ld, only version 1 is read", name, header[0]);
    else
      KSystem::log("Font: %s lacks its page or glyph count", name);
    return false;
  }
  out.pageCount = clamp32(header[1]);
  out.glyphCount = clamp32(header[2]);
  if (out.pageCount < 0 || out.pageCount > kTextMaxPages) {
    KSystem::log("Font: %s announces %d texture pages, at most %d are loaded", name, out.pageCount,
                 kTextMaxPages);
  }
  // The rest of the header line, then the line breaks before the first glyph.
  while (at < end && !isLineEnd(*at)) at++;
  while (at < end && isLineEnd(*at)) at++;

  // A count beyond what the file can hold reserves no more than its lines.
  int32_t wanted = out.glyphCount > 0 ? out.glyphCount : 0;
  size_t reserve = static_cast<size_t>(wanted) < size / 2 ? static_cast<size_t>(wanted) : size / 2;
  out.glyphs.reserve(reserve + 1);
  int32_t lines = 0, lineNumber = 2;  // header first
  int32_t leftOut = 0;    // only the first is described
  int32_t pastPages = 0;  // likewise
  for (; lines < wanted && at < end; lines++, lineNumber++) {
    const char *lineEnd = at;
    while (lineEnd < end && !isLineEnd(*lineEnd)) lineEnd++;
    // At most 255 characters of a line are read; the rest of a longer line is skipped.
    const char *cut = lineEnd - at > kMaxLine ? at + kMaxLine : lineEnd;
    long field[10];
    int32_t fields = 0;
    for (const char *p = at; fields < 10 && parseLong(p, cut, field[fields]);) fields++;
    at = lineEnd;
    while (at < end && isLineEnd(*at)) at++;
    if (fields < 10) {
      if (leftOut++ == 0)
        KSystem::log("Font: %s line %d holds %d of the ten numbers of a glyph, left out", name,
                     lineNumber, fields);
      continue;
    }
    if (field[7] < 0 || field[7] >= kTextMaxPages) {
      if (leftOut++ == 0)
        KSystem::log("Font: %s line %d puts glyph %ld on page %ld, past the %d pages; left out",
                     name, lineNumber, field[0], field[7], kTextMaxPages);
      continue;
    }
    if (field[0] == 0) continue;  // code 0 would close the table early
    if (field[7] >= out.pageCount && !pastPages++) {
      KSystem::log("Font: %s line %d puts glyph %ld on page %ld of %d pages; it draws nothing",
                   name, lineNumber, field[0], field[7], out.pageCount);
    }
    KTextGlyph glyph;
    glyph.code = clamp32(field[0]);
    glyph.left = to16(field[1]);
    glyph.top = to16(field[2]);
    glyph.right = to16(field[3]);
    glyph.bottom = to16(field[4]);
    glyph.advance = to16(field[5]);
    glyph.height = to16(field[6]);
    glyph.page = static_cast<int32_t>(field[7]);
    glyph.offsetX = clamp32(field[8]);
    glyph.offsetY = clamp32(field[9]);
    out.glyphs.push_back(glyph);
  }
  if (leftOut > 1) KSystem::log("Font: %s has %d glyph lines left out in all", name, leftOut);
  if (lines < wanted) {
    KSystem::log("Font: %s announces %d glyphs but holds %d lines of them", name, out.glyphCount, lines);
  }
  out.glyphs.push_back(KTextGlyph{});
  readKerning(at, end, name, out);
  return true;
}
