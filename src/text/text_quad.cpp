// KText::drawOnQuad: a text laid along a quadrilateral: the top of each line follows the top
// edge and its bottom the bottom edge, stretched in proportion to the two edges.
#include <cmath>
#include <vector>

#include "engine/render/batch.h"
#include "engine/render/graphic.h"
#include "engine/system/encoding.h"
#include "text/text.h"
#include "text/text_switches.h"

namespace {

struct Vec {
  float x = 0, y = 0;
};
Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y}; }
Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y}; }
Vec operator*(Vec a, float k) { return {a.x * k, a.y * k}; }
float length(Vec a) { return std::sqrt(a.x * a.x + a.y * a.y); }
Vec unit(Vec a) {
  float l = length(a);
  return l > 0 ? a * (1 / l) : Vec{};
}

bool isBlank(uint32_t code) { return code == ' ' || code == '\t'; }

}  // namespace

void KText::drawOnQuad(const void *text, float x0, float y0, float x1, float y1, float x2, float y2, float x3,
                       float y3, float spacing, int32_t encoding, uint32_t flags) {
  if (!text || !table_) return;
  KBatch *shared = batch();
  if (!shared) return;
  encoding = KTextSwitches::resolve(encoding);
  const bool square = flags & K_TEXT_QUAD_SQUARE, wrap = flags & K_TEXT_QUAD_WRAP;
  const Vec p0{x0, y0}, p1{x1, y1}, p2{x2, y2}, p3{x3, y3};
  const Vec t = unit(p1 - p0), b = unit(p2 - p3), s = unit(p3 - p0);
  const float lt = length(p1 - p0), lb = length(p2 - p3);
  const float w = length((p1 + p2) * 0.5f - (p0 + p3) * 0.5f);
  if (w <= 0) return;
  const float height = static_cast<float>(getHeight());

  std::vector<uint32_t> codes;
  for (int32_t position = 0;;) {
    uint32_t code = KEncoding::decodeChar(encoding, text, &position, true);
    if (code == 0) break;
    codes.push_back(code);
  }
  float q = 0;
  if (flags & K_TEXT_QUAD_CENTRED) {
    float textWidth = square ? static_cast<float>(KEncoding::lengthInUnits(text, encoding) *
                                                  KEncoding::unitSize(encoding)) * height
                             : measureWidth(text, 0, 1, encoding);
    q = (w - textWidth) / 2;
  }
  // Wrapping chooses its breaks first: the last blank before the width runs out, and every
  // line feed. The character at a break is not drawn.
  std::vector<bool> breakAt(codes.size(), false);
  Vec start = (p0 + p3) * 0.5f - s * (height / 2);
  if (wrap) {
    start = p0;
    float width = 0, widthAtBreak = 0;
    int32_t lastBreak = -1;
    for (size_t i = 0; i < codes.size(); i++) {
      if (codes[i] == '\n') {
        breakAt[i] = true;
        width = 0;
        lastBreak = -1;
        continue;
      }
      width += charAdvance(codes[i], spacing);
      if (isBlank(codes[i])) {
        lastBreak = static_cast<int32_t>(i);
        widthAtBreak = width;
      }
      if (width > w && lastBreak >= 0) {
        breakAt[static_cast<size_t>(lastBreak)] = true;
        width -= widthAtBreak;
        lastBreak = -1;
      }
    }
  }

  float lineOffset = 0;
  int32_t inUse = -1;
  const KTextGlyph *previous = nullptr;
  for (size_t i = 0; i < codes.size(); i++) {
    if (breakAt[i]) {
      q = 0;
      lineOffset += height;
      previous = nullptr;
      continue;
    }
    Placed placed;
    if (!place(codes[i], placed)) continue;
    if (placed.page != inUse) {
      if (inUse >= 0) shared->end();
      if (KGraphic *page = pages_[placed.page]) page->setColor(colour_[0], colour_[1], colour_[2], colour_[3]);
      shared->begin(pages_[placed.page]);
      inUse = placed.page;
    }
    const KTextGlyph &g = *placed.glyph;
    if (!square && i > 0) q += placed.offsetX;
    if (!square) q += kernAfter(previous, codes[i]);
    previous = placed.glyph;
    float cellW = square ? height : static_cast<float>(g.right + 1 - g.left);
    float cellH = square ? height : static_cast<float>(g.bottom + 1 - g.top);
    // A point of the line at q along it and y below its top: the top edge's direction at the
    // top of the line, the bottom edge's at its bottom, and between the two in proportion, so
    // a glyph cell of any height keeps its shape along the quad.
    auto at = [&](float along, float y) {
      float share = height > 0 ? y / height : 0;
      Vec top = t * (lt * along / w), bottom = b * (lb * along / w);
      return start + s * (y + lineOffset) + top * (1 - share) + bottom * share;
    };
    float cellTop = placed.offsetY, cellBottom = placed.offsetY + cellH;
    Vec topLeft = at(q, cellTop), topRight = at(q + cellW, cellTop);
    Vec bottomRight = at(q + cellW, cellBottom), bottomLeft = at(q, cellBottom);
    float l = g.left, r = g.right + 1.0f, tp = g.top, bt = g.bottom + 1.0f;
    if (square) {
      // A square cell takes the glyph turned by one corner.
      shared->addRegionToQuad(r, tp, r, bt, l, bt, l, tp, topLeft.x, topLeft.y, topRight.x, topRight.y,
                              bottomRight.x, bottomRight.y, bottomLeft.x, bottomLeft.y);
    } else {
      shared->addRegionToQuad(l, tp, r, tp, r, bt, l, bt, topLeft.x, topLeft.y, topRight.x, topRight.y,
                              bottomRight.x, bottomRight.y, bottomLeft.x, bottomLeft.y);
    }
    q += (square ? static_cast<float>(g.height) : static_cast<float>(g.advance)) + pageAdvanceExtra_[placed.page] +
         spacing;
    if (codes[i] == ' ') q += spaceExtra_;
  }
  if (inUse >= 0) shared->end();
}
