// KUIEditField: the text, typed characters, keys, selection and the clipboard.
#include "engine/ui/ui_edit_field.h"

#include <cstring>

#include "engine/system/encoding.h"
#include "engine/system/system.h"
#include "engine/ui/text_face.h"
#include "engine/ui/ui_image.h"
#include "engine/window/input.h"
#include "engine/window/key_table.h"
#include "engine/window/window.h"

namespace {

// Engine key numbers of the keys the field knows.
constexpr int32_t kKeyLeft = 0, kKeyRight = 3, kKeyReturn = 7, kKeyBackspace = 22;
constexpr int32_t kKeyEnd = 93, kKeyHome = 94, kKeyDelete = 95;

// Counts characters by decoding until the terminator, whatever the encoding's unit size.
int32_t countCharacters(int32_t encoding, const void *text) {
  int32_t count = 0, position = 0;
  while (KEncoding::decodeChar(encoding, text, &position, true) != 0) count++;
  return count;
}

bool modifierDown(int32_t leftVirtualKey, int32_t rightVirtualKey) {
  return KInput::isKeyDown(keyCodeOfVirtualKey(leftVirtualKey)) || KInput::isKeyDown(keyCodeOfVirtualKey(rightVirtualKey));
}
bool shiftDown() { return modifierDown(160, 161); }
bool controlDown() { return modifierDown(162, 163); }

}  // namespace

KUIEditField::KUIEditField(KUIElement *parent) : KUIElement(parent) {
  addTypeName("KUIEditField");
  setInputEnabled(true);
  // The state pictures fill the field whatever their size.
  background_ = new KUIImage(this);
  background_->setStretch(true, true);
  // Sizes both buffers from the maximum length before any text is set.
  resetBuffers();
}

// Without a font, the field works in UTF-8.
int32_t KUIEditField::encoding() const { return font_ ? font_->getEncoding() : KEncoding::kUtf8; }

void KUIEditField::resetBuffers() {
  // Room for the longest text in any encoding: 4 bytes a character and a terminator.
  size_t bytes = static_cast<size_t>(maxLength_) * 5 + 5;
  text_.assign(bytes, 0);
  display_.assign(bytes, 0);
  length_ = caret_ = anchor_ = 0;
  scroll_ = 0;
}

void KUIEditField::setFont(KTextFace *font) { font_ = font; }

void KUIEditField::setTextRect(float x1, float y1, float x2, float y2) {
  hasTextRect_ = true;
  textRect_[0] = x1;
  textRect_[1] = y1;
  textRect_[2] = x2;
  textRect_[3] = y2;
}

void KUIEditField::clearTextRect() { hasTextRect_ = false; }

void KUIEditField::setTextMargins(float horizontal, float vertical) {
  setTextRect(horizontal / 2, vertical / 2, getWidth() - horizontal / 2, getHeight() - vertical / 2);
}

void KUIEditField::setMaxLength(int32_t characters) {
  if (characters < 0) characters = 0;
  // The old text is kept while the buffers are cleared, then set again, cut to the new maximum.
  // Without a font, setText is not called and the text is lost.
  std::vector<uint8_t> old = text_;
  maxLength_ = characters;
  resetBuffers();
  if (font_) setText(old.data());
}

void KUIEditField::setPassword(bool on, uint32_t mask) {
  password_ = on;
  // A zero mask falls back to an asterisk.
  mask_ = mask ? mask : '*';
}

static void store(float *colour, float red, float green, float blue, float alpha) {
  colour[0] = red;
  colour[1] = green;
  colour[2] = blue;
  colour[3] = alpha;
}

void KUIEditField::setTextColour(float r, float g, float b, float a) { store(textColour_, r, g, b, a); }
void KUIEditField::setHighlightColour(float r, float g, float b, float a) { store(highlightColour_, r, g, b, a); }
void KUIEditField::setSelectionColour(float r, float g, float b, float a) { store(selectionColour_, r, g, b, a); }
void KUIEditField::setCaretColour(float r, float g, float b, float a) { store(caretColour_, r, g, b, a); }

void KUIEditField::setBackground(int32_t state, KGraphic *picture, float x1, float y1, float x2, float y2, float x,
                                 float y, float red, float green, float blue, float alpha) {
  // States from 0 to K_UI_DISABLED index the background table; any other state is ignored.
  if (state < 0 || state > K_UI_DISABLED) return;
  Background &b = backgrounds_[state];
  b.picture = picture;
  b.x1 = x1, b.y1 = y1, b.x2 = x2, b.y2 = y2, b.x = x, b.y = y;
  store(b.colour, red, green, blue, alpha);
  // Applied at once only for the current state; other states wait for setState.
  if (state == getState()) applyBackground();
}

