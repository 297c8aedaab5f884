// KText: measuring and drawing single lines, left, right and centred, and numbers.
#include <charconv>
#include <cmath>

#include "engine/render/batch.h"
#include "engine/system/encoding.h"
#include "text/text.h"
#include "text/text_switches.h"

namespace {

// Halves go up: 2.5 is drawn at 3, -2.5 at -2.
float roundPen(float pen) {
  // The fraction above the floor picks the side: 1.49 has 0.49 over 1 and stays at 1, and -2.5 has
  // 0.5 over -3 and goes up to -2.
  float whole = std::floor(pen);
  return pen - whole >= 0.5f ? whole + 1 : whole;
}

// "%ld" into at most 15 characters (the format's 16-byte buffer), written in the default
// encoding that the string operations read.
struct NumberText {
  // Sixteen slots: the at most 15 characters kept below plus the terminating zero.
  uint32_t units[16];
  explicit NumberText(long number) {
    char digits[24];
    // to_chars writes no terminator, so the length comes from result.ptr. Twenty-four bytes hold
    // any long, for example the 20 characters of -1234567890123456789, which the cut below keeps
    // as -12345678901234.
    std::to_chars_result result = std::to_chars(digits, digits + sizeof digits, number);
    int32_t length = static_cast<int32_t>(result.ptr - digits);
    if (length > 15) length = 15;
    int32_t encoding = KTextSwitches::defaultEncoding, at = 0;
    // Each digit or minus byte is encoded as its own code, and at moves on by what encodeChar
    // writes.
    for (int32_t i = 0; i < length; i++) KEncoding::encodeChar(uint8_t(digits[i]), &at, encoding, units);
    // The zero ends the decodeChar walks of the drawing and measuring methods.
    KEncoding::encodeChar(0, &at, encoding, units);
    // For an encoding whose unit size is 0, the first slot is set to zero after the encoding is
    // done.
    if (KEncoding::unitSize(encoding) == 0) units[0] = 0;
  }
};

}  // namespace

// Each placed glyph adds its kerning after the previous glyph, its advance and the spacing.
// Spacing follows every glyph, the last one too, and scale is applied once at the end. For two
// glyphs of advance 10, with spacing 2, a second offsetX of 1 and no kerning, the sum is 12 + 13 =
// 25, and scale 2 gives 50.
float KText::measureWidth(const void *text, float spacing, float scale, int32_t encoding) {
  if (!text) return 0;
  encoding = KTextSwitches::resolve(encoding);
  float width = 0;
  int32_t position = 0;
  const KTextGlyph *previous = nullptr;
  for (int32_t index = 0;; index++) {
    uint32_t code = KEncoding::decodeChar(encoding, text, &position, true);
    if (code == 0) break;
    Placed placed;
    if (!place(code, placed)) continue;
    // index counts decoded characters, not placed ones, so a first character that cannot be placed
    // still lets the next glyph's offsetX count.
    if (index > 0) width += placed.offsetX;
    width += kernAfter(previous, code) + placed.advance + spacing;
    previous = placed.glyph;
  }
  return width * scale;
}

// Measures at most n characters, always in the default encoding. It stops early at the terminator,
// and characters that cannot be placed still use up n.
float KText::measurePrefixWidth(const void *text, int32_t n, float spacing, float scale) {
  if (!text) return 0;
  int32_t encoding = KTextSwitches::defaultEncoding;
  float width = 0;
  int32_t position = 0;
  const KTextGlyph *previous = nullptr;
  for (int32_t index = 0; index < n; index++) {
    uint32_t code = KEncoding::decodeChar(encoding, text, &position, true);
    if (code == 0) break;
    Placed placed;
    if (!place(code, placed)) continue;
    if (index > 0) width += placed.offsetX;
    width += kernAfter(previous, code) + placed.advance + spacing;
    previous = placed.glyph;
  }
  return width * scale;
}

// The pen walk of every left-aligned line: page changes end and begin the shared batch, one
// quad per glyph. Rounded lines put each glyph on a whole pixel.
void KText::drawLineFrom(const void *text, float x, float y, float spacing, float zoom,
                         int32_t encoding, bool roundToPixel) {
  // With no glyph table or no shared batch, nothing is drawn.
  if (!text || !table_) return;
  KBatch *shared = batch();
  if (!shared) return;
  encoding = KTextSwitches::resolve(encoding);
  float pen = x;
  // inUse -1 means no page is begun yet, so the batch is ended at the close only when some glyph
  // was drawn.
  int32_t inUse = -1, position = 0;
  const KTextGlyph *previous = nullptr;
  for (int32_t index = 0;; index++) {
    uint32_t code = KEncoding::decodeChar(encoding, text, &position, true);
    if (code == 0) break;
    Placed placed;
    if (!place(code, placed)) continue;
    usePage(placed.page, inUse);
    if (index > 0) pen += placed.offsetX * zoom;
    pen += kernAfter(previous, code) * zoom;
    previous = placed.glyph;
    const KTextGlyph &g = *placed.glyph;
    // Glyph bounds are inclusive: left 4 and right 11 make a quad 8 pixels wide.
    float width = static_cast<float>(g.right + 1 - g.left);
    float height = static_cast<float>(g.bottom + 1 - g.top);
    // Only x is rounded; y plus the zoomed offsetY is passed as it is.
    float dx = roundToPixel ? roundPen(pen) : pen;
    // Zoom scales about the quad's centre; these pivots keep the top-left corner in place.
    shared->addRegionScaled(g.left, g.top, g.right + 1, g.bottom + 1, dx, y + placed.offsetY * zoom, zoom,
                            alpha_, width * (zoom - 1) / 2, height * (zoom - 1) / 2);
    // The pen moves on only after the quad is placed. Spaces also get spaceExtra_, scaled like
    // everything else.
    pen += (placed.advance + spacing) * zoom;
    if (code == ' ') pen += spaceExtra_ * zoom;
  }
  if (inUse >= 0) shared->end();
}

