// The tooltip's text, counters, place and drawing.
#include "gameplay/tooltip.h"

#include <algorithm>
#include <cstring>

#include "core/numbers.h"
#include "engine/render/blend.h"
#include "engine/render/graphic.h"
#include "media/texture.h"
#include "text/localization.h"
#include "text/text.h"

namespace {

constexpr float kFadeRate = 0.04f;
constexpr float kTextRed = 0.78f, kTextGreen = 0.67f, kTextBlue = 0.54f;
// The frame round the text: from 2 left of it to 6 right of it, from 5 above its top to 27
// below it.
constexpr float kFrameLeft = 2.0f, kFrameRight = 6.0f, kFrameTop = 5.0f, kFrameBottom = 27.0f;

bool continuation(char byte) { return (static_cast<uint8_t>(byte) & 0xC0) == 0x80; }

// The byte length of text cut to fit the buffer: at most 255 bytes, never inside a UTF-8
// character.
size_t fittedLength(const char *text) {
  size_t length = std::strlen(text);
  if (length < kTooltipBytes) return length;
  length = kTooltipBytes - 1;
  while (length > 0 && continuation(text[length])) length--;
  return length;
}

// The first count characters of text into out (a buffer of kTooltipBytes).
void typedPrefix(const char *text, int32_t count, char *out) {
  size_t at = 0;
  for (int32_t seen = 0; text[at] && at < kTooltipBytes - 1;) {
    if (!continuation(text[at]) && seen++ == count) break;
    at++;
  }
  std::memcpy(out, text, at);
  out[at] = 0;
}

// One frame piece from its picture region inset by 1 pixel at the left and top and 2 at the
// right and bottom, to the destination rectangle.
void drawPiece(const HoTexture *texture, float x1, float y1, float x2, float y2, float alpha) {
  if (!texture || !texture->graphic) return;
  float sx = texture->atlasX, sy = texture->atlasY;
  texture->graphic->setBlendFactors(K_BLEND_SRC_ALPHA, K_BLEND_INV_SRC_ALPHA);
  texture->graphic->setColor(1.0f, 1.0f, 1.0f, 1.0f);
  texture->graphic->drawRegionStretchedFx(sx + 1, sy + 1, sx + texture->atlasWidth - 2, sy + texture->atlasHeight - 2,
                                          x1, y1, x2, y2, alpha, 0, false, false, 0, 0);
}

float pieceWidth(const HoTexture *texture) { return texture ? texture->atlasWidth : 0.0f; }

}  // namespace

HoTooltipChange setTooltipText(HoTooltipState &tooltip, const char *text) {
  if (!text || !*text) {
    if (tooltip.shown) {
      tooltip.fadeOut = kTooltipFadeSteps;
      tooltip.shown = false;
    }
    return HoTooltipChange::kKept;
  }
  // A steady text compares equal in its cut form, so a long one does not restart each frame.
  size_t length = fittedLength(text);
  if (tooltip.shown && std::strncmp(tooltip.text, text, length) == 0 && tooltip.text[length] == 0) {
    return HoTooltipChange::kKept;
  }
  std::memcpy(tooltip.text, text, length);
  tooltip.text[length] = 0;
  tooltip.fadeIn = tooltip.fadeOut = 0;
  tooltip.shown = true;
  return HoTooltipChange::kNew;
}

void stepTooltip(HoTooltipState &tooltip) {
  // The fade-in counter saturates long after it matters, so it cannot overflow.
  if (tooltip.fadeIn < kTooltipTypeSteps * 1000) tooltip.fadeIn++;
  if (tooltip.fadeOut > 0) tooltip.fadeOut--;
}

float tooltipAlpha(const HoTooltipState &tooltip) {
  float in = static_cast<float>(tooltip.fadeIn) * kFadeRate;
  if (in > 1.0f) in = 1.0f;
  float out = tooltip.fadeOut > 0 ? static_cast<float>(tooltip.fadeOut) * kFadeRate : 1.0f;
  return in * out;
}

int32_t tooltipTypedCharacters(const HoTooltipState &tooltip) {
  int32_t length = static_cast<int32_t>(std::strlen(tooltip.text));
  if (length < 10) length = 10;
  return tooltip.fadeIn * length / kTooltipTypeSteps;
}

void placeTooltip(float width, float height, HoTooltipReach reach, float pointerX, float pointerY, float *x,
                  float *y) {
  float right = 1024.0f - std::max(width + 6.0f, reach.right);
  float bottom = 768.0f - std::max(height + 6.0f, reach.below);
  *x = pointerX + 40.0f < right ? pointerX + 40.0f : right;
  *y = pointerY + 20.0f < bottom ? pointerY + 20.0f : bottom;
}

void drawTooltip(const HoTooltipState &tooltip, KText *font, HoLocalization &texts, float pointerX,
                 float pointerY) {
  if (!tooltip.shown && tooltip.fadeOut <= 0) return;
  if (!font) return;
  int32_t encoding = font->getEncoding();
  const char *converted = texts.convert(tooltip.text, encoding);
  if (!converted || !*converted) return;
  float width = font->measureWidth(converted, 0, 1, -1);
  // The frame runs from 5 above the text to 27 below its top, and from the left piece to the
  // right piece, which ends 6 pixels and its own width past the text.
  bool framed = tooltip.left || tooltip.back || tooltip.right;
  HoTooltipReach reach;
  if (framed) reach = {width + kFrameRight + pieceWidth(tooltip.right), kFrameBottom};
  float x, y;
  placeTooltip(width, static_cast<float>(font->getHeight()), reach, pointerX, pointerY, &x, &y);
  float alpha = tooltipAlpha(tooltip);
  float top = y - kFrameTop, bottom = y + kFrameBottom, end = x + width + kFrameRight;
  drawPiece(tooltip.left, x - kFrameLeft - pieceWidth(tooltip.left), top, x - kFrameLeft, bottom, alpha);
  drawPiece(tooltip.back, x - kFrameLeft, top, end, bottom, alpha);
  drawPiece(tooltip.right, end, top, end + pieceWidth(tooltip.right), bottom, alpha);
  if (alpha <= 0.0f) return;
  char typed[kTooltipBytes];
  typedPrefix(tooltip.text, tooltipTypedCharacters(tooltip), typed);
  const char *shown = texts.convert(typed, encoding);
  if (!shown || !*shown) return;
  font->setColour(kTextRed, kTextGreen, kTextBlue, alpha);
  font->drawLine(shown, roundToInteger(x), roundToInteger(y), 0, -1);
}
