// The interface toolkit: hit order and fall-through, rotated hit tests, states and their
// messages, capture, hover and focus, animations and their curves, and the references the
// toolkit drops when elements go.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/system/system.h"
#include "engine/ui/ui_edit_field.h"
#include "engine/ui/ui_element.h"
#include "engine/ui/ui_image.h"
#include "ui_test_window.h"

namespace {

std::vector<std::string> messages;

// Records "name:code" and refuses hits on elements named "refuse".
void record(KUIMessage *message) {
  char code[16];
  snprintf(code, sizeof code, "%X", message->code & 0xFFFF);
  messages.push_back(std::string(message->element->getName()) + ":" + code);
  if (message->code == K_UI_MSG_HIT_QUERY && std::string(message->element->getName()) == "refuse") message->result = 0;
}

KEvent pointer(int32_t type, int32_t x, int32_t y) {
  KEvent event;
  event.type = type;
  event.x = x;
  event.y = y;
  event.button = type == K_EVENT_MOUSEMOVE ? K_BUTTON_NONE : K_BUTTON_LEFT;
  return event;
}

class Toolkit : public testing::Test {
 protected:
  void SetUp() override {
    messages.clear();
    KUIElement::initialize(&window);
  }
  void TearDown() override { KUIElement::shutdown(); }

  KUIElement *make(const char *name, float x, float y, float w, float h, KUIElement *parent = nullptr,
                   bool input = true) {
    KUIElement *e = new KUIElement(parent);
    e->setName(name);
    e->setPosition(x, y);
    e->setSize(w, h);
    e->setInputEnabled(input);
    return e;
  }
  // The element a press at (x, y) lands on: the one holding the capture afterwards.
  std::string pressed(int32_t x, int32_t y) {
    KUIElement::dispatchEvent(pointer(K_EVENT_MOUSEDOWN, x, y));
    KUIElement *captured = KUIElement::getCapture();
    KUIElement::dispatchEvent(pointer(K_EVENT_MOUSEUP, x, y));
    return captured ? captured->getName() : "";
  }

