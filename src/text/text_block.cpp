// KText: wrapped blocks. One layout walk splits the text into paragraphs at line feeds and
// the paragraphs into lines, aligns each line, and hands it to one of six operations: draw,
// measure the width or the height, draw cut to a rectangle, find a character's cell, or find
// the character at a point.
#include <cmath>

#include "engine/system/encoding.h"
#include "text/text.h"
#include "text/text_switches.h"

namespace {

// A paragraph keeps at most this many characters; the buffer also holds a terminator.
constexpr int32_t kParagraphSize = 4096;
constexpr int32_t kParagraphKeep = 4094;

bool isBlank(uint32_t code) { return code == ' ' || code == '\t'; }

enum class BlockOp { kDraw, kWidth, kHeight, kClipped, kBounds, kIndexAt };

}  // namespace

struct KText::Layout {
  BlockOp op = BlockOp::kDraw;
  const void *text = nullptr;
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  int32_t style = 0;
  float offsetX = 0, offsetY = 0, spacing = 0, lineHeight = -1;
  float zoom = 1;      // draw and measure: the block laid out at this scale (wrapped at width / zoom)
  int32_t limit = -1;  // draw: characters still to show, -1 for all
  int32_t cursor = -1;
  KTextCursorCallback callback = nullptr;
  void *data = nullptr;
  int32_t index = -1;  // bounds: the character asked for
  float pointX = 0, pointY = 0;
  // Results.
  float widest = 0;
  float blockBottom = 0;  // below the last line
  bool found = false;
  float left = 0, top = 0, right = 0, bottom = 0;
  int32_t hit = -1;
  bool stop = false;
  // The line being handed over: its first index in the whole text, the index after its last
  // kept character, and whether it ends its paragraph.
  int32_t lineFirst = 0, lineAfter = 0, allowed = 0;
  bool lastOfParagraph = false;
  float lineHeightUsed = 0;
  uint32_t paragraph[kParagraphSize];
};

float KText::layoutBlock(Layout &layout) {
  const void *text = layout.text ? layout.text : "";
  int32_t encoding = KTextSwitches::defaultEncoding;
  uint32_t *p = layout.paragraph;
  const float zoom = layout.zoom;
  float lineHeight = layout.lineHeight < 0 ? static_cast<float>(getHeight()) : layout.lineHeight;
  layout.lineHeightUsed = lineHeight;
  const float width = layout.x2 - layout.x1;
  // Lines are fitted in the font's own pixels: a zoomed block wraps at width / zoom.
  const float fitWidth = width / zoom;
  const bool anywhere = layout.style == K_TEXT_JUSTIFIED_ANYWHERE || layout.style == K_TEXT_SPREAD_ANYWHERE;
  const float callerSpaceExtra = spaceExtra_;
  float y = layout.y1;
  int32_t position = 0, paragraphFirst = 0, remaining = layout.limit;
  bool more = true;
  while (more && !layout.stop) {
    // 1. The paragraph: characters below 32 and byte-order marks are dropped, and what goes
    // past the buffer.
    int32_t kept = 0;
    for (;;) {
      uint32_t code = KEncoding::decodeChar(encoding, text, &position, true);
      if (code == 0) {
        more = false;
        break;
      }
      if (code == '\n') break;
      if (code < 32 || code == 0xFEFF) continue;
      if (kept < kParagraphKeep) p[kept++] = code;
    }
    p[kept] = 0;
    layout.allowed = remaining < 0 ? kept : (remaining < kept ? remaining : kept);
    if (remaining >= 0) remaining = remaining > kept ? remaining - kept : 0;

    int32_t start = 0;
    do {
      // 2. The longest run from start that fits the width, broken at the last blank (or
      // anywhere for styles 4 and 5).
      float fitted = -charOffsetX(p[start]);
      int32_t j = start, lastBreak = -1;
      const KTextGlyph *previous = nullptr;
      while (j < kept && fitted <= fitWidth) {
        if (anywhere || isBlank(p[j])) lastBreak = j;
        Placed placed;
        if (place(p[j], placed)) {
          fitted += kernAfter(previous, p[j]) + placed.advance + layout.spacing + placed.offsetX;
          previous = placed.glyph;
        }
        j++;
      }
      int32_t end;
      if (j >= kept && fitted <= fitWidth) {
        end = kept;
      } else if (lastBreak > start) {
        end = lastBreak;
      } else if (anywhere) {
        end = start + 1;  // one character wider than the block still makes progress
      } else {
        // No blank before the width ran out: the first word overflows on a line of its own.
        end = start;
        while (end < kept && isBlank(p[end])) end++;
        while (end < kept && !isBlank(p[end])) end++;
      }
      int32_t lineEnd = end, next = end;
      if (layout.style != K_TEXT_SPREAD_ANYWHERE) {
        while (lineEnd > start && isBlank(p[lineEnd - 1])) lineEnd--;
        while (next < kept && isBlank(p[next])) next++;
      }
      int32_t length = lineEnd - start;
      // The line is measured and handed over as a zero-terminated UTF-32 text.
      uint32_t saved = p[lineEnd];
      p[lineEnd] = 0;

      // 3. Justification of every line but a paragraph's last.
      float charExtra = 0;
      spaceExtra_ = callerSpaceExtra;
      if (layout.style >= K_TEXT_JUSTIFIED && layout.style <= K_TEXT_SPREAD_ANYWHERE && end + 1 < kept) {
        float natural = measureWidth(p + start, layout.spacing, 1, KEncoding::kUtf32);
        if (anywhere) {
          if (length > 1) charExtra = (fitWidth - natural) / static_cast<float>(length - 1);
        } else {
          int32_t spaces = 0;
          for (int32_t i = start; i < lineEnd; i++) spaces += p[i] == ' ';
          if (spaces > 0) spaceExtra_ = (fitWidth - natural) / static_cast<float>(spaces);
        }
      }
      float spacing = layout.spacing + charExtra;
      float measured = measureWidth(p + start, spacing, zoom, KEncoding::kUtf32);
      float x = layout.x1;
      if (layout.style == K_TEXT_RIGHT) x = layout.x2 - measured;
      if (layout.style == K_TEXT_CENTRED) x = layout.x1 + (width - measured) / 2;

      layout.lineFirst = paragraphFirst + start;
      layout.lineAfter = paragraphFirst + (next > lineEnd ? next : lineEnd);
      layout.lastOfParagraph = next >= kept;
      if (layout.op == BlockOp::kWidth) {
        if (measured > layout.widest) layout.widest = measured;
      } else if (layout.op != BlockOp::kHeight) {
        layoutLine(layout, p + start, length, x, y, spacing, start);
      }
      p[lineEnd] = saved;
      y += (lineHeight + lineSpacing_) * zoom;
      start = next;
    } while (start < kept && !layout.stop);
    paragraphFirst += kept + 1;
  }
  spaceExtra_ = 0;
  layout.blockBottom = y - lineSpacing_ * zoom;
  return layout.op == BlockOp::kWidth ? layout.widest : layout.blockBottom;
}

