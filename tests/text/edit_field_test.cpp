// KUIEditField with a real KText (the synthetic test font): typed characters and their
// filters, the length limit, keys, selection, the clipboard, the password mask, encodings,
// pointer placement of the caret, and the caret and selection it draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/graphic.h"
#include "engine/system/encoding.h"
#include "engine/system/system.h"
#include "engine/ui/ui_edit_field.h"
#include "engine/ui/ui_test_window.h"
#include "engine/window/input.h"
#include "engine/window/key_table.h"
#include "recording_batch.h"
#include "synthetic_font.h"
#include "text/text.h"
#include "text/text_input.h"
#include "text/text_switches.h"

namespace {

std::vector<uint32_t> changes;  // message codes seen

void uppercaseAndRefuseQ(KUIMessage *message) {
  changes.push_back(message->code);
  if (message->code != K_UI_MSG_EDIT_CHAR) return;
  if (message->parameter == 'q')
    message->result = 0;
  else if (message->parameter >= 'a' && message->parameter <= 'z')
    message->result = message->parameter - 32;
}

class EditField : public testing::Test {
 protected:
  void SetUp() override {
    changes.clear();
    KTextSwitches::defaultEncoding = KEncoding::kUtf8;
    KTextSwitches::glyphMetrics = true;
    glyphs = synthetic();
    font.setGlyphTable(glyphs.data());
    font.setPage(0, page.get(), false);
    KText::useBatch(&batch);
    KUIElement::initialize(&window);
    field = new KUIEditField();
    field->setFont(&font);
    field->setPosition(100, 100);
    field->setSize(200, 30);
    KUIElement::giveFocus(field);
  }
  void TearDown() override {
    KUIElement::shutdown();
    KText::useBatch(nullptr);
    for (int32_t code = 0; code < K_KEY_COUNT; code++) KInput::recordKey(code, false);
    KTextSwitches::defaultEncoding = 0;
    KTextSwitches::glyphMetrics = false;
  }

  void type(const char *utf8) {
    for (int32_t position = 0;;) {
      uint32_t c = KEncoding::decodeChar(KEncoding::kUtf8, utf8, &position, true);
      if (c == 0) break;
      KEvent event;
      event.type = K_EVENT_CHAR;
      event.character = static_cast<int32_t>(c);
      KUIElement::dispatchEvent(event);
    }
  }
  void key(int32_t keyCode, bool shift = false, bool control = false) {
    KInput::recordKey(keyCodeOfVirtualKey(160), shift);
    KInput::recordKey(keyCodeOfVirtualKey(162), control);
    KEvent event;
    event.type = K_EVENT_KEYDOWN;
    event.keyCode = keyCode;
    KUIElement::dispatchEvent(event);
    KInput::recordKey(keyCodeOfVirtualKey(160), false);
    KInput::recordKey(keyCodeOfVirtualKey(162), false);
  }
  int32_t letter(char c) { return keyCodeOfVirtualKey(c); }
  std::string text() const { return field->getTextUtf8(); }