void KUIEditField::applyBackground() {
  // An out-of-range state shows the normal background.
  const Background &b = backgrounds_[getState() >= 0 && getState() <= K_UI_DISABLED ? getState() : K_UI_NORMAL];
  background_->setPicture(b.picture);
  background_->setRegion(b.x1, b.y1, b.x2, b.y2);
  background_->setPosition(b.x, b.y);
  background_->setColour(b.colour[0], b.colour[1], b.colour[2], b.colour[3]);
}

void KUIEditField::setState(int32_t state) {
  // Every state change also swaps the background picture.
  KUIElement::setState(state);
  applyBackground();
}

void KUIEditField::setSize(float width, float height) {
  KUIElement::setSize(width, height);
  // The background child follows the field's size, which, with stretching, fills the field.
  if (background_) background_->setSize(width, height);
}

void KUIEditField::setLayer(intptr_t layer) {
  KUIElement::setLayer(layer);
  if (background_) background_->setLayer(layer);
}

void KUIEditField::copyProperties(const KUIElement &other) {
  KUIElement::copyProperties(other);
  // The type is checked by name before the static cast; other element types get only the base
  // properties.
  if (!other.isA("KUIEditField")) return;
  const KUIEditField &field = static_cast<const KUIEditField &>(other);
  font_ = field.font_;
  hasTextRect_ = field.hasTextRect_;
  std::memcpy(textRect_, field.textRect_, sizeof textRect_);
  maxLength_ = field.maxLength_;
  alphanumericOnly_ = field.alphanumericOnly_;
  password_ = field.password_;
  mask_ = field.mask_;
  std::memcpy(textColour_, field.textColour_, sizeof textColour_);
  std::memcpy(highlightColour_, field.highlightColour_, sizeof highlightColour_);
  std::memcpy(selectionColour_, field.selectionColour_, sizeof selectionColour_);
  std::memcpy(caretColour_, field.caretColour_, sizeof caretColour_);
  caretWidth_ = field.caretWidth_;
  for (int32_t i = 0; i <= K_UI_DISABLED; i++) backgrounds_[i] = field.backgrounds_[i];
  applyBackground();
  text_ = field.text_;
  display_ = field.display_;
  length_ = field.length_;
  // The caret is copied, but the selection collapses onto it.
  caret_ = anchor_ = field.caret_;
}

// --- The text ---

void KUIEditField::setText(const void *text) {
  if (!font_) {
    KSystem::log("UI: KUIEditField::setText() called without a font set");
    return;
  }
  int32_t enc = encoding();
  // A fresh zeroed buffer of full size keeps a terminator after the last copied character.
  std::vector<uint8_t> copy(text_.size(), 0);
  int32_t in = 0, out = 0, count = 0;
  // A null text or a terminator stops the copy; characters past the maximum length are dropped.
  while (text && count < maxLength_) {
    uint32_t c = KEncoding::decodeChar(enc, text, &in, true);
    if (c == 0) break;
    KEncoding::encodeChar(c, &out, enc, copy.data());
    count++;
  }
  text_.swap(copy);
  length_ = count;
  if (caret_ > length_) caret_ = length_;
  // The caret is clamped to the new text, and any selection collapses.
  anchor_ = caret_;
  textChanged();
}

std::string KUIEditField::getTextUtf8() const {
  std::string out;
  int32_t enc = encoding(), position = 0;
  for (;;) {
    uint32_t c = KEncoding::decodeChar(enc, text_.data(), &position, true);
    if (c == 0) break;
    // Four bytes hold any character in UTF-8.
    char bytes[4];
    int32_t count = 0;
    KEncoding::encodeChar(c, &count, KEncoding::kUtf8, bytes);
    out.append(bytes, static_cast<size_t>(count));
  }
  return out;
}

void KUIEditField::setCaret(int32_t caret) {
  caret_ = caret < 0 ? 0 : caret > length_ ? length_ : caret;
  anchor_ = caret_;
}

void KUIEditField::setSelection(int32_t anchor, int32_t caret) {
  setCaret(caret);
  // Set after setCaret, which collapses the anchor onto the caret.
  anchor_ = anchor < 0 ? 0 : anchor > length_ ? length_ : anchor;
}

bool KUIEditField::getSelection(int32_t *start, int32_t *end) const {
  // Anchor and caret may lie either way round; start is the smaller of the two. An empty selection
  // returns false.
  int32_t a = anchor_ < caret_ ? anchor_ : caret_, b = anchor_ < caret_ ? caret_ : anchor_;
  if (start) *start = a;
  if (end) *end = b;
  return a != b;
}

bool KUIEditField::takeChanged() {
  // Read and clear, so each change is reported once to a poller.
  bool changed = changed_;
  changed_ = false;
  return changed;
}

