// KText: lines cut to a rectangle with a cursor, and the character positions that text input
// fields place their caret and pointer with.
#include <cmath>

#include "engine/render/batch.h"
#include "engine/system/encoding.h"
#include "text/text.h"
#include "text/text_switches.h"

namespace {

// Rounds to the nearest whole value with halves going up, through floor, so negatives work too:
// 2.5 gives 3, and -2.5 gives -2 (floor -3, remainder 0.5). Pen positions are rounded this way
// before a glyph is drawn or its bounds are reported.
float roundHalfUp(float value) {
  float whole = std::floor(value);
  return value - whole >= 0.5f ? whole + 1 : whole;
}

}  // namespace

// Steps over a text character by character with the pen of a left-aligned line. The
// terminator is met once as a space, so a position after the last character has a size.
struct KText::LineWalk {
  KText &font;
  const void *text;
  int32_t encoding;
  float spacing;
  float pen;
  int32_t position = 0;
  // Starts at -1 so that the first next() makes it 0; it then counts every character, including
  // ones without a glyph and the terminator's space.
  int32_t index = -1;
  uint32_t code = 0;
  // atEnd is set when the terminator is first met and stood in for by a space; done is set the
  // next time decoding gives 0, and the walk then returns false for good.
  bool atEnd = false, done = false;
  Placed placed{};
  bool hasGlyph = false;
  const KTextGlyph *previous = nullptr;

  LineWalk(KText &owner, const void *t, int32_t e, float s, float start)
      : font(owner), text(t), encoding(KTextSwitches::resolve(e)), spacing(s), pen(start) {}

  // The next character: its glyph (when it has one) is placed and the pen is moved by its
  // offset; false after the end.
  bool next() {
    // The pen is left at this character's start: its offset and the kerning against the last
    // placed glyph are added here, while its advance waits for advance().
    if (done) return false;
    index++;
    code = KEncoding::decodeChar(encoding, text, &position, true);
    if (code == 0) {
      if (atEnd) return done = true, false;
      atEnd = true;
      code = ' ';
    }
    hasGlyph = font.place(code, placed);
    if (hasGlyph) {
      // The first character's offset is not added, which matches layoutBlock, where the fitted
      // width starts at minus the first character's offset.
      if (index > 0) pen += placed.offsetX;
      // previous only changes when a glyph is placed, so a character without a glyph does not
      // break the kerning between the glyphs on either side of it.
      pen += font.kernAfter(previous, code);
      previous = placed.glyph;
    }
    return true;
  }
  // Moves past the character (after next).
  void advance() {
    if (!hasGlyph) return;
    // spaceExtra_ is the per-space widening that layoutBlock sets while it justifies a line; the
    // terminator's space never gets it.
    pen += placed.advance + spacing;
    if (code == ' ' && !atEnd) pen += font.spaceExtra_;
  }
  // The cell is advance plus spacing only, so kerning, offsets and justification gaps lie outside
  // every cell.
  float width() const { return hasGlyph ? placed.advance + spacing : 0; }
};