  UiTestWindow window;
};

TEST_F(Toolkit, PressesLandOnTheTopmostElementThatTakesInput) {
  KUIElement *panel = make("panel", 100, 100, 200, 200);
  make("child", 10, 10, 50, 50, panel);            // at 110..160
  make("later", 150, 150, 100, 100);               // added after the panel, overlaps it
  make("disabled", 400, 100, 100, 100);
  make("inert_input", 420, 120, 20, 20, nullptr, false);  // no input: presses fall through
  struct Case {
    int32_t x, y;
    const char *element;
  } cases[] = {
      {120, 120, "child"},  // children before their parent
      {200, 200, "later"},  // the last-added sibling first
      {105, 290, "panel"},
      {430, 130, "disabled"},
      {50, 50, "root"},     // nothing there: the root takes the pointer
  };
  for (const Case &c : cases) EXPECT_EQ(pressed(c.x, c.y), c.element) << c.x << ", " << c.y;
  EXPECT_EQ(KUIElement::dispatchEvent(pointer(K_EVENT_MOUSEDOWN, 50, 50)), false);
  KUIElement::dispatchEvent(pointer(K_EVENT_MOUSEUP, 50, 50));
}

TEST_F(Toolkit, RotatedElementsAreHitInsideTheirTurnedRectangle) {
  // 200 x 20 centred on (300, 300), turned 90 degrees: it now stands 20 wide and 200 high.
  KUIElement *bar = make("bar", 200, 290, 200, 20);
  bar->setRotation(90);
  EXPECT_EQ(pressed(300, 220), "bar");
  EXPECT_EQ(pressed(305, 380), "bar");
  EXPECT_EQ(pressed(220, 300), "root");  // inside the unturned rectangle only
  EXPECT_EQ(pressed(330, 330), "root");  // inside the turned rectangle's bounding box only
  // Scaled about its centre by 0.5: 100 high.
  bar->setScale(0.5f);
  EXPECT_EQ(pressed(300, 260), "bar");
  EXPECT_EQ(pressed(300, 220), "root");
  float x = 0, y = 0;
  ASSERT_TRUE(bar->toLocal(300, 300, &x, &y));
  EXPECT_NEAR(x, 100, 1e-3);
  EXPECT_NEAR(y, 10, 1e-3);
}

TEST_F(Toolkit, StatesSendTheirMessagesInOrder) {
  KUIElement *button = make("button", 0, 0, 10, 10);
  button->setCallback(&record);
  struct Case {
    int32_t from, to;
    std::vector<std::string> sent;
  } cases[] = {
      {K_UI_NORMAL, K_UI_HOVER, {"button:6C01"}},
      {K_UI_HOVER, K_UI_NORMAL, {"button:6C02"}},
      {K_UI_HOVER, K_UI_PRESSED, {"button:6C03"}},
      {K_UI_PRESSED, K_UI_NORMAL, {"button:6C04", "button:6C02"}},
      {K_UI_PRESSED, K_UI_HOVER, {"button:6C04"}},
      {K_UI_PRESSED, K_UI_DISABLED, {"button:6C04", "button:6C05"}},
      {K_UI_DISABLED, K_UI_PRESSED, {"button:6C06", "button:6C03"}},
      {K_UI_DISABLED, K_UI_NORMAL, {"button:6C06"}},
      {K_UI_NORMAL, K_UI_NORMAL, {}},
  };
  for (const Case &c : cases) {
    button->setMuted(true);
    button->setState(c.from);
    button->setMuted(false);
    messages.clear();
    button->setState(c.to);
    EXPECT_EQ(messages, c.sent) << c.from << " -> " << c.to;
  }
  // A child without a callback of its own uses its parent's; a muted one sends nothing.
  KUIElement *child = make("child", 0, 0, 5, 5, button);
  messages.clear();
  child->setState(K_UI_HOVER);
  EXPECT_EQ(messages, std::vector<std::string>{"child:6C01"});
  child->setMuted(true);
  child->setState(K_UI_NORMAL);
  EXPECT_EQ(messages.size(), 1u);
}

TEST_F(Toolkit, PointerStatesCaptureAndHover) {
  KUIElement *a = make("a", 0, 0, 100, 100);
  KUIElement *b = make("b", 200, 0, 100, 100);
  a->setCallback(&record);
  KUIElement::dispatchEvent(pointer(K_EVENT_MOUSEMOVE, 50, 50));
  EXPECT_EQ(a->getState(), K_UI_HOVER);
  EXPECT_EQ(KUIElement::getHover(), a);
  KUIElement::dispatchEvent(pointer(K_EVENT_MOUSEMOVE, 250, 50));
  EXPECT_EQ(a->getState(), K_UI_NORMAL);
  EXPECT_EQ(b->getState(), K_UI_HOVER);

  // Pressed on a, dragged out: a keeps the pointer and shows hover; back in, pressed again.
  KUIElement::dispatchEvent(pointer(K_EVENT_MOUSEDOWN, 50, 50));
  EXPECT_EQ(a->getState(), K_UI_PRESSED);
  EXPECT_EQ(KUIElement::getCapture(), a);
  EXPECT_EQ(b->getState(), K_UI_NORMAL);
  KUIElement::dispatchEvent(pointer(K_EVENT_MOUSEMOVE, 250, 50));
  EXPECT_EQ(a->getState(), K_UI_HOVER);
  EXPECT_EQ(b->getState(), K_UI_NORMAL);  // the captured element gets the move
  KUIElement::dispatchEvent(pointer(K_EVENT_MOUSEMOVE, 60, 50));
  EXPECT_EQ(a->getState(), K_UI_PRESSED);
  KUIElement::dispatchEvent(pointer(K_EVENT_MOUSEUP, 60, 50));
  EXPECT_EQ(a->getState(), K_UI_HOVER);
  EXPECT_EQ(KUIElement::getCapture(), nullptr);
  KUIElement::dispatchEvent(pointer(K_EVENT_MOUSEMOVE, 500, 500));
  EXPECT_EQ(a->getState(), K_UI_NORMAL);
  EXPECT_EQ(KUIElement::getHover(), nullptr);

  // Switching input off lets go of the pointer.
  KUIElement::dispatchEvent(pointer(K_EVENT_MOUSEDOWN, 50, 50));
  a->setInputEnabled(false);
  EXPECT_EQ(KUIElement::getCapture(), nullptr);
  EXPECT_EQ(a->getState(), K_UI_NORMAL);
  KUIElement::dispatchEvent(pointer(K_EVENT_MOUSEUP, 50, 50));

  // A callback may refuse a hit: the press goes to what lies below.
  KUIElement *under = make("under", 400, 0, 100, 100);
  KUIElement *refusing = make("refuse", 400, 0, 100, 100);
  refusing->setCallback(&record);
  EXPECT_EQ(pressed(450, 50), "under");
  (void)under;
}

TEST_F(Toolkit, FocusFollowsPressesAndLeavesOnTheRoot) {
  KUIEditField *first = new KUIEditField();
  first->setPosition(0, 0);
  first->setSize(100, 30);
  KUIEditField *second = new KUIEditField();
  second->setPosition(0, 100);
  second->setSize(100, 30);
  pressed(10, 10);
  EXPECT_EQ(KUIElement::getFocus(), first);
  EXPECT_TRUE(first->isFocused());
  pressed(10, 110);
  EXPECT_EQ(KUIElement::getFocus(), second);
  EXPECT_FALSE(first->isFocused());
  pressed(500, 500);  // the root takes the focus away
  EXPECT_EQ(KUIElement::getFocus(), nullptr);
  EXPECT_FALSE(second->isFocused());
  // A plain element does not take focus.
  KUIElement *plain = make("plain", 300, 0, 10, 10);
  KUIElement::giveFocus(plain);
  EXPECT_EQ(KUIElement::getFocus(), nullptr);
  // Keys go to the focused element only.
  KUIElement::giveFocus(second);
  KEvent key;
  key.type = K_EVENT_CHAR;
  key.character = 'x';
  EXPECT_TRUE(KUIElement::dispatchEvent(key));
  EXPECT_EQ(second->getTextUtf8(), "x");
  EXPECT_EQ(first->getTextUtf8(), "");
  // Going away clears the toolkit's references.
  delete second;
  EXPECT_EQ(KUIElement::getFocus(), nullptr);
  EXPECT_FALSE(KUIElement::dispatchEvent(key));
}

TEST_F(Toolkit, AnimationsFollowTheirCurvesAndBlockHits) {
  struct Case {
    int32_t curve;
    double delay, frames;
    float value;
  } cases[] = {
      {K_UI_LINEAR, 0, 1, 0.25f},
      {K_UI_EASE_IN_OUT, 0, 2, 0.5f},  // exactly halfway at t = 0.5
      {K_UI_EASE_IN, 0, 2, 1 - 0.70710678f},
      {K_UI_EASE_OUT, 0, 2, 0.70710678f},
      {K_UI_LINEAR, 50, 2, 0.25f},     // the delay is consumed first
      {K_UI_LINEAR, 0, 5, 1},          // past the duration: the end value
  };
  window.frameTime = 50;
  for (const Case &c : cases) {
    KUIElement *e = make("fading", 0, 0, 10, 10);
    e->animateBlend(0, 1, c.delay, 200, c.curve);
    for (int i = 0; i < c.frames; i++) KUIElement::updateAll();
    EXPECT_NEAR(e->getBlend(), c.value, 1e-5) << "curve " << c.curve << " delay " << c.delay;
    delete e;
  }
  // While it moves an element cannot be hit; afterwards it can, at its new place.
  KUIElement *mover = make("mover", 0, 0, 50, 50);
  mover->animatePosition(0, 0, 300, 0, 0, 100, K_UI_LINEAR);
  KUIElement::updateAll();
  EXPECT_EQ(mover->getX(), 150);
  EXPECT_TRUE(mover->isAnimating());
  EXPECT_EQ(pressed(160, 10), "root");
  KUIElement::updateAll();
  EXPECT_FALSE(mover->isAnimating());
  EXPECT_EQ(mover->getX(), 300);
  EXPECT_EQ(pressed(310, 10), "mover");
  // Negative frame times count as 0.
  window.frameTime = -40;
  mover->animateScale(1, 2, 0, 100, K_UI_LINEAR);
  KUIElement::updateAll();
  EXPECT_EQ(mover->getScale(), 1);
}

TEST_F(Toolkit, ElementsBeforeInitializeAreLogged) {
  KUIElement::shutdown();
  KSystem::clearMemoryLog();
  KUIElement *early = new KUIElement();
  EXPECT_NE(KSystem::getMemoryLog().find("UI: element created before KUIElement::initialize() was called, WARNING"),
            std::string::npos);
  delete early;
  KUIElement::initialize(&window);
  EXPECT_EQ(KUIElement::getElementCount(), 1);
  KUIImage *image = new KUIImage();
  EXPECT_TRUE(image->isA("KUIImage"));
  EXPECT_FALSE(image->isA("KUIEditField"));
  EXPECT_EQ(image->getParent(), KUIElement::getRoot());
  EXPECT_NE(KUIElement::getSharedPicture(), nullptr);
}

}  // namespace