  std::vector<KTextGlyph> glyphs;
  std::unique_ptr<KGraphic> page{KGraphic::create()};
  KText font;
  RecordingBatch batch;
  UiTestWindow window;
  KUIEditField *field = nullptr;
};

constexpr int32_t kLeft = 0, kRight = 3, kReturn = 7, kBackspace = 22, kEnd = 93, kHome = 94, kDelete = 95;

TEST_F(EditField, TypedCharactersPassTheFiltersInOrder) {
  type("ab c\x01\x7f\xEE\x80\x80\xC3\xA9!");  // control, DEL, private use and a glyphless é dropped
  EXPECT_EQ(text(), "ab c!");
  EXPECT_EQ(field->getCaret(), 5);
  EXPECT_TRUE(field->takeChanged());
  EXPECT_FALSE(field->takeChanged());

  field->setText("");
  field->setAlphanumericOnly(true);
  type("a1 B-2\r");
  EXPECT_EQ(text(), "a1B2");
  EXPECT_TRUE(field->takeValidated());  // Enter passes the alphanumeric filter

  // The callback sees each character and may replace or refuse it.
  field->setAlphanumericOnly(false);
  field->setText("");
  KUIElement::giveFocus(field);
  field->setCallback(&uppercaseAndRefuseQ);
  changes.clear();
  type("quiz");
  EXPECT_EQ(text(), "UIZ");
  EXPECT_EQ(std::count(changes.begin(), changes.end(), K_UI_MSG_EDIT_CHAR), 4);
  EXPECT_EQ(std::count(changes.begin(), changes.end(), K_UI_MSG_EDIT_CHANGED), 3);
}

TEST_F(EditField, TheLengthLimitDropsCharactersButNotEnter) {
  field->setMaxLength(3);
  type("abcdef");
  EXPECT_EQ(text(), "abc");
  EXPECT_FALSE(field->isValidated());
  type("\n");
  EXPECT_TRUE(field->isValidated());
  EXPECT_FALSE(field->isFocused());  // validation hands the focus back
  EXPECT_EQ(KUIElement::getFocus(), nullptr);
  // setText cuts to the limit and keeps the caret inside the text.
  field->setMaxLength(5);
  field->setCaret(0);
  field->setText("0123456789");
  EXPECT_EQ(text(), "01234");
  EXPECT_EQ(field->getLength(), 5);
  field->setCaret(99);
  EXPECT_EQ(field->getCaret(), 5);
  field->setText("xy");
  EXPECT_EQ(field->getCaret(), 2);
}

TEST_F(EditField, KeysMoveTheCaretAndEdit) {
  key(kBackspace);  // at 0 with no text: nothing
  key(kDelete);
  EXPECT_EQ(text(), "");
  type("abcd");
  key(kLeft);
  key(kLeft);
  key(kBackspace);
  EXPECT_EQ(text(), "acd");
  key(kDelete);
  EXPECT_EQ(text(), "ad");
  key(kHome);
  key(kBackspace);
  EXPECT_EQ(text(), "ad");
  type(">");
  key(kEnd);
  type("<");
  EXPECT_EQ(text(), ">ad<");
  key(kRight);  // not past the end
  EXPECT_EQ(field->getCaret(), 4);
  key(kReturn);
  EXPECT_TRUE(field->takeValidated());
}

TEST_F(EditField, SelectionAndTheClipboard) {
  type("hello world");
  key(kLeft, true);
  key(kLeft, true);
  int32_t start = 0, end = 0;
  ASSERT_TRUE(field->getSelection(&start, &end));
  EXPECT_EQ(start, 9);
  EXPECT_EQ(end, 11);
  key(letter('C'), false, true);
  EXPECT_EQ(window.clipboard, "ld");
  type("LD!");  // typing replaces the selection
  EXPECT_EQ(text(), "hello worLD!");
  key(kHome);
  key(kRight, true);
  key(kRight, true);
  key(kRight, true);
  key(kRight, true);
  key(kRight, true);
  key(letter('X'), false, true);
  EXPECT_EQ(window.clipboard, "hello");
  EXPECT_EQ(text(), " worLD!");
  key(kEnd);
  key(letter('V'), false, true);
  EXPECT_EQ(text(), " worLD!hello");
  key(letter('A'), false, true);
  key(kBackspace);
  EXPECT_EQ(text(), "");
  // A paste stops at the first line break and respects the limit.
  field->setMaxLength(8);
  window.clipboard = "one two three\nfour";
  key(letter('V'), false, true);
  EXPECT_EQ(text(), "one two ");
  EXPECT_FALSE(field->isValidated());
  // Password fields show the mask and never copy.
  field->setPassword(true, '#');
  window.clipboard.clear();
  key(letter('A'), false, true);
  key(letter('C'), false, true);
  EXPECT_EQ(window.clipboard, "");
}

TEST_F(EditField, TextInTheFontsEncoding) {
  KTextSwitches::defaultEncoding = KEncoding::kUtf16;
  std::vector<char16_t> wide(16, 0);
  KEncoding::toUtf16(16, wide.data(), "abc");
  field->setText(wide.data());
  EXPECT_EQ(field->getLength(), 3);
  field->setCaret(3);
  EXPECT_EQ(text(), "abc");
  type("g");
  const char16_t *stored = static_cast<const char16_t *>(field->getText());
  EXPECT_EQ(stored[3], u'g');
  EXPECT_EQ(stored[4], 0);

  // Without a font setText is refused with a log line.
  KSystem::clearMemoryLog();
  KUIEditField bare;
  bare.setText("x");
  EXPECT_EQ(bare.getLength(), 0);
  EXPECT_NE(KSystem::getMemoryLog().find("UI: KUIEditField::setText() called without a font set"), std::string::npos);
}

TEST_F(EditField, PointerPlacesTheCaretAndDrawingShowsIt) {
  field->setTextRect(10, 5, 190, 25);
  type("abcdef");
  // Presses are in screen space: the text starts at 100 + 10; "abc" ends at 140.
  KEvent press;
  press.type = K_EVENT_MOUSEDOWN;
  press.button = K_BUTTON_LEFT;
  press.x = 142;
  press.y = 110;
  KUIElement::dispatchEvent(press);
  EXPECT_EQ(field->getCaret(), 3);
  KEvent drag = press;
  drag.type = K_EVENT_MOUSEMOVE;
  drag.x = 161;
  KUIElement::dispatchEvent(drag);
  KEvent release = drag;
  release.type = K_EVENT_MOUSEUP;
  KUIElement::dispatchEvent(release);
  int32_t start = 0, end = 0;
  ASSERT_TRUE(field->getSelection(&start, &end));
  EXPECT_EQ(start, 3);
  EXPECT_EQ(end, 5);

  // The text is drawn in the text area, vertically centred, glyph by glyph.
  batch.clear();
  field->onUpdate();
  field->drawFront(1, KAffine2D());
  ASSERT_EQ(batch.quads.size(), 6u);
  EXPECT_EQ(batch.quads[0].x, 10);
  EXPECT_EQ(batch.quads[0].y, 5 + (20 - 20) / 2 + 2);

  // Password mode shows the mask.
  field->setPassword(true, '*');
  field->onUpdate();
  batch.clear();
  field->drawFront(1, KAffine2D());
  ASSERT_EQ(batch.quads.size(), 6u);
  EXPECT_EQ(batch.quads[0].sx1, ('*' - 32) * 10);
}

// Records where the caret is drawn.
class CaretField : public KUIEditField {
 public:
  std::vector<std::vector<float>> carets;
  void drawCaret(float x1, float y1, float x2, float y2, float, float, float, float alpha) override {
    carets.push_back({x1, y1, x2, y2, alpha});
  }
};

TEST_F(EditField, TheCaretSitsAtItsCharacterAndBlinks) {
  CaretField *caret = new CaretField();
  caret->setFont(&font);
  caret->setSize(200, 30);
  caret->setCaretWidth(3);
  KUIElement::giveFocus(caret);
  type("ab");
  key(kLeft);
  caret->onUpdate();
  caret->drawFront(0.5f, KAffine2D());
  ASSERT_EQ(caret->carets.size(), 1u);
  EXPECT_EQ(caret->carets[0], (std::vector<float>{10, 5, 13, 25, 0.5f}));
  // 0.3 s of 10 ms frames hides it, as long again shows it; typing shows it at once.
  window.frameTime = 10;
  for (int i = 0; i < 30; i++) caret->onUpdate();
  caret->drawFront(1, KAffine2D());
  EXPECT_EQ(caret->carets.size(), 1u);
  type("x");
  caret->drawFront(1, KAffine2D());
  EXPECT_EQ(caret->carets.size(), 2u);
  // Without focus there is no caret.
  KUIElement::giveFocus(nullptr);
  caret->drawFront(1, KAffine2D());
  EXPECT_EQ(caret->carets.size(), 2u);
}

}  // namespace