// One line of the block, zero-terminated code points, for the operations that look at it.
void KText::layoutLine(Layout &layout, const uint32_t *line, int32_t length, float x, float y, float spacing,
                       int32_t first) {
  const int32_t utf32 = KEncoding::kUtf32;
  // The line holding a character index: its own characters, the blanks cut from its end,
  // and for a paragraph's last line the position after it.
  auto holds = [&](int32_t index) {
    return index >= layout.lineFirst && (index < layout.lineAfter || (layout.lastOfParagraph && index == layout.lineAfter));
  };
  auto local = [&](int32_t index) { return index - layout.lineFirst < length ? index - layout.lineFirst : length; };
  float lineHeight = layout.lineHeightUsed;
  switch (layout.op) {
    case BlockOp::kDraw: {
      int32_t shown = layout.allowed - first;
      if (shown <= 0) return;
      if (shown >= length) {
        drawLineScaled(line, x, y, spacing, layout.zoom, utf32);
        return;
      }
      uint32_t *cut = const_cast<uint32_t *>(line);
      uint32_t saved = cut[shown];
      cut[shown] = 0;
      drawLineScaled(line, x, y, spacing, layout.zoom, utf32);
      cut[shown] = saved;
      return;
    }
    case BlockOp::kClipped: {
      float lineY = std::trunc(y) + layout.offsetY;
      if (layout.y1 > lineY + lineHeight || layout.y2 <= lineY) return;
      int32_t cursor = holds(layout.cursor) ? local(layout.cursor) : -1;
      drawLineClipped(line, layout.x1, layout.y1, layout.x2, layout.y2, x - layout.x1 + layout.offsetX,
                      lineY - layout.y1, spacing, cursor, layout.callback, layout.data, utf32);
      return;
    }
    case BlockOp::kBounds: {
      if (!holds(layout.index)) return;
      float left = 0, right = 0;
      if (charBounds(line, x, 0.0f, layout.offsetX, spacing, local(layout.index), &left, &right, utf32)) {
        layout.found = true;
        layout.left = left;
        layout.right = right;
        layout.top = std::trunc(y) - std::trunc(layout.y1) + layout.offsetY;
        layout.bottom = layout.top + lineHeight;
        layout.stop = true;
      }
      return;
    }
    case BlockOp::kIndexAt: {
      float top = std::trunc(y) - std::trunc(layout.y1) + layout.offsetY;
      if (layout.pointY < top || layout.pointY >= top + lineHeight + lineSpacing_) return;
      int32_t index = charIndexAt(line, x, 0.0f, layout.offsetX, spacing, layout.pointX, true, utf32);
      layout.hit = layout.lineFirst + index;
      layout.stop = true;
      return;
    }
    case BlockOp::kWidth:
    case BlockOp::kHeight:
      return;
  }
}