bool KUIEditField::takeValidated() {
  // Unlike validated_, which stays set, this flag clears when read.
  bool seen = validatedSeen_;
  validatedSeen_ = false;
  return seen;
}

void KUIEditField::textChanged() {
  changed_ = true;
  // The caret shows at once after an edit, with a new blink period.
  caretShown_ = true;
  blink_ = 0;
  // Rebuilt here so that the subclass hook and the message already see the updated shown text.
  rebuildDisplay();
  onTextChanged();
  sendMessage(K_UI_MSG_EDIT_CHANGED, 0, 0, 0, 0);
}

void KUIEditField::validate() {
  validated_ = true;
  validatedSeen_ = true;
  // Focus moves to the root, taking it from the field.
  if (focused_) giveFocus(getRoot());
  onValidate();
  sendMessage(K_UI_MSG_EDIT_VALIDATED, 0, 0, 0, 0);
}

uint32_t KUIEditField::filterChar(uint32_t c) {
  if (!alphanumericOnly_) return c;
  // The carriage return passes the filter, so Enter still validates an alphanumeric field; a
  // result of 0 means the character is dropped.
  bool passes = c == '\r' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
  return passes ? c : 0;
}

void KUIEditField::removeRange(int32_t start, int32_t end) {
  int32_t enc = encoding(), unit = KEncoding::unitSize(enc);
  int32_t from = KEncoding::offsetOfChar(start, enc, text_.data());
  int32_t to = KEncoding::offsetOfChar(end, enc, text_.data());
  if (from < 0 || to < from) return;
  int32_t total = KEncoding::lengthInUnits(text_.data(), enc) + 1;  // terminator included
  // Character positions become unit offsets, and the move includes the terminator. In UTF-8,
  // cutting character 1 from héllo moves the 4 bytes of llo and the terminator from offset 3 to
  // offset 1.
  std::memmove(text_.data() + from * unit, text_.data() + to * unit, static_cast<size_t>((total - to) * unit));
  length_ = countCharacters(enc, text_.data());
  // The caret lands where the removed range began, with no selection.
  caret_ = anchor_ = start;
}

bool KUIEditField::removeSelection() {
  int32_t start = 0, end = 0;
  if (!getSelection(&start, &end)) return false;
  removeRange(start, end);
  return true;
}

void KUIEditField::insertAtCaret(uint32_t c) {
  int32_t enc = encoding();
  // Two units at most, and the terminator already there: the buffer always has room below
  // the maximum length.
  if (!KEncoding::insertChar(caret_, enc, text_.data(), c)) return;
  caret_++;
  anchor_ = caret_;
  length_ = countCharacters(enc, text_.data());
}

// Line feeds, carriage returns and characters from 32 are considered; DEL, private-use
// characters and characters the font cannot draw are dropped; then the filter and the callback
// have their say.
void KUIEditField::typeCharacter(uint32_t c) {
  bool lineBreak = c == '\n' || c == '\r';
  if (!lineBreak && c < 32) return;
  if (c == 127 || (c >= 0xE000 && c < 0xF900)) return;
  // Line breaks skip the glyph check because they are never drawn: they validate instead.
  if (!lineBreak && font_ && !font_->hasGlyph(c)) return;
  c = filterChar(c);
  if (c == 0) return;
  // The edit message can replace the character with the one it returns, or drop it by returning 0.
  c = static_cast<uint32_t>(sendMessage(K_UI_MSG_EDIT_CHAR, 0, 0, static_cast<int32_t>(c), static_cast<int32_t>(c)));
  if (c == 0) return;
  if (c == '\n' || c == '\r') {
    validate();
    return;
  }
  // A selection is replaced by the typed character.
  bool removed = removeSelection();
  if (length_ >= maxLength_) {
    // A full field drops the character, but a removed selection is still reported as a change.
    if (removed) textChanged();
    return;
  }
  insertAtCaret(c);
  textChanged();
}

void KUIEditField::moveCaret(int32_t caret, bool extend) {
  caret_ = caret < 0 ? 0 : caret > length_ ? length_ : caret;
  // Without extend, the selection collapses; with it, the anchor stays and the selection grows or
  // shrinks.
  if (!extend) anchor_ = caret_;
  caretShown_ = true;
  blink_ = 0;
}

void KUIEditField::copySelection() {
  int32_t start = 0, end = 0;
  KWindow *window = getWindow();
  // Password fields never put text on the clipboard.
  if (password_ || !window || !getSelection(&start, &end)) return;
  std::string all = getTextUtf8(), selected;
  int32_t position = 0, index = 0;
  for (;;) {
    int32_t before = position;
    uint32_t c = KEncoding::decodeChar(KEncoding::kUtf8, all.c_str(), &position, true);
    if (c == 0) break;
    // Selection indexes count characters, so the UTF-8 copy is walked one character at a time to
    // slice out its byte range.
    if (index >= start && index < end) selected.append(all, static_cast<size_t>(before), static_cast<size_t>(position - before));
    index++;
  }
  window->setClipboardText(selected.c_str());
}

