// Tooltips: the 255-byte text rule, the counters and alpha of the fades, the typing, the
// place at the pointer, the text chosen from the pointer's targets, and a golden picture of
// tooltips drawn with the demo game's font (tests/fixtures/render/tooltips.png).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/name_table.h"
#include "engine/render/graphic_gl.h"
#include "engine/system/encoding.h"
#include "engine/system/system.h"
#include "gameplay/tooltip.h"
#include "gameplay/tooltip_text.h"
#include "media/texture.h"
#include "render_test_support.h"
#include "scene/element.h"
#include "scene/pointer_state.h"
#include "text/localization.h"
#include "text/text.h"
#include "text/text_switches.h"

namespace {

void steps(HoTooltipState &tooltip, int32_t count) {
  for (int32_t i = 0; i < count; i++) stepTooltip(tooltip);
}

TEST(Tooltip, SameTextKeepsItsFadeAndANewOneRestarts) {
  HoTooltipState tooltip;
  EXPECT_EQ(setTooltipText(tooltip, "Door"), HoTooltipChange::kNew);
  steps(tooltip, 10);
  EXPECT_EQ(setTooltipText(tooltip, "Door"), HoTooltipChange::kKept);
  EXPECT_EQ(tooltip.fadeIn, 10);
  EXPECT_NEAR(tooltipAlpha(tooltip), 0.4f, 1e-6);
  steps(tooltip, 20);
  EXPECT_EQ(tooltipAlpha(tooltip), 1.0f);
  EXPECT_EQ(setTooltipText(tooltip, "Window"), HoTooltipChange::kNew);
  EXPECT_EQ(tooltip.fadeIn, 0);
  EXPECT_EQ(tooltipAlpha(tooltip), 0.0f);
  steps(tooltip, 30);
  // No text: 25 steps of fading out with the last text kept, then nothing.
  EXPECT_EQ(setTooltipText(tooltip, nullptr), HoTooltipChange::kKept);
  EXPECT_FALSE(tooltip.shown);
  EXPECT_STREQ(tooltip.text, "Window");
  steps(tooltip, 5);
  EXPECT_NEAR(tooltipAlpha(tooltip), 0.8f, 1e-6);
  EXPECT_EQ(setTooltipText(tooltip, ""), HoTooltipChange::kKept);  // fading goes on
  steps(tooltip, 20);
  EXPECT_EQ(tooltip.fadeOut, 0);
  // The same text once hidden is new again.
  EXPECT_EQ(setTooltipText(tooltip, "Window"), HoTooltipChange::kNew);
}

// Texts beyond 255 bytes are cut at the last whole character that fits, and a steady long
// text stays the same tooltip.
TEST(Tooltip, LongTextsAreCutAtACharacter) {
  HoTooltipState tooltip;
  std::string ascii(300, 'a');
  setTooltipText(tooltip, ascii.c_str());
  EXPECT_EQ(std::string(tooltip.text), ascii.substr(0, 255));
  steps(tooltip, 5);
  EXPECT_EQ(setTooltipText(tooltip, ascii.c_str()), HoTooltipChange::kKept);
  EXPECT_EQ(tooltip.fadeIn, 5);
  // 254 bytes, then a two-byte character that would end at byte 256.
  std::string accented = std::string(254, 'b') + "\xC3\xA9" + "tail";
  setTooltipText(tooltip, accented.c_str());
  EXPECT_EQ(std::string(tooltip.text), std::string(254, 'b'));
  std::string fits = std::string(253, 'c') + "\xC3\xA9";
  setTooltipText(tooltip, fits.c_str());
  EXPECT_EQ(std::string(tooltip.text), fits);
}

TEST(Tooltip, TypingAndPlace) {
  struct Case {
    int32_t bytes, step, typed;
  };
  const Case cases[] = {{20, 25, 10}, {20, 50, 20}, {5, 25, 5}, {5, 50, 10}, {40, 1, 0}, {40, 2, 1}};
  for (const Case &c : cases) {
    HoTooltipState tooltip;
    setTooltipText(tooltip, std::string(static_cast<size_t>(c.bytes), 'x').c_str());
    steps(tooltip, c.step);
    EXPECT_EQ(tooltipTypedCharacters(tooltip), c.typed) << c.bytes << " bytes at step " << c.step;
  }
  float x, y;
  placeTooltip(300, 20, {}, 900, 100, &x, &y);
  EXPECT_EQ(x, 718.0f);
  EXPECT_EQ(y, 120.0f);
  placeTooltip(300, 20, {}, 100, 760, &x, &y);
  EXPECT_EQ(x, 140.0f);
  EXPECT_EQ(y, 742.0f);
  // A frame that reaches 20 past the text's right and 27 below its top stays on the screen.
  placeTooltip(300, 20, {320, 27}, 900, 760, &x, &y);
  EXPECT_EQ(x + 320.0f, 1024.0f);
  EXPECT_EQ(y + 27.0f, 768.0f);
}

TEST(Tooltip, TextFromThePointersTargets) {
  HoNameTable names;
  HoLocalization texts(names);
  const char table[] =
      "<?xml version=\"1.0\"?><Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\" "
      "xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\"><Worksheet ss:Name=\"t\"><Table>"
      "<Row><Cell><Data ss:Type=\"String\">tt_lamp</Data></Cell><Cell><Data ss:Type=\"String\">Lamp</Data></Cell></Row>"
      "<Row><Cell><Data ss:Type=\"String\">tt_door</Data></Cell><Cell><Data ss:Type=\"String\">Door</Data></Cell></Row>"
      "<Row><Cell><Data ss:Type=\"String\">portal_hall</Data></Cell><Cell><Data ss:Type=\"String\">Hall</Data></Cell></Row>"
      "<Row><Cell/><Cell><Data ss:Type=\"String\">Under the empty key</Data></Cell></Row>"
      "</Table></Worksheet></Workbook>";
  ASSERT_TRUE(texts.readTable(table, sizeof table - 1, "table")) << KSystem::getMemoryLog();
  HoElement lamp, door, hall;
  for (HoElement *element : {&lamp, &door, &hall}) setElementDefaults(element);
  lamp.tooltipKey = "tt_lamp";
  door.tooltipKey = "tt_door";
  hall.name = "portal_hall";
  HoPointerState pointer;
  EXPECT_EQ(elementTooltipText(pointer, texts), nullptr);
  pointer.goTo.hover = &door;
  EXPECT_STREQ(elementTooltipText(pointer, texts), "Door");
  pointer.look.hover = &lamp;  // the look target comes first
  EXPECT_STREQ(elementTooltipText(pointer, texts), "Lamp");
  lamp.tooltipActive.setNumber(0);  // the first target decides, even without a tooltip
  EXPECT_EQ(elementTooltipText(pointer, texts), nullptr);
  lamp.tooltipActive.setNumber(1);
  lamp.tooltipKey = "";  // set_tooltip with an empty key clears it
  EXPECT_EQ(elementTooltipText(pointer, texts), nullptr);
  lamp.tooltipKey = "tt_missing";
  lamp.tooltipActive.setNumber(1);
  EXPECT_EQ(elementTooltipText(pointer, texts), nullptr);
  // Portals are named by their element name; a go-to target that is no portal gives way to
  // a look target that is one.
  EXPECT_EQ(portalTooltipText(pointer, texts), nullptr);
  hall.portalScene = reinterpret_cast<HoScene *>(&hall);
  pointer.look.hover = &hall;
  EXPECT_STREQ(portalTooltipText(pointer, texts), "Hall");
  pointer.goTo.hover = &hall;
  pointer.look.hover = nullptr;
  EXPECT_STREQ(portalTooltipText(pointer, texts), "Hall");
}

// A frame piece: a rounded-looking band of the given colour with a lighter border.
struct Piece {
  Piece(int width, uint32_t colour) {
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * kHeight);
    for (int y = 0; y < kHeight; y++) {
      for (int x = 0; x < width; x++) {
        bool border = y <= 2 || y >= kHeight - 4;
        pixels[static_cast<size_t>(y) * width + x] = border ? 0xffe0d0b0 : colour;
      }
    }
    EXPECT_TRUE(graphic.loadFromPixels(pixels.data(), width, kHeight, true, true));
    texture.graphic = &graphic;
    texture.atlasWidth = static_cast<float>(width);
    texture.atlasHeight = kHeight;
  }
  ~Piece() { texture.graphic = nullptr; }
  static constexpr int kHeight = 32;
  KGraphicGL graphic;
  HoTexture texture;
};

