// KUIElement: window events to the elements: keys to the focused one, pointer events to the
// captured one or to the first element under the pointer, children before their parent and
// the last-added first; hover, capture and focus.
#include <cmath>

#include "engine/ui/ui_element.h"
#include "engine/ui/ui_toolkit.h"
#include "engine/window/input.h"

namespace {

// Wheel events count as pointer events, so they are hit tested and go to the element under the
// pointer.
bool isPointerEvent(int32_t type) {
  return type == K_EVENT_MOUSEMOVE || type == K_EVENT_MOUSEDOWN || type == K_EVENT_MOUSEUP ||
         type == K_EVENT_DBLCLICK || type == K_EVENT_WHEEL;
}

bool isKeyboardEvent(int32_t type) {
  return type == K_EVENT_CHAR_EARLY || type == K_EVENT_KEYDOWN || type == K_EVENT_KEYUP || type == K_EVENT_CHAR;
}

bool isLeftPress(const KEvent &event) {
  return (event.type == K_EVENT_MOUSEDOWN || event.type == K_EVENT_DBLCLICK) && event.button == K_BUTTON_LEFT;
}

}  // namespace

// Sends a synthetic move at the current mouse position through the normal dispatch, so hover
// states follow elements that changed under a still pointer.
void KUIToolkit::refreshHover() {
  KUIToolkit &kit = get();
  if (!kit.root) return;
  KEvent move;
  move.type = K_EVENT_MOUSEMOVE;
  move.x = KInput::getMouseX();
  move.y = KInput::getMouseY();
  KUIElement::dispatchEvent(move);
}

void KUIElement::giveFocus(KUIElement *element) {
  KUIToolkit &kit = KUIToolkit::get();
  if (kit.focus == element) return;
  KUIElement *previous = kit.focus;
  // Focus is cleared before the old element is told. The new element keeps focus only if its
  // setFocus accepts; on refusal, no element has focus.
  kit.focus = nullptr;
  if (previous) previous->setFocus(false);
  if (element && element->setFocus(true)) kit.focus = element;
}

bool KUIElement::isCandidate() const {
  // A failing element is skipped together with its whole subtree, since searchEvent returns before
  // visiting children; animating elements therefore take no pointer input.
  return blend_ > 0 && visible_ && active_ && animationFlags_ == 0 && state_ != K_UI_INERT && width_ > 0 &&
         height_ > 0;
}

// The event in the element's space, to its handler. Pointer events must hit it (within the
// touch margin for touches) unless it holds the capture.
bool KUIElement::deliver(const KEvent &event, const KAffine2D &transform, bool pointer, bool captured) {
  if (!pointer) return handleEvent(event);
  float determinant = transform.a * transform.d - transform.b * transform.c;
  // A transform with zero scale cannot be inverted, so no point maps into the element.
  if (determinant == 0) return false;
  float dx = static_cast<float>(event.x) - transform.tx, dy = static_cast<float>(event.y) - transform.ty;
  // Inverse of the affine map: with a = d = 2, b = c = 0 and tx = 10, an event at x = 30 gives dx
  // = 20 and localX = 2 * 20 / 4 = 10.
  float localX = (transform.d * dx - transform.c * dy) / determinant;
  float localY = (transform.a * dy - transform.b * dx) / determinant;
  bool inside = localX >= 0 && localX < width_ && localY >= 0 && localY < height_;
  if (captured) {
    // Outside while pressed, the element shows hover; back inside with the button down, pressed.
    KUIToolkit &kit = KUIToolkit::get();
    if (!inside && state_ == K_UI_PRESSED) setState(K_UI_HOVER);
    if (inside && state_ == K_UI_HOVER && kit.buttonDown && event.type == K_EVENT_MOUSEMOVE) setState(K_UI_PRESSED);
  } else {
    if (!inside) return false;
    // When callbacks are installed, a callback answering 0 to the hit query lets the event pass
    // through the element.
    if (KUIToolkit::get().anyCallback && sendMessage(K_UI_MSG_HIT_QUERY, localX, localY, 0, 1) == 0) return false;
    if (!hitTest(localX, localY)) return false;
  }
  // The captured element gets events even outside itself, so its local coordinates may be negative
  // or beyond its size.
  KEvent local = event;
  local.x = static_cast<int32_t>(std::floor(localX));
  local.y = static_cast<int32_t>(std::floor(localY));
  return handleEvent(local);
}