void KText::drawLineClipped(const void *text, float x1, float y1, float x2, float y2, float offsetX,
                            float offsetY, float spacing, int32_t cursorIndex, KTextCursorCallback callback,
                            void *data, int32_t encoding) {
  // Without a glyph table or a batch nothing is drawn and the callback is never called.
  if (!text || !table_) return;
  KBatch *shared = batch();
  if (!shared) return;
  // An inverted rectangle shrinks to zero size, so every glyph fails the visibility test.
  if (x2 < x1) x2 = x1;
  if (y2 < y1) y2 = y1;
  float lineY = y1 + offsetY;
  float height = static_cast<float>(getHeight());
  int32_t inUse = -1;
  bool cursorMet = false;
  float cursor[4] = {};
  LineWalk walk(*this, text, encoding, spacing, x1 + offsetX);
  while (walk.next()) {
    float dx = roundHalfUp(walk.pen);
    // The first rounded pen at or past the right edge ends the line; the characters after it are
    // not walked.
    if (dx >= x2) break;
    if (!walk.hasGlyph) continue;
    const KTextGlyph &g = *walk.placed.glyph;
    usePage(walk.placed.page, inUse);
    // The glyph's right and bottom are inclusive, hence the +1 for a half-open source rectangle.
    float sx1 = g.left, sy1 = g.top, sx2 = g.right + 1.0f, sy2 = g.bottom + 1.0f;
    float dy = lineY + walk.placed.offsetY;
    // Visibility is judged on the uncropped glyph, before the cropping below changes dx and dy.
    bool visible = dx + (sx2 - sx1) > x1 && dy + (sy2 - sy1) > y1 && dy < y2;
    // The source is cropped by as much as the destination moves, so texels stay in place: dx 8
    // with x1 10 gives sx1 + 2 and dx 10.
    if (dx < x1) {
      sx1 += x1 - dx;
      dx = x1;
    }
    if (dx + (sx2 - sx1) > x2) sx2 -= dx + (sx2 - sx1) - x2;
    if (dy < y1) {
      sy1 += y1 - dy;
      dy = y1;
    }
    if (dy + (sy2 - sy1) > y2) sy2 -= dy + (sy2 - sy1) - y2;
    bool atCursor = walk.index == cursorIndex && callback;
    if (atCursor) {
      cursorMet = true;
      cursor[0] = dx;
      // The cursor box spans the cropped glyph across and the font's height down from lineY, both
      // kept inside y1 to y2.
      cursor[1] = lineY > y1 ? lineY : y1;
      cursor[2] = dx + (sx2 > sx1 ? sx2 - sx1 : 0);
      cursor[3] = lineY + height < y2 ? lineY + height : y2;
      // The batch is flushed around each callback so that whatever the callback draws lands
      // between the glyphs in order; it restarts on the page in use. Phase 0 comes before the
      // cursor's glyph and phase 1 after it.
      shared->end();
      callback(this, data, 0, cursor[0], cursor[1], cursor[2], cursor[3]);
      shared->begin(pages_[inUse]);
    }
    // The terminator's space only gives the cursor its size.
    if (visible && !walk.atEnd) shared->addRegionScaled(sx1, sy1, sx2, sy2, dx, dy, 1, alpha_, 0, 0);
    if (atCursor) {
      shared->end();
      callback(this, data, 1, cursor[0], cursor[1], cursor[2], cursor[3]);
      shared->begin(pages_[inUse]);
    }
    walk.advance();
  }
  if (inUse >= 0) shared->end();
  // Phase 2 comes once, after the whole line has been flushed, with the same cursor box.
  if (cursorMet) callback(this, data, 2, cursor[0], cursor[1], cursor[2], cursor[3]);
}

void KText::drawLineClipped(const void *text, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t offsetX,
                            int32_t offsetY, float spacing, int32_t cursorIndex, KTextCursorCallback callback,
                            void *data, int32_t encoding) {
  drawLineClipped(text, float(x1), float(y1), float(x2), float(y2), float(offsetX), float(offsetY), spacing,
                  cursorIndex, callback, data, encoding);
}

// Walks to character n and reports its rounded start and that plus its cell width. n equal to the
// text's length finds the terminator's space, giving the caret a size after the last character.
// When n is not reached, both sides are set to x without the offset and false is returned.
bool KText::charBounds(const void *text, float x, float, float offsetX, float spacing, int32_t n, float *left,
                       float *right, int32_t encoding) {
  if (text && n >= 0) {
    LineWalk walk(*this, text, encoding, spacing, x + offsetX);
    while (walk.next()) {
      if (walk.index == n) {
        float start = roundHalfUp(walk.pen);
        if (left) *left = start;
        if (right) *right = start + walk.width();
        return true;
      }
      walk.advance();
    }
  }
  if (left) *left = x;
  if (right) *right = x;
  return false;
}

bool KText::charBounds(const void *text, int32_t x, int32_t y, int32_t offsetX, float spacing, int32_t n,
                       int32_t *left, int32_t *right, int32_t encoding) {
  float l = 0, r = 0;
  bool found = charBounds(text, float(x), float(y), float(offsetX), spacing, n, &l, &r, encoding);
  // The float bounds are truncated toward zero.
  if (left) *left = static_cast<int32_t>(l);
  if (right) *right = static_cast<int32_t>(r);
  return found;
}

// Returns the character whose cell [pen, pen + width) holds pointX. A point in a gap that no cell
// covers, such as kerning or justification extra, matches no character there. With clamp, a point
// left of the start gives 0 and one past every cell gives the last index walked, the terminator's:
// for "ab", a point far to the right gives 2. Without clamp, a miss gives -1.
int32_t KText::charIndexAt(const void *text, float x, float, float offsetX, float spacing, float pointX,
                           bool clamp, int32_t encoding) {
  if (!text) return clamp ? 0 : -1;
  if (clamp && pointX < x + offsetX) return 0;
  LineWalk walk(*this, text, encoding, spacing, x + offsetX);
  int32_t count = 0;
  while (walk.next()) {
    if (walk.hasGlyph && pointX >= walk.pen && pointX < walk.pen + walk.width()) return walk.index;
    count = walk.index;
    walk.advance();
  }
  return clamp ? count : -1;
}

int32_t KText::charIndexAt(const void *text, int32_t x, int32_t y, int32_t offsetX, float spacing, int32_t pointX,
                           bool clamp, int32_t encoding) {
  return charIndexAt(text, float(x), float(y), float(offsetX), spacing, float(pointX), clamp, encoding);
}