TEST(TooltipGolden, FramesFadesTypingAndEdges) {
  ASSERT_TRUE(render_test::openDevice());
  KTextSwitches::defaultEncoding = KEncoding::kUtf8;
  KTextSwitches::glyphMetrics = true;
  std::string base = std::string(LUMENFALL_DEMO) + "/data/texts/font_1";
  KText font;
  ASSERT_TRUE(font.loadFont((base + ".ktext").c_str(), (base + "_0.tga").c_str())) << KSystem::getMemoryLog();
  HoNameTable names;
  HoLocalization texts(names);
  Piece left(8, 0xff503828), back(16, 0xff302018), right(8, 0xff503828);
  render_test::newFrame(0.2f, 0.3f, 0.35f);

  auto tooltip = [&](const char *text, int32_t fadeIn, int32_t fadeOut, float x, float y) {
    HoTooltipState state;
    state.left = &left.texture;
    state.back = &back.texture;
    state.right = &right.texture;
    setTooltipText(state, text);
    state.fadeIn = fadeIn;
    if (fadeOut > 0) {
      setTooltipText(state, nullptr);
      state.fadeOut = fadeOut;
    }
    drawTooltip(state, &font, texts, x, y);
  };
  tooltip("Old brass key", 60, 0, 40, 40);                      // whole, opaque
  tooltip("Typed halfway through", 25, 0, 40, 120);             // half the characters, fully faded in
  tooltip("Fading in", 10, 0, 40, 200);                         // alpha 0.4, four characters
  tooltip("Fading out", 60, 12, 40, 280);                       // alpha 0.48
  tooltip("Grüße aus Москва", 60, 0, 40, 360);                  // UTF-8 converted for the font
  tooltip("Pushed in from the right edge", 60, 0, 1000, 440);   // x kept 6 pixels inside
  tooltip("And from the bottom", 60, 0, 300, 760);              // y kept 6 pixels inside
  HoTooltipState bare;                                           // no frame pieces: the text alone
  setTooltipText(bare, "No frame");
  bare.fadeIn = 60;
  drawTooltip(bare, &font, texts, 500, 40);
  KTextSwitches::defaultEncoding = 0;
  KTextSwitches::glyphMetrics = false;
  EXPECT_TRUE(render_test::matchesGolden(render_test::captureFrame(), "tooltips"));
}

}  // namespace