namespace {

TEST_F(EditField, SceneTextInputsFollowTheirElement) {
  HoTextInputSpec spec;
  spec.name = "KUIEdit_name";
  spec.x = 300;
  spec.y = 200;
  spec.width = 100;
  spec.height = 30;
  spec.red = 0.5f;
  spec.font = &font;
  KUIEditField *input = createTextInput(spec);
  EXPECT_STREQ(input->getName(), "KUIEdit_name");
  EXPECT_EQ(input->getX(), 250);
  EXPECT_EQ(input->getY(), 185);
  EXPECT_EQ(input->getMaxLength(), 12);
  EXPECT_TRUE(input->isInputEnabled());
  EXPECT_EQ(input->getParent(), KUIElement::getRoot());
  // The text area is 90 wide from x 5: a press at 5 + 25 is after the second character.
  input->setText("abcdefghijklmnop");
  EXPECT_EQ(input->getTextUtf8(), "abcdefghijkl");
  KEvent press;
  press.type = K_EVENT_MOUSEDOWN;
  press.button = K_BUTTON_LEFT;
  press.x = 250 + 5 + 25;
  press.y = 195;
  KUIElement::dispatchEvent(press);
  EXPECT_EQ(input->getCaret(), 2);
  EXPECT_TRUE(input->isFocused());
  delete input;
  EXPECT_EQ(KUIElement::getFocus(), nullptr);
}

// Script texts are UTF-8: a scene field recodes them for its font (8-bit and UTF-16 here),
// cuts them to its length and reports the change; null empties it.
TEST_F(EditField, SceneTextInputsTakeUtf8Texts) {
  struct Case {
    int32_t encoding;
    const char *utf8;
    const char *stored;  // the first bytes of the field's buffer
    size_t storedBytes;
  };
  const Case cases[] = {
      {KEncoding::kEightBit, "Zo\xC3\xAB", "Zo\xEB", 4},
      {KEncoding::kUtf8, "Zo\xC3\xAB", "Zo\xC3\xAB", 5},
      {KEncoding::kUtf16, "Zo\xC3\xAB", "Z\0o\0\xEB\0\0", 8},
  };
  for (const Case &c : cases) {
    KTextSwitches::defaultEncoding = c.encoding;
    field->takeChanged();
    setTextInputText(field, c.utf8);
    EXPECT_EQ(field->getLength(), 3) << c.encoding;
    EXPECT_EQ(std::string(static_cast<const char *>(field->getText()), c.storedBytes),
              std::string(c.stored, c.storedBytes))
        << c.encoding;
    EXPECT_EQ(field->getTextUtf8(), c.utf8) << c.encoding;
    EXPECT_TRUE(field->takeChanged()) << c.encoding;
  }
  KTextSwitches::defaultEncoding = KEncoding::kUtf8;
  field->setMaxLength(4);
  setTextInputText(field, "abcdef");
  EXPECT_EQ(field->getTextUtf8(), "abcd");
  setTextInputText(field, nullptr);
  EXPECT_EQ(field->getLength(), 0);
}

}  // namespace