// Right-aligned lines walk back from the end of the text.
void KText::drawLineBackwards(const void *text, float rightX, float y, float spacing, bool floorPen) {
  if (!text || !table_) return;
  KBatch *shared = batch();
  if (!shared) return;
  int32_t encoding = KTextSwitches::defaultEncoding;
  // The walk starts past the last unit and decodes toward the start until position reaches 0.
  int32_t position = KEncoding::lengthInUnits(text, encoding);
  float pen = rightX;
  int32_t inUse = -1;
  uint32_t after = 0;  // the character drawn last, to the right of this one
  while (position > 0) {
    uint32_t code = KEncoding::decodeChar(encoding, text, &position, false);
    Placed placed;
    if (!place(code, placed)) continue;
    usePage(placed.page, inUse);
    // Kerning is taken between this glyph and the one already drawn to its right; the rightmost
    // glyph gets none.
    if (after) pen -= kernAfter(placed.glyph, after);
    after = code;
    // Moving left by advance plus spacing before drawing makes the last glyph's advance end at
    // rightX.
    pen -= placed.advance + spacing;
    const KTextGlyph &g = *placed.glyph;
    shared->addRegionScaled(g.left, g.top, g.right + 1, g.bottom + 1, floorPen ? std::floor(pen) : pen,
                            y + placed.offsetY, 1, alpha_, 0, 0);
    // The offset is taken after drawing, on the left side, the mirror of the forward walk.
    pen -= placed.offsetX;
  }
  if (inUse >= 0) shared->end();
}

// Integer positions, zoom 1, each glyph on a whole pixel.
void KText::drawLine(const void *text, int32_t x, int32_t y, float spacing, int32_t encoding) {
  drawLineFrom(text, static_cast<float>(x), static_cast<float>(y), spacing, 1, encoding, true);
}

void KText::drawLineRight(const void *text, int32_t rightX, int32_t y, float spacing) {
  drawLineBackwards(text, static_cast<float>(rightX), static_cast<float>(y), spacing, true);
}

// The width is truncated and the halving is integer division. With x1 100, x2 300 and width 51.6,
// the width is 51 and the line starts at 100 + 149 / 2 = 174.
void KText::drawLineCentred(const void *text, int32_t x1, int32_t x2, int32_t y, float spacing) {
  int32_t width = static_cast<int32_t>(measureWidth(text, spacing, 1, -1));
  drawLine(text, x1 + (x2 - width - x1) / 2, y, spacing, -1);
}

void KText::drawLineScaled(const void *text, float x, float y, float spacing, float zoom, int32_t encoding) {
  drawLineFrom(text, x, y, spacing, zoom, encoding, false);
}

void KText::drawLineScaledRight(const void *text, float rightX, float y, float spacing) {
  drawLineBackwards(text, rightX, y, spacing, false);
}

// No truncation: with x1 100, x2 300 and width 51 the line starts at 174.5 and is drawn unrounded.
void KText::drawLineScaledCentred(const void *text, float x1, float x2, float y, float spacing) {
  float width = measureWidth(text, spacing, 1, -1);
  drawLineScaled(text, x1 + (x2 - x1 - width) / 2, y, spacing, 1, -1);
}

// The temporary NumberText lives to the end of the full expression, so units stays valid while the
// line is drawn.
void KText::drawNumber(long number, int32_t x, int32_t y, float spacing) {
  drawLine(NumberText(number).units, x, y, spacing, -1);
}

void KText::drawNumberRight(long number, int32_t rightX, int32_t y, float spacing) {
  drawLineRight(NumberText(number).units, rightX, y, spacing);
}

void KText::drawNumberCentred(long number, int32_t x1, int32_t x2, int32_t y, float spacing) {
  drawLineCentred(NumberText(number).units, x1, x2, y, spacing);
}

// Only this left-aligned form takes a zoom; the right and centred number forms draw at 1.
void KText::drawNumberScaled(long number, float x, float y, float spacing, float zoom) {
  drawLineScaled(NumberText(number).units, x, y, spacing, zoom, -1);
}

void KText::drawNumberScaledRight(long number, float rightX, float y, float spacing) {
  drawLineScaledRight(NumberText(number).units, rightX, y, spacing);
}

void KText::drawNumberScaledCentred(long number, float x1, float x2, float y, float spacing) {
  drawLineScaledCentred(NumberText(number).units, x1, x2, y, spacing);
}
