// KUIEditField: the shown text (masked for passwords), the caret's blink, scrolling, pointer
// positions, and drawing the selection, the text and the caret.
#include "engine/render/graphic.h"
#include "engine/system/encoding.h"
#include "engine/ui/text_face.h"
#include "engine/ui/ui_edit_field.h"
#include "engine/window/window.h"

// Password fields show the mask once per character, in a zeroed buffer of the text's size, so the
// masked text stays terminated. Other fields show a copy of the whole buffer.
void KUIEditField::rebuildDisplay() {
  if (!password_) {
    display_ = text_;
    return;
  }
  int32_t enc = encoding(), out = 0;
  display_.assign(text_.size(), 0);
  for (int32_t i = 0; i < length_; i++) KEncoding::encodeChar(mask_, &out, enc, display_.data());
}

// Without a set text rectangle, the whole element is the text area.
void KUIEditField::rect(float *x1, float *y1, float *x2, float *y2) const {
  if (hasTextRect_) {
    *x1 = textRect_[0], *y1 = textRect_[1], *x2 = textRect_[2], *y2 = textRect_[3];
  } else {
    *x1 = 0, *y1 = 0, *x2 = getWidth(), *y2 = getHeight();
  }
}

// The pen before character index, from the start of the text.
float KUIEditField::penOf(int32_t index) const {
  float left = 0, right = 0;
  // This is the pen in text coordinates, before any scroll or text-area offset is applied.
  font_->charBounds(display_.data(), 0.0f, 0.0f, 0.0f, 0, index, &left, &right, encoding());
  return left;
}

int32_t KUIEditField::indexAt(float localX) const {
  float x1, y1, x2, y2;
  rect(&x1, &y1, &x2, &y2);
  // The scroll enters as a negative offset, so a point maps to the character shown under it, not
  // to the character at that distance from the start of the text.
  return font_->charIndexAt(display_.data(), x1, 0.0f, -scroll_, 0, localX, true, encoding());
}

// Scrolls so the caret stays inside the text area.
void KUIEditField::keepCaretVisible() {
  if (!font_) return;
  float x1, y1, x2, y2;
  rect(&x1, &y1, &x2, &y2);
  // The room leaves out the caret's width, so a caret at the end stays inside the area.
  float room = x2 - x1 - caretWidth_;
  float caret = penOf(caret_);
  // With room 98 and the caret's pen at 150 from scroll 0, the scroll becomes 52.
  if (caret - scroll_ > room) scroll_ = caret - room;
  if (caret - scroll_ < 0) scroll_ = caret;
  float end = penOf(length_);
  // After deletions, this pulls the scroll back so no blank space shows after the end: an end of
  // 120, scroll 52 and room 98 give scroll 22.
  if (end - scroll_ < room && scroll_ > 0) scroll_ = end > room ? end - room : 0;
  if (scroll_ < 0) scroll_ = 0;
}

void KUIEditField::onUpdate() {
  rebuildDisplay();
  KWindow *window = getWindow();
  double frame = window ? window->getFrameTime() : 0;
  blink_ += frame > 0 ? frame : 0;
  // A loop rather than a single test, so a long frame toggles once per elapsed period: a frame of
  // 2.5 periods toggles twice and keeps half a period.
  while (blink_ >= kBlinkMilliseconds) {
    blink_ -= kBlinkMilliseconds;
    caretShown_ = !caretShown_;
  }
  keepCaretVisible();
}

void KUIEditField::drawCaret(float x1, float y1, float x2, float y2, float red, float green, float blue,
                             float alpha) {
  if (KGraphic *picture = getSharedPicture()) picture->fillRect(x1, y1, x2, y2, red, green, blue, alpha);
}

namespace {

struct CaretDraw {
  KUIEditField *field;
  float left = 0, top = 0, bottom = 0;
  bool met = false;
};

}  // namespace

void KUIEditField::cursorCallback(KTextFace *, void *data, int32_t phase, float left, float top, float, float bottom) {
  CaretDraw *caret = static_cast<CaretDraw *>(data);
  // Only the end-of-line call is used, so the caret is drawn after the text and over it. The met
  // flag stays false when no such call comes, and then no caret is drawn.
  if (phase != 2) return;
  caret->met = true;
  caret->left = left;
  caret->top = top;
  caret->bottom = bottom;
}

void KUIEditField::drawFront(float alpha, const KAffine2D &) {
  if (!font_) return;
  float x1, y1, x2, y2;
  rect(&x1, &y1, &x2, &y2);
  int32_t enc = encoding();
  float height = static_cast<float>(font_->getHeight());
  float offsetY = (y2 - y1 - height) / 2;  // the line centred in the text area
  float lineTop = y1 + offsetY;

  int32_t start = 0, end = 0;
  if (focused_ && getSelection(&start, &end)) {
    float left = x1 + penOf(start) - scroll_, right = x1 + penOf(end) - scroll_;
    left = left < x1 ? x1 : left;
    right = right > x2 ? x2 : right;
    // The selection band is clipped to the text area on all four sides.
    float top = lineTop < y1 ? y1 : lineTop, bottom = lineTop + height > y2 ? y2 : lineTop + height;
    KGraphic *picture = getSharedPicture();
    if (right > left && picture) {
      picture->fillRect(left, top, right, bottom, selectionColour_[0], selectionColour_[1], selectionColour_[2],
                        selectionColour_[3] * alpha);
    }
  }

  bool highlighted = getState() == K_UI_HOVER || getState() == K_UI_PRESSED;
  const float *colour = highlighted ? highlightColour_ : textColour_;
  font_->setColour(colour[0], colour[1], colour[2], colour[3]);
  font_->setAlpha(alpha);
  CaretDraw caret{this};
  bool showCaret = focused_ && caretShown_;
  font_->drawLineClipped(display_.data(), x1, y1, x2, y2, -scroll_, offsetY, 0, showCaret ? caret_ : -1,
                         &KUIEditField::cursorCallback, &caret, enc);
  // Leaves the font at plain white and full alpha for its next user; copyProperties shares the
  // font pointer between fields.
  font_->setColour(1, 1, 1, 1);
  font_->setAlpha(1);
  if (caret.met) {
    float left = caret.left, right = left + caretWidth_;
    // A caret past the right edge is shifted left, keeping its width: with x2 at 100, left at 99
    // and width 2, the caret spans 98 to 100.
    if (right > x2) left -= right - x2, right = x2;
    drawCaret(left, caret.top, right, caret.bottom, caretColour_[0], caretColour_[1], caretColour_[2],
              caretColour_[3] * alpha);
  }
}
