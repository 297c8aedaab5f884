// An edit field fed by a real (headless) window: clicks, text events in any script, keys, Enter
// and a paste from the clipboard arrive as SDL events and reach the field through the toolkit.
#include <gtest/gtest.h>

#include "engine/system/system.h"
#include "engine/ui/ui_edit_field.h"
#include "engine/window/key_table.h"
#include "engine/window/synthetic_input.h"
#include "engine/window/window.h"

namespace {

bool toToolkit(KEvent *event) {
  KUIElement::dispatchEvent(*event);
  return true;
}

class WindowInput : public testing::Test {
 protected:
  void SetUp() override {
    window = KWindow::create(KWindowKind::Headless);
    ASSERT_TRUE(window->createGameWindow(1024, 768, 32, false, "edit field")) << KSystem::getMemoryLog();
    window->setEventHandler(&toToolkit);
    KUIElement::initialize(window);
    field = new KUIEditField();
    field->setPosition(100, 100);
    field->setSize(300, 40);
    field->setMaxLength(20);
  }
  void TearDown() override {
    KUIElement::shutdown();
    delete window;
  }

  void send(KSyntheticKind kind, int32_t virtualKey = 0, const char *text = nullptr, int32_t x = 0, int32_t y = 0) {
    KSyntheticInput input;
    input.kind = kind;
    input.virtualKey = virtualKey;
    input.text = text;
    input.x = x;
    input.y = y;
    window->injectInput(input);
    window->processMessages();
  }
  void key(int32_t virtualKey) {
    send(KSyntheticKind::KeyDown, virtualKey);
    send(KSyntheticKind::KeyUp, virtualKey);
  }

  KWindow *window = nullptr;
  KUIEditField *field = nullptr;
};

TEST_F(WindowInput, TypedTextReachesTheFocusedField) {
  send(KSyntheticKind::Text, 0, "ignored");  // no focus yet
  EXPECT_EQ(field->getTextUtf8(), "");
  send(KSyntheticKind::ButtonDown, 0, nullptr, 150, 120);
  send(KSyntheticKind::ButtonUp, 0, nullptr, 150, 120);
  ASSERT_TRUE(field->isFocused());
  send(KSyntheticKind::Text, 0, "Grüße Ωμέγα 日本");
  EXPECT_EQ(field->getTextUtf8(), "Grüße Ωμέγα 日本");
  EXPECT_EQ(field->getLength(), 14);
  key(K_VK_BACK);
  key(K_VK_LEFT);
  send(KSyntheticKind::Text, 0, "x");
  EXPECT_EQ(field->getTextUtf8(), "Grüße Ωμέγα x日");
  EXPECT_TRUE(field->takeChanged());

  // Control-A then Control-V replaces everything with the clipboard's first line.
  ASSERT_TRUE(window->setClipboardText("pasted\nsecond line"));
  send(KSyntheticKind::KeyDown, 162);
  key('A');
  key('V');
  send(KSyntheticKind::KeyUp, 162);
  EXPECT_EQ(field->getTextUtf8(), "pasted");

  // Enter validates and gives the focus back.
  key(K_VK_RETURN);
  EXPECT_TRUE(field->takeValidated());
  EXPECT_FALSE(field->isFocused());
  send(KSyntheticKind::Text, 0, "more");
  EXPECT_EQ(field->getTextUtf8(), "pasted");
}

}  // namespace
