// KUIEditField: a one-line text input drawn with a font: focus, typed characters (from the
// window's text events, so every keyboard layout and input method works), caret, selection,
// the clipboard, a character limit, filters, a password mask, and a background per state.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/ui/ui_element.h"

class KTextFace;
class KUIImage;

class KUIEditField : public KUIElement {
 public:
  static constexpr int32_t kDefaultMaxLength = 260;
  static constexpr double kBlinkMilliseconds = 300;

  // An enabled field (input on), without a font, under parent (the root when null).
  explicit KUIEditField(KUIElement *parent = nullptr);

  // --- Set-up ---
  // The font is not owned; its encoding is the encoding of every text of the field.
  void setFont(KTextFace *font);
  KTextFace *getFont() const { return font_; }
  // Where the text goes inside the element; without one the whole element.
  void setTextRect(float x1, float y1, float x2, float y2);
  void clearTextRect();
  // A text area smaller than the element by these totals, centred in it.
  void setTextMargins(float horizontal, float vertical);
  // In characters; the text is cut when it is longer.
  void setMaxLength(int32_t characters);
  int32_t getMaxLength() const { return maxLength_; }
  // Only digits and ASCII letters (and Enter) pass.
  void setAlphanumericOnly(bool on) { alphanumericOnly_ = on; }
  // Every character is shown as mask.
  void setPassword(bool on, uint32_t mask = '*');
  void setTextColour(float red, float green, float blue, float alpha);
  // The text colour while the pointer is over the field.
  void setHighlightColour(float red, float green, float blue, float alpha);
  void setSelectionColour(float red, float green, float blue, float alpha);
  void setCaretColour(float red, float green, float blue, float alpha);
  void setCaretWidth(float width) { caretWidth_ = width; }
  // The background shown in a state (K_UI_NORMAL ... K_UI_DISABLED): a picture region at a
  // position in the field, modulated by a colour. A null picture shows none.
  void setBackground(int32_t state, KGraphic *picture, float x1, float y1, float x2, float y2, float x, float y,
                     float red, float green, float blue, float alpha);

  // --- The text ---
  // In the font's encoding; without a font nothing changes (logged).
  void setText(const void *text);
  // The text in the font's encoding, zero-terminated.
  const void *getText() const { return text_.data(); }
  // The text as UTF-8, whatever the font's encoding.
  std::string getTextUtf8() const;
  int32_t getLength() const { return length_; }
  int32_t getCaret() const { return caret_; }
  void setCaret(int32_t caret);
  // Characters anchor..caret (either order) are selected; equal values select nothing.
  void setSelection(int32_t anchor, int32_t caret);
  // The selected range, false when nothing is selected.
  bool getSelection(int32_t *start, int32_t *end) const;
  bool isFocused() const { return focused_; }
  bool isValidated() const { return validated_; }
  // True once after each change of the text / each validation (for the scene that shows it).
  bool takeChanged();
  bool takeValidated();

  // --- Virtual operations ---
  // The character to insert instead of c, or 0 to drop it.
  virtual uint32_t filterChar(uint32_t c);
  virtual void onTextChanged() {}
  virtual void onValidate() {}
  // Fills the rectangle (element space) with the shared picture.
  virtual void drawCaret(float x1, float y1, float x2, float y2, float red, float green, float blue, float alpha);

  void copyProperties(const KUIElement &other) override;
  void setLayer(intptr_t layer) override;
  void setState(int32_t state) override;
  void setSize(float width, float height) override;
  bool handleEvent(const KEvent &event) override;
  bool setFocus(bool focused) override;
  void onUpdate() override;
  void drawFront(float alpha, const KAffine2D &transform) override;

 private:
  struct Background {
    KGraphic *picture = nullptr;
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0, x = 0, y = 0;
    float colour[4] = {1, 1, 1, 1};
  };

  int32_t encoding() const;
  void resetBuffers();
  void applyBackground();
  // A character from a text event or the Enter key: filters, then validation or insertion.
  void typeCharacter(uint32_t c);
  bool handleKey(const KEvent &event);
  void insertAtCaret(uint32_t c);
  // Removes characters [start, end) and puts the caret at start.
  void removeRange(int32_t start, int32_t end);
  bool removeSelection();
  void textChanged();
  void validate();
  void moveCaret(int32_t caret, bool extend);
  void copySelection();
  void paste();
  void rebuildDisplay();
  void rect(float *x1, float *y1, float *x2, float *y2) const;
  int32_t indexAt(float localX) const;
  float penOf(int32_t index) const;
  void keepCaretVisible();
  static void cursorCallback(KTextFace *font, void *data, int32_t phase, float left, float top, float right,
                             float bottom);

  KUIImage *background_ = nullptr;
  Background backgrounds_[5];
  KTextFace *font_ = nullptr;
  bool hasTextRect_ = false;
  float textRect_[4] = {};
  int32_t caret_ = 0, length_ = 0, anchor_ = 0;
  int32_t maxLength_ = kDefaultMaxLength;
  bool alphanumericOnly_ = false;
  bool password_ = false;
  uint32_t mask_ = '*';
  bool focused_ = false, validated_ = false, changed_ = false, validatedSeen_ = false;
  float textColour_[4] = {1, 1, 1, 1};
  float highlightColour_[4] = {1, 1, 1, 1};
  float selectionColour_[4] = {0.25f, 0.45f, 0.9f, 0.6f};
  float caretColour_[4] = {1, 1, 1, 1};
  float caretWidth_ = 2;
  std::vector<uint8_t> text_;     // in the font's encoding
  std::vector<uint8_t> display_;  // the text as shown (masked in password mode)
  double blink_ = 0;
  bool caretShown_ = true;
  float scroll_ = 0;              // pixels of text scrolled out on the left
  bool dragging_ = false;
};