float KText::drawBlock(const void *text, int32_t limit, float x1, float x2, float y, int32_t style, float spacing,
                       float lineHeight) {
  Layout layout;
  layout.text = text;
  layout.limit = limit < 0 ? -1 : limit;
  layout.x1 = x1;
  layout.x2 = x2;
  layout.y1 = y;
  layout.style = style;
  layout.spacing = spacing;
  layout.lineHeight = lineHeight;
  return layoutBlock(layout);
}

float KText::drawBlock(const void *text, int32_t limit, int32_t x1, int32_t x2, int32_t y, int32_t style,
                       float spacing, int32_t lineHeight) {
  return drawBlock(text, limit, float(x1), float(x2), float(y), style, spacing, float(lineHeight));
}

float KText::measureBlockWidth(const void *text, int32_t, int32_t x1, int32_t x2, int32_t y, int32_t style,
                               float spacing, int32_t lineHeight) {
  Layout layout;
  layout.op = BlockOp::kWidth;
  layout.text = text;
  layout.x1 = float(x1);
  layout.x2 = float(x2);
  layout.y1 = float(y);
  layout.style = style;
  layout.spacing = spacing;
  layout.lineHeight = float(lineHeight);
  return layoutBlock(layout);
}

float KText::measureBlockHeight(const void *text, int32_t, int32_t x1, int32_t x2, int32_t y, int32_t style,
                                float spacing, int32_t lineHeight) {
  Layout layout;
  layout.op = BlockOp::kHeight;
  layout.text = text;
  layout.x1 = float(x1);
  layout.x2 = float(x2);
  layout.y1 = float(y);
  layout.style = style;
  layout.spacing = spacing;
  layout.lineHeight = float(lineHeight);
  return layoutBlock(layout) - float(y);
}

float KText::drawBlockZoomed(const void *text, int32_t limit, float x1, float x2, float y, int32_t style, float zoom) {
  Layout layout;
  layout.text = text;
  layout.limit = limit < 0 ? -1 : limit;
  layout.x1 = x1;
  layout.x2 = x2;
  layout.y1 = y;
  layout.style = style;
  layout.zoom = zoom > 0 ? zoom : 1;
  return layoutBlock(layout);
}

void KText::measureBlockZoomed(const void *text, float width, int32_t style, float zoom, float *blockWidth,
                               float *blockHeight) {
  Layout layout;
  layout.text = text;
  layout.x2 = width;
  layout.style = style;
  layout.zoom = zoom > 0 ? zoom : 1;
  layout.op = BlockOp::kWidth;
  float widest = layoutBlock(layout);
  if (blockWidth) *blockWidth = widest;
  if (blockHeight) *blockHeight = layout.blockBottom;
}

void KText::drawBlockClipped(const void *text, float x1, float y1, float x2, float y2, int32_t style, float offsetX,
                             float offsetY, float spacing, float lineHeight, int32_t cursorIndex,
                             KTextCursorCallback callback, void *data) {
  Layout layout;
  layout.op = BlockOp::kClipped;
  layout.text = text;
  layout.x1 = x1;
  layout.y1 = y1;
  layout.x2 = x2;
  layout.y2 = y2;
  layout.style = style;
  layout.offsetX = offsetX;
  layout.offsetY = offsetY;
  layout.spacing = spacing;
  layout.lineHeight = lineHeight;
  layout.cursor = cursorIndex;
  layout.callback = callback;
  layout.data = data;
  layoutBlock(layout);
}

void KText::blockCharBounds(const void *text, float x1, float y1, float x2, float y2, int32_t style, float offsetX,
                            float offsetY, float spacing, float lineHeight, int32_t index, bool *found, float *left,
                            float *top, float *right, float *bottom) {
  Layout layout;
  layout.op = BlockOp::kBounds;
  layout.text = text;
  layout.x1 = x1;
  layout.y1 = y1;
  layout.x2 = x2;
  layout.y2 = y2;
  layout.style = style;
  layout.offsetX = offsetX;
  layout.offsetY = offsetY;
  layout.spacing = spacing;
  layout.lineHeight = lineHeight;
  layout.index = index;
  layoutBlock(layout);
  if (found) *found = layout.found;
  if (!layout.found) return;
  if (left) *left = layout.left;
  if (top) *top = layout.top;
  if (right) *right = layout.right;
  if (bottom) *bottom = layout.bottom;
}

int32_t KText::blockCharIndexAt(const void *text, float x1, float y1, float x2, float y2, int32_t style,
                                float offsetX, float offsetY, float spacing, float lineHeight, float pointX,
                                float pointY) {
  Layout layout;
  layout.op = BlockOp::kIndexAt;
  layout.text = text;
  layout.x1 = x1;
  layout.y1 = y1;
  layout.x2 = x2;
  layout.y2 = y2;
  layout.style = style;
  layout.offsetX = offsetX;
  layout.offsetY = offsetY;
  layout.spacing = spacing;
  layout.lineHeight = lineHeight;
  layout.pointX = pointX;
  layout.pointY = pointY;
  layoutBlock(layout);
  return layout.hit;
}
