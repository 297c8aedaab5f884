// Golden pictures of the HUD's gameplay drawings with the demo game's font and pictures: the
// hidden-object list with a name mid strike-through, a struck name and a name of three
// instances; the inventory bar with a stack's count and a multi-part item of two parts.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/graphic_gl.h"
#include "engine/system/system.h"
#include "gameplay/hidden_objects.h"
#include "gameplay/inventory.h"
#include "media/texture.h"
#include "render_test_support.h"
#include "scene/element.h"
#include "scene/scene.h"
#include "scene/scene_finish.h"
#include "scene/scene_records.h"
#include "scene/scene_registry.h"
#include "script/command_host.h"
#include "script/script_context.h"
#include "text/text.h"
#include "text/text_switches.h"
#include "engine/system/encoding.h"

namespace {

// Root of the demo game's data folder, ending in a slash; every font and picture path in these
// tests is appended to it.
const std::string kDemo = std::string(LUMENFALL_DEMO) + "/data/";

// A picture of the demo game on the device.
struct Picture {
  // A failed load is only an EXPECT, so the test goes on and the golden compare reports the wrong
  // picture. The atlas size is the whole picture and the image has one column and one row, so the
  // one cell covers the full texture.
  explicit Picture(const std::string &path) {
    EXPECT_TRUE(graphic.loadFromFile(path.c_str(), K_LOAD_UPLOAD)) << path;
    texture.graphic = &graphic;
    texture.atlasWidth = static_cast<float>(graphic.getWidth());
    texture.atlasHeight = static_cast<float>(graphic.getHeight());
    image.texture = &texture;
    image.columns = image.rows = 1;
  }
  // Members are destroyed in reverse order (image, texture, graphic), so this clears the texture's
  // pointer before the graphic it points at goes away.
  ~Picture() { texture.graphic = nullptr; }
  KGraphicGL graphic;
  HoTexture texture;
  HoImage image;
};

class GameplayGolden : public testing::Test {
 protected:
  // context is declared before registry, so it is already built when the registry takes its
  // address; reordering those members would hand over an unbuilt context.
  GameplayGolden() : registry(&context) {
    registry.registerAllScenesFromText("data/scenes/room/room\ndata/scenes/room/ho_desk/ho_desk\ndata/system/hud/hud");
    for (HoScene *scene : registry.scenes()) finishScene(registry, scene);
  }
  // The text engine as the game runs it.
  void SetUp() override {
    // ASSERT stops the test here without a device, so nothing below draws into a missing frame.
    ASSERT_TRUE(render_test::openDevice());
    KTextSwitches::defaultEncoding = KEncoding::kUtf8;
    KTextSwitches::glyphMetrics = true;
    ASSERT_TRUE(font.loadFont((kDemo + "texts/font_1.ktext").c_str(), (kDemo + "texts/font_1_0.tga").c_str()))
        << KSystem::getMemoryLog();
  }

  void TearDown() override {
    // The switches are global; resetting them here keeps this test's UTF-8 and glyph-metric
    // settings out of later tests.
    KTextSwitches::defaultEncoding = 0;
    KTextSwitches::glyphMetrics = false;
  }

