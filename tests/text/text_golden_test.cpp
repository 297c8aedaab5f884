// Golden pictures of text drawn with the demo game's fonts (baked from DejaVu by
// lumenfall-font): every encoding, every alignment style, wrapped blocks with a character
// limit, kerning, colours and blends, combining and non-Latin characters, numbers, zoom,
// clipping and text on a quadrilateral. LUMENFALL_UPDATE_GOLDEN=1 rewrites the PNGs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/graphic_gl.h"
#include "engine/ui/ui_edit_field.h"
#include "engine/ui/ui_test_window.h"
#include "engine/system/encoding.h"
#include "engine/system/system.h"
#include "render_test_support.h"
#include "text/text.h"
#include "text/text_switches.h"

using namespace render_test;

namespace {

const std::string kTexts = std::string(LUMENFALL_DEMO) + "/data/texts/";

// A UTF-8 text in another encoding, terminated.
std::vector<uint8_t> encoded(const char *utf8, int32_t encoding) {
  std::vector<uint8_t> out(4096, 0);
  int32_t in = 0, at = 0;
  for (;;) {
    uint32_t code = KEncoding::decodeChar(KEncoding::kUtf8, utf8, &in, true);
    if (code == 0) break;
    KEncoding::encodeChar(code, &at, encoding, out.data());
  }
  return out;
}

class TextGolden : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(openDevice());
    KTextSwitches::defaultEncoding = KEncoding::kUtf8;
    KTextSwitches::glyphMetrics = true;
    for (int n = 1; n <= 3; n++) {
      std::string base = kTexts + "font_" + std::to_string(n);
      ASSERT_TRUE(fonts[n].loadFont((base + ".ktext").c_str(), (base + "_0.tga").c_str())) << KSystem::getMemoryLog();
    }
  }
  void TearDown() override {
    KTextSwitches::defaultEncoding = 0;
    KTextSwitches::glyphMetrics = false;
  }

  KText fonts[4];
  KText &body = fonts[1];
  KText &title = fonts[2];
  KText &small = fonts[3];
  KGraphicGL shapes;

  void frame(float x1, float y1, float x2, float y2) {
    shapes.drawLine(x1, y1, x2, y1, 0.5f, 0.5f, 0.6f, 1);
    shapes.drawLine(x2, y1, x2, y2, 0.5f, 0.5f, 0.6f, 1);
    shapes.drawLine(x2, y2, x1, y2, 0.5f, 0.5f, 0.6f, 1);
    shapes.drawLine(x1, y2, x1, y1, 0.5f, 0.5f, 0.6f, 1);
  }
};

TEST_F(TextGolden, TextSheet) {
  newFrame(0.12f, 0.13f, 0.18f);
  // Encodings: the same words in each of the six, in the 15-pixel font.
  const char *words = "Grüße, Ελλάδα, Москва — 50 €";
  const char *names[] = {"8-bit", "UTF-8", "UTF-16", "UTF-16", "UTF-16 swapped", "UTF-32"};
  for (int32_t encoding = 0; encoding <= 5; encoding++) {
    std::vector<uint8_t> text = encoded(words, encoding);
    float y = 8 + encoding * 18.0f;
    small.drawLine(names[encoding], 8, int32_t(y), 0, KEncoding::kUtf8);
    small.drawLine(text.data(), 130, int32_t(y), 0, encoding);
  }

  // Alignment styles 0 to 5 in boxes of 230 pixels.
  const char *paragraph =
      "The keeper climbed the spiral stairs, lantern in hand, counting each of the hundred steps.\n"
      "Outside, waves broke.";
  for (int32_t style = 0; style <= 5; style++) {
    float x1 = 8 + (style % 3) * 250.0f, y1 = 124 + (style / 3) * 150.0f;
    frame(x1 - 1, y1 - 1, x1 + 231, y1 + 140);
    body.drawBlock(paragraph, -1, x1, x1 + 230, y1, style);
    small.drawNumber(style, int32_t(x1 + 235), int32_t(y1));
  }

  // A wrapped block shown up to its 60th character (a typewriter effect), with line spacing.
  frame(767, 123, 1016, 275);
  body.setLineSpacing(4);
  body.drawBlock("Letters appear one by one, as a typewriter writes them, until the limit.", 60, 768,
                 1015, 124, K_TEXT_LEFT);
  body.setLineSpacing(0);

  // Kerning on and off, and letter spacing.
  body.drawLine("AVATAR WAVE Tea", 768, 284);
  body.setKerning(false);
  body.drawLine("AVATAR WAVE Tea", 768, 306);
  body.setKerning(true);
  body.drawLine("spaced out", 768, 328, 3);
  body.setSpaceExtra(12);
  body.drawLine("wide spaces here", 768, 350);
  body.setSpaceExtra(0);

  // Colours, alpha and blends over a striped backdrop.
  for (int i = 0; i < 4; i++) shapes.fillRect(8, 430 + i * 16.0f, 500, 438 + i * 16.0f, 0.9f, 0.6f, 0.1f, 1);
  title.setColour(1, 0.3f, 0.3f, 1);
  title.drawLine("Red title", 8, 424);
  title.setColour(0.4f, 1, 0.5f, 1);
  title.setAlpha(0.5f);
  title.drawLine("Half green", 180, 424);
  title.setAlpha(1);
  title.setColour(0.3f, 0.5f, 1, 1);
  title.setBlendMode(0);
  title.drawLine("Additive", 380, 424);
  title.setBlendMode(1);
  title.setColour(1, 1, 1, 1);

  // Combining marks and non-Latin scripts.
  body.drawLine("Combining: e\xCC\x81 a\xCC\x80 n\xCC\x83 o\xCC\x88 c\xCC\xA7", 8, 480);
  body.drawLine("Ελληνικά γράμματα · Кириллица, ёжик · Łódź, Čeština", 8, 504);

  // Right, centred and scaled lines; numbers.
  frame(519, 419, 1016, 540);
  body.drawLineRight("right aligned", 1015, 424);
  body.drawLineCentred("centred", 520, 1016, 448);
  body.drawLineScaled("zoom 1.5", 530, 470, 0, 1.5f);
  title.drawNumberRight(-1234567, 1015, 498);
  small.drawNumberScaledCentred(2147483647L, 520, 760, 520);

  // Clipped line with a cursor, and a clipped block scrolled up by half a line.
  frame(8, 547, 260, 575);
  body.drawLineClipped("A clipped line that runs past its box", 9, 548, 259, 574, -30, 2, 0, -1, nullptr, nullptr);
  frame(279, 547, 520, 640);
  body.drawBlockClipped(paragraph, 280, 548, 519, 639, K_TEXT_LEFT, 0, -11, 0, -1, -1, nullptr, nullptr);

  // Text on quadrilaterals: a line seen in perspective, a slanted block with wrapping.
  title.drawOnQuad("Quad text", 560, 556, 730, 566, 734, 598, 556, 606, 0, -1, K_TEXT_QUAD_CENTRED);
  frame(819, 549, 1016, 740);
  small.drawOnQuad("Wrapped on a slanted quad, line after line.", 830, 560, 1000, 600, 1000, 720, 830, 680, 0, -1,
                   K_TEXT_QUAD_WRAP);
  EXPECT_TRUE(matchesGolden(captureFrame(), "text_sheet"));
}