bool KUIElement::searchEvent(const KEvent &event, const KAffine2D &parentTransform, bool pointer) {
  if (!isCandidate()) return false;
  KAffine2D transform = combine(ownTransform(), parentTransform);
  // The last child is tried first: it is drawn last and so lies on top.
  for (KUIElement *child = lastChild_; child; child = child->previous_) {
    if (child->searchEvent(event, transform, pointer)) return true;
  }
  return deliver(event, transform, pointer, false);
}

bool KUIElement::dispatchEvent(const KEvent &event) {
  KUIToolkit &kit = KUIToolkit::get();
  if (!kit.window || !kit.root) return false;
  // The left button's state is tracked before routing, since deliver reads it for the captured
  // element.
  if (event.type == K_EVENT_MOUSEDOWN && event.button == K_BUTTON_LEFT) kit.buttonDown = true;
  if (event.type == K_EVENT_MOUSEUP && event.button == K_BUTTON_LEFT) kit.buttonDown = false;
  if (event.type == K_EVENT_DEACTIVATED) kit.buttonDown = false;

  // Keys go only to the focused element, and are unused when no element has focus.
  if (isKeyboardEvent(event.type)) return kit.focus && kit.focus->handleEvent(event);
  bool pointer = isPointerEvent(event.type);
  bool used = false;
  // The capture applies only while the left button is down, or to the release itself; other
  // pointer events are hit tested from the root.
  if (pointer && kit.capture && (kit.buttonDown || event.type == K_EVENT_MOUSEUP)) {
    KUIElement *captured = kit.capture;
    used = captured->deliver(event, captured->getTransform(), true, true);
  } else {
    used = kit.root->searchEvent(event, KAffine2D(), pointer);
  }
  if (used) return true;

  // Unused: moves, left presses and releases and deactivation let go of the capture and the
  // hover; after any press the root holds the pointer until the release.
  bool leftButton = (event.type == K_EVENT_MOUSEDOWN || event.type == K_EVENT_MOUSEUP) && event.button == K_BUTTON_LEFT;
  if (event.type == K_EVENT_MOUSEMOVE || leftButton || event.type == K_EVENT_DEACTIVATED) {
    if (KUIElement *captured = kit.capture) {
      kit.capture = nullptr;
      captured->onCaptureLost();
      if (captured->state_ == K_UI_HOVER || captured->state_ == K_UI_PRESSED) captured->setState(K_UI_NORMAL);
    }
    if (KUIElement *hover = kit.hover) {
      kit.hover = nullptr;
      if (hover->state_ == K_UI_HOVER) hover->setState(K_UI_NORMAL);
    }
  }
  if (event.type == K_EVENT_MOUSEDOWN) kit.capture = kit.root;
  return false;
}

bool KUIElement::handleEvent(const KEvent &event) {
  KUIToolkit &kit = KUIToolkit::get();
  if (this == kit.root) {
    // A left press that no other element took clears the focus.
    if (isLeftPress(event)) giveFocus(nullptr);
    return false;
  }
  // Returning false lets the search go on to the siblings and then the parent.
  if (!inputEnabled_) return false;
  switch (event.type) {
    case K_EVENT_MOUSEMOVE:
      if (kit.hover != this) {
        KUIElement *previous = kit.hover;
        kit.hover = this;
        // Only a hover state is reset; a pressed or disabled previous element keeps its state.
        if (previous && previous->state_ == K_UI_HOVER) previous->setState(K_UI_NORMAL);
      }
      if (state_ == K_UI_NORMAL) setState(K_UI_HOVER);
      return true;
    case K_EVENT_MOUSEDOWN:
    case K_EVENT_DBLCLICK:
      if (event.button != K_BUTTON_LEFT) return false;
      if (kit.hover != this) {
        KUIElement *previous = kit.hover;
        kit.hover = this;
        if (previous && previous->state_ == K_UI_HOVER) previous->setState(K_UI_NORMAL);
      }
      if (state_ != K_UI_DISABLED) setState(K_UI_PRESSED);
      giveFocus(this);
      // The element keeps receiving pointer events until the left button is released.
      kit.capture = this;
      return true;
    case K_EVENT_MOUSEUP:
      if (event.button != K_BUTTON_LEFT) return false;
      if (kit.capture == this) kit.capture = nullptr;
      // The state returns to hover rather than normal.
      if (state_ != K_UI_DISABLED) setState(K_UI_HOVER);
      return true;
    default:
      return false;
  }
}