  HoScriptContext context;
  HoCommandHost host;
  HoSceneRegistry registry;
  KText font;
  KGraphicGL shapes;
};

TEST_F(GameplayGolden, HiddenObjectListMidStrikeThrough) {
  HoScene *desk = registry.findScene("room_ho_desk");
  HoHiddenObjects game;
  game.world.context = &context;
  game.listFont = &font;
  Picture strike(kDemo + "system/hud/ho_strikeout.png");
  HoElement *strikeout = registry.createElement(registry.hud, "ho_strikeout");
  strikeout->image = &strike.image;
  game.strikeout = strikeout;
  for (const char *name : {"ho_anchor", "ho_candle", "ho_shell|1", "ho_shell|2", "ho_shell|3", "ho_bell"}) {
    HoElement *element = registry.createElement(desk, name);
    element->hiddenObject = registry.newHiddenObjectState(element);
  }
  game.buildList(desk, true, 12);
  // Slots in element order for a stable picture.
  HoArray<HoHiddenObjectEntry> &entries = desk->hiddenObjects.entries;
  // Puts slot i on a fixed element. Elements are anchor 0, candle 1, shells 2 to 4, bell 5, and
  // the three shells share one entry whose first instance is element 2. So slots 0, 1, 2 and 3 go
  // to anchor, candle, shell and bell: slot 3 takes element 5.
  for (int32_t i = 0; i < entries.count(); i++) {
    for (HoHiddenObjectEntry *entry : entries) {
      if (entry->instances[0] == desk->elements[i == 3 ? 5 : i < 2 ? i : 2]) {
        entry->index = i;
        hiddenObjectSlot(i, entries.count(), &entry->x, &entry->y);
      }
    }
  }
  // Full alpha on every entry, so no entry is drawn part faded.
  for (HoHiddenObjectEntry *entry : entries) entry->alpha = 1.0f;
  // The anchor fully struck, the candle half way, one shell of three struck.
  HoElement *anchor = registry.findElement(desk, "ho_anchor");
  HoElement *candle = registry.findElement(desk, "ho_candle");
  HoElement *shell = registry.findElement(desk, "ho_shell|2");
  for (HoElement *found : {anchor, candle, shell}) {
    found->hiddenObject->found = 1;
    // Each found instance takes the next number of its own entry's count, so anchor, candle and
    // shell all get foundOrder 1.
    found->hiddenObject->foundOrder = ++found->hiddenObject->entry->foundCount;
  }
  anchor->hiddenObject->strikeProgress = -1.0f;
  anchor->hiddenObject->entry->struckCount = 1;
  // Half the candle's strike length leaves its line drawn half way.
  candle->hiddenObject->strikeProgress = game.strikeLengthOf(candle) / 2.0f;
  // One of the shell entry's three instances struck, with no strike progress set on it.
  shell->hiddenObject->entry->struckCount = 1;

  render_test::newFrame(0.12f, 0.13f, 0.18f);
  shapes.fillRect(180, 660, 844, 750, 0.25f, 0.2f, 0.15f, 1);
  game.drawList(desk);
  EXPECT_TRUE(render_test::matchesGolden(render_test::captureFrame(), "gameplay_hidden_object_list"));
}

TEST_F(GameplayGolden, InventoryBarWithAStackAndAnAssembledItem) {
  HoInventory inventory(context.names());
  inventory.world.context = &context;
  HoElement *bar = registry.createElement(registry.hud, "inventory_background");
  // The backdrop drawn below spans 200..808 by 692..768, which is this 608 by 76 box around (504,
  // 730).
  bar->absX.setNumber(504.0f);
  bar->absY.setNumber(730.0f);
  bar->w.setNumber(608.0f);
  bar->h.setNumber(76.0f);
  inventory.elements.background = bar;
  Picture oilPicture(kDemo + "interface/inventory/oil.png");
  Picture crankPicture(kDemo + "interface/inventory/crank.png");
  Picture part1(kDemo + "interface/inventory/crank_01.png");
  Picture part3(kDemo + "interface/inventory/crank_03.png");
  HoInventoryItem *oil = inventory.addItem("oil");
  HoInventoryItem *crank = inventory.addItem("crank");
  for (int i = 0; i < 3; i++) {
    HoInventory::countElement(oil, false);
    HoInventory::countElement(crank, true);
  }
  oil->image = &oilPicture.texture;
  crank->partImages[0] = &part1.texture;
  crank->partImages[2] = &part3.texture;
  crank->image = &crankPicture.texture;
  // Oil is picked twice, which gives the stack its count. Crank parts are numbered from 1 while
  // partImages counts from 0, so parts 1 and 3 draw crank_01 from index 0 and crank_03 from index
  // 2.
  inventory.pickItem(oil, 0);
  inventory.pickItem(oil, 0);
  inventory.pickItem(crank, 1);
  inventory.pickItem(crank, 3);
  HoBarStep step;
  // Sixty bar and alpha updates run before the capture, so the picture shows the bar after those
  // steps, not at the moment of picking.
  for (int i = 0; i < 60; i++) {
    inventory.updateBar(step);
    inventory.updateItemAlpha();
  }
  // crank.png is the assembled picture; parts draw over it as they are collected.
  crank->image = nullptr;
  render_test::newFrame(0.12f, 0.13f, 0.18f);
  shapes.fillRect(200, 692, 808, 768, 0.25f, 0.2f, 0.15f, 1);
  // The stack count is drawn with the demo font loaded in SetUp.
  inventory.countFont = &font;
  inventory.drawBar();
  EXPECT_TRUE(render_test::matchesGolden(render_test::captureFrame(), "gameplay_inventory_bar"));
}

}  // namespace