// The clipboard's first line, character by character, as if typed (without validating).
void KUIEditField::paste() {
  KWindow *window = getWindow();
  const char *clipboard = window ? window->getClipboardText() : nullptr;
  if (!clipboard) return;
  std::string text = clipboard;  // the window's buffer lives until its next call
  for (int32_t position = 0;;) {
    uint32_t c = KEncoding::decodeChar(KEncoding::kUtf8, text.c_str(), &position, true);
    // Only the first line is pasted. Each character goes through typeCharacter, so the filter, the
    // glyph check, the callback and the maximum length all apply.
    if (c == 0 || c == '\n' || c == '\r') break;
    // Tabs, which typeCharacter would drop as control characters, become spaces.
    typeCharacter(c == '\t' ? ' ' : c);
  }
}

bool KUIEditField::handleKey(const KEvent &event) {
  bool shift = shiftDown(), control = controlDown();
  int32_t start = 0, end = 0;
  bool selection = getSelection(&start, &end);
  switch (event.keyCode) {
    case kKeyLeft:
      // Left without shift on a selection goes to the selection's start instead of moving one
      // character; right likewise goes to its end.
      moveCaret(selection && !shift ? start : caret_ - 1, shift);
      return true;
    case kKeyRight:
      moveCaret(selection && !shift ? end : caret_ + 1, shift);
      return true;
    case kKeyHome:
      moveCaret(0, shift);
      return true;
    case kKeyEnd:
      moveCaret(length_, shift);
      return true;
    case kKeyBackspace:
      // The comma expression runs removeRange only when a character lies before the caret, and
      // still yields true so that textChanged runs.
      if (removeSelection() || (caret_ > 0 && (removeRange(caret_ - 1, caret_), true))) textChanged();
      return true;
    case kKeyDelete:
      // Delete removes the character after the caret in the same way.
      if (removeSelection() || (caret_ < length_ && (removeRange(caret_, caret_ + 1), true))) textChanged();
      return true;
    case kKeyReturn:
      // Text events carry no Enter: the key stands for the carriage return.
      typeCharacter('\r');
      return true;
    default:
      break;
  }
  if (!control) return false;
  // Control shortcuts are matched by their virtual-key letter.
  int32_t virtualKey = virtualKeyOfKeyCode(event.keyCode);
  switch (virtualKey) {
    case 'A':
      // Select all: anchor at the start, caret at the end.
      anchor_ = 0;
      moveCaret(length_, true);
      return true;
    case 'C':
      copySelection();
      return true;
    case 'X':
      // Cut in a password field is consumed and does nothing.
      if (password_) return true;
      copySelection();
      if (removeSelection()) textChanged();
      return true;
    case 'V':
      paste();
      return true;
    default:
      return false;
  }
}

bool KUIEditField::handleEvent(const KEvent &event) {
  switch (event.type) {
    case K_EVENT_CHAR:
      if (event.character > 0) typeCharacter(static_cast<uint32_t>(event.character));
      return true;
    case K_EVENT_CHAR_EARLY:
    case K_EVENT_KEYUP:
      return focused_;
    case K_EVENT_KEYDOWN:
      // Unhandled keys fall through to the base handler.
      if (handleKey(event)) return true;
      break;
    case K_EVENT_MOUSEDOWN:
      if (event.button == K_BUTTON_LEFT && font_) {
        // A click places the caret at the character under the pointer (shift extends the
        // selection) and starts a drag; the base handler then sets the pressed state, the focus
        // and the capture.
        moveCaret(indexAt(static_cast<float>(event.x)), shiftDown());
        dragging_ = true;
      }
      break;
    case K_EVENT_DBLCLICK:
      if (event.button == K_BUTTON_LEFT) {
        anchor_ = 0;
        moveCaret(length_, true);
        dragging_ = true;
      }
      break;
    case K_EVENT_MOUSEMOVE:
      // Dragging extends the selection only while this field holds the capture.
      if (dragging_ && getCapture() == this && font_) moveCaret(indexAt(static_cast<float>(event.x)), true);
      break;
    case K_EVENT_MOUSEUP:
      if (event.button == K_BUTTON_LEFT) dragging_ = false;
      break;
    default:
      break;
  }
  // Mouse events and unhandled keys also go through the base handler for hover, press, focus and
  // capture.
  return KUIElement::handleEvent(event);
}

bool KUIEditField::setFocus(bool focused) {
  focused_ = focused;
  caretShown_ = true;
  blink_ = 0;
  if (!focused) dragging_ = false;
  // The field always accepts focus; losing it ends any drag.
  return true;
}