// Edit fields drawn by the toolkit: a focused one with a selection and the caret, a password
// field, one under the pointer in its highlight colour over its hover background, and one
// turned and scaled by its element transform.
TEST_F(TextGolden, EditFields) {
  newFrame(0.12f, 0.13f, 0.18f);
  UiTestWindow window;
  KUIElement::initialize(&window);
  // Vertical gradients: dark blue for the normal state, lighter for hover.
  std::vector<uint32_t> normal(32 * 32), hover(32 * 32);
  for (int y = 0; y < 32; y++)
    for (int x = 0; x < 32; x++) {
      uint32_t level = uint32_t(40 + y * 2);
      normal[y * 32 + x] = 0xff000000u | level << 16 | (level + 8) << 8 | (level + 30);
      hover[y * 32 + x] = 0xff000000u | (level + 40) << 16 | (level + 50) << 8 | (level + 80);
    }
  KGraphicGL frameNormal, frameHover;
  ASSERT_TRUE(frameNormal.loadFromPixels(normal.data(), 32, 32, true, true));
  ASSERT_TRUE(frameHover.loadFromPixels(hover.data(), 32, 32, true, true));
  auto make = [&](float x, float y, const char *text) {
    KUIEditField *field = new KUIEditField();
    field->setFont(&body);
    field->setPosition(x, y);
    field->setSize(360, 36);
    field->setTextMargins(16, 4);
    field->setBackground(K_UI_NORMAL, &frameNormal, 0, 0, 32, 32, 0, 0, 1, 1, 1, 1);
    field->setBackground(K_UI_HOVER, &frameHover, 0, 0, 32, 32, 0, 0, 1, 1, 1, 1);
    field->setText(text);
    return field;
  };
  KUIEditField *focused = make(40, 40, "Grüße, Ωμέγα и ёж");
  KUIEditField *password = make(40, 100, "secret");
  KUIEditField *hovered = make(40, 160, "under the pointer");
  KUIEditField *turned = make(520, 120, "turned and scaled");
  for (KUIEditField *f : {focused, password, hovered, turned}) f->setTextColour(0.95f, 0.95f, 0.85f, 1);
  password->setPassword(true, 0x2022);  // bullets
  hovered->setHighlightColour(1, 0.8f, 0.3f, 1);
  hovered->setState(K_UI_HOVER);
  turned->setRotation(20);
  turned->setScale(1.25f);
  focused->setCaretColour(1, 0.9f, 0.2f, 1);
  KUIElement::giveFocus(focused);
  focused->setSelection(7, 12);  // "Ωμέγα" selected, the caret after it
  // Long text scrolls to keep the caret in view.
  KUIEditField *scrolled = make(40, 220, "a long line of typed text that runs past the end of its field");
  scrolled->setCaret(scrolled->getLength());
  KUIElement::updateAll();
  for (KUIEditField *f : {focused, password, hovered, turned, scrolled}) {
    f->onUpdate();
  }
  KUIElement::drawAll(0);
  EXPECT_TRUE(matchesGolden(captureFrame(), "edit_fields"));
  KUIElement::shutdown();
}

}  // namespace
