// Element texts: text on the element's quad, or a block placed at the anchor or centred,
// with its outline.
#include <algorithm>

#include "core/numbers.h"
#include "media/sprite_batch.h"
#include "scene/element.h"
#include "scene/element_draw.h"
#include "scene/scene_records.h"
#include "text/font_table.h"
#include "text/localization.h"
#include "text/text.h"
#include "text/text_fit.h"

namespace {

constexpr float kMinimumTextAlpha = 0.0001f;
constexpr int32_t kStyleLeft = 0;
constexpr int32_t kStyleCentred = 2;

// The text to draw in the font's encoding: `text` when it is a string, else the localized
// `text_key`; null when there is none.
const char *elementText(const HoElement *e, KText *font, HoLocalization *localization) {
  if (!localization) return nullptr;
  int32_t encoding = font->getEncoding();
  if (const char *text = e->text.text.asText()) return localization->convert(text, encoding);
  if (const char *key = e->text.textKey.asText()) return localization->text(key, encoding);
  return nullptr;
}

// The corners of a text on its quad: the element quad, or the element's first polygon when
// it has polygons (four points, else nothing is drawn).
bool textQuad(const HoElement *e, float xs[4], float ys[4]) {
  if (e->polygonCount <= 0) {
    elementCorners(e, xs, ys);
    return true;
  }
  const HoPolygon &polygon = e->polygons[0];
  if (polygon.pointCount != 4) return false;
  float angle = e->absoluteAngle.asNumber();
  float s = trig::sinDegrees(angle), c = trig::cosDegrees(angle);
  float x = e->absX.asNumber(), y = e->absY.asNumber();
  for (int32_t i = 0; i < 4; i++) {
    float px = polygon.points[i].x, py = polygon.points[i].y;
    xs[i] = x + px * c + py * s;
    ys[i] = y + py * c - px * s;
  }
  return true;
}

void drawOnQuad(const HoElement *e, KText *font, const char *text, float alpha) {
  float xs[4], ys[4];
  if (!textQuad(e, xs, ys)) return;
  const HoElementText &t = e->text;
  uint32_t flags = (t.quadSquare ? K_TEXT_QUAD_SQUARE : 0u) | (t.centred ? K_TEXT_QUAD_CENTRED : 0u) |
                   (t.quadWrap ? K_TEXT_QUAD_WRAP : 0u);
  font->setColour(t.red, t.green, t.blue, alpha);
  font->drawOnQuad(text, xs[0], ys[0], xs[1], ys[1], xs[2], ys[2], xs[3], ys[3], t.quadValue, -1, flags);
}

}  // namespace

void drawElementText(HoElement *e, const HoElementDrawState &state) {
  const HoSceneDrawing &drawing = state.drawing;
  if (!drawing.fonts) return;
  bool hasText = e->text.text.kind == kValueText || e->text.textKey.kind == kValueText;
  float alpha = e->alpha.asNumber() * state.sceneAlpha;
  if (!hasText || alpha < kMinimumTextAlpha) return;
  KText *font = drawing.fonts->font(e->text.fontIndex);
  if (!font) return;
  const char *text = elementText(e, font, drawing.localization);
  if (!text) return;
  drawing.batch->flush();
  const HoElementText &t = e->text;
  if (t.quadText) return drawOnQuad(e, font, text, alpha);
  int32_t limit = roundToInteger(t.charsCount.asNumber());
  if (t.charsCount.kind != kValueNumber) limit = -1;
  float w = e->w.asNumber(), h = e->h.asNumber();
  float left = e->absX.asNumber() + t.offsetX.asNumber();
  float top = e->absY.asNumber() + t.offsetY.asNumber();
  int32_t style = t.centred ? kStyleCentred : kStyleLeft;
  // A text that would overflow its box (w by h) is laid out smaller until it fits.
  float boxWidth = t.centred ? static_cast<float>(roundToInteger(w)) : w;
  HoTextFit fit = boxWidth > 0.0f ? fitTextBlock(*font, text, boxWidth, h, style) : HoTextFit{};
  float right;
  if (t.centred && fit.zoom < 1.0f) {
    // Lines centre on the element either way; the box keeps the lines as they were fitted.
    left -= boxWidth / 2;
    right = left + boxWidth;
    top -= fit.height / 2;
  } else if (t.centred) {
    float width = font->measureBlockWidth(text, limit, 0, roundToInteger(w), 0, style);
    float height = font->measureBlockHeight(text, limit, 0, roundToInteger(w), 0, style);
    left -= width / 2;
    right = left + width;
    top -= height / 2;
  } else {
    left -= e->anchorX.asNumber() * w;
    right = left + w;
    top -= e->anchorY.asNumber() * h;
  }
  bool lit = e == drawing.hovered || t.hoverForce.asInteger() == 1;
  float outlineAlpha = !t.uiText && t.outlineWidth < 1 ? 0.0f : alpha;
  if (outlineAlpha > 0.0f) {
    float shade = lit ? 0.5f : 0.0f;
    font->setColour(t.red * shade, t.green * shade, t.blue * shade, outlineAlpha);
    int32_t n = std::max(t.outlineWidth, 1);
    for (int32_t i = -n; i <= n; i++) {
      for (int32_t j = -n; j <= n; j++) {
        font->drawBlockZoomed(text, limit, left + i, right + i, top + j, style, fit.zoom);
      }
    }
  }
  font->setColour(t.red, t.green, t.blue, alpha);
  font->drawBlockZoomed(text, limit, left, right, top, style, fit.zoom);
}
