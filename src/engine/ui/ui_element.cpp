// KUIElement: the tree, the properties, the states and their messages, the transforms.
#include "engine/ui/ui_element.h"

#include <cmath>
#include <cstring>

#include "engine/render/graphic.h"
#include "engine/system/system.h"
#include "engine/ui/ui_toolkit.h"
#include "engine/window/window.h"

// Builds the toolkit on first call as a function-local static; every element shares this one
// instance, holding the live count, root, window, hover, capture, focus and the shared picture.
KUIToolkit &KUIToolkit::get() {
  static KUIToolkit toolkit;
  return toolkit;
}

KUIElement::KUIElement(KUIElement *parent) {
  KUIToolkit &kit = KUIToolkit::get();
  // The post-increment is zero only for the first live element, so the shared picture is made once
  // per run of live elements; if creation fails it stays null and smoothing is skipped.
  if (kit.count++ == 0) {
    kit.sharedPicture = KGraphic::create();
    if (kit.sharedPicture) kit.sharedPicture->setSmoothing(true);
  }
  // The root is made by initialize; every other element hangs under a parent.
  if (!parent && kit.root) parent = kit.root;
  // initialize sets the window before it builds the root, so the root itself triggers this warning
  // only when initialize is given a null window.
  if (!parent && !kit.window) KSystem::log("UI: element created before KUIElement::initialize() was called, WARNING");
  if (parent) link(parent);
}

KUIElement::~KUIElement() {
  while (firstChild_) delete firstChild_;
  KUIElement *parent = parent_;
  unlink();
  // The parent is told only after unlinking, so its child count already excludes this element.
  if (parent) parent->onChildChanged();
  KUIToolkit &kit = KUIToolkit::get();
  // Clearing the toolkit's pointers keeps hover, capture, focus and root from dangling after
  // deletion.
  if (kit.hover == this) kit.hover = nullptr;
  if (kit.capture == this) kit.capture = nullptr;
  if (kit.focus == this) kit.focus = nullptr;
  if (kit.root == this) kit.root = nullptr;
  // Matches the increment in the constructor: the last element to go frees the shared picture.
  if (--kit.count == 0) {
    delete kit.sharedPicture;
    kit.sharedPicture = nullptr;
  }
}

// Appends as the last child and inherits the parent's layer; the element must not already be
// linked, because the old siblings are not patched.
void KUIElement::link(KUIElement *parent) {
  parent_ = parent;
  layer_ = parent->layer_;
  previous_ = parent->lastChild_;
  if (previous_) previous_->next_ = this;
  else parent->firstChild_ = this;
  parent->lastChild_ = this;
  parent->childCount_++;
}

void KUIElement::unlink() {
  // An unparented element has nothing to unlink; otherwise the neighbours, or the parent's first
  // and last pointers, close the gap.
  if (!parent_) return;
  if (previous_) previous_->next_ = next_;
  else parent_->firstChild_ = next_;
  if (next_) next_->previous_ = previous_;
  else parent_->lastChild_ = previous_;
  parent_->childCount_--;
  parent_ = previous_ = next_ = nullptr;
}

void KUIElement::initialize(KWindow *window) {
  KUIToolkit &kit = KUIToolkit::get();
  kit.window = window;
  // The window is updated on every call, but the root is built, and sized from the window, only
  // once.
  if (kit.root) return;
  kit.root = new KUIElement(nullptr);
  kit.root->setName("root");
  if (window) kit.root->setSize(static_cast<float>(window->getWidth()), static_cast<float>(window->getHeight()));
}

void KUIElement::shutdown() {
  KUIToolkit &kit = KUIToolkit::get();
  // Deleting the root deletes every element beneath it through the destructor chain. anyCallback
  // is reset so sendMessage skips all work until a callback is set again.
  delete kit.root;
  kit.root = nullptr;
  kit.window = nullptr;
  kit.anyCallback = false;
  kit.animationEnded = false;
  kit.buttonDown = false;
}

KUIElement *KUIElement::getRoot() { return KUIToolkit::get().root; }
KWindow *KUIElement::getWindow() { return KUIToolkit::get().window; }
KUIElement *KUIElement::getFocus() { return KUIToolkit::get().focus; }
KUIElement *KUIElement::getHover() { return KUIToolkit::get().hover; }
KUIElement *KUIElement::getCapture() { return KUIToolkit::get().capture; }
int32_t KUIElement::getElementCount() { return KUIToolkit::get().count; }
KGraphic *KUIElement::getSharedPicture() { return KUIToolkit::get().sharedPicture; }

void KUIElement::addTypeName(const char *typeName) {
  if (typeNameCount_ >= kMaxTypeNames) return;
  // Only the first kMaxTypeNames names are kept; strncpy copies at most 31 bytes, and the
  // zero-initialised array keeps the last byte as the terminator.
  std::strncpy(typeNames_[typeNameCount_], typeName, kTypeNameSize - 1);
  typeNameCount_++;
}

bool KUIElement::isA(const char *typeName) const {
  for (int32_t i = 0; i < typeNameCount_; i++) {
    if (std::strcmp(typeNames_[i], typeName) == 0) return true;
  }
  return false;
}

void KUIElement::copyProperties(const KUIElement &other) {
  // This goes through the virtual setters so that overrides run; for example, setSize notifies the
  // parent. Position, name, state and callback are not copied.
  setSize(other.width_, other.height_);
  setCenter(other.cx_, other.cy_);
  setBlend(other.blend_);
  setRotation(other.rotation_);
  setScale(other.scale_);
  setTouchMargin(other.touchMargin_);
}

void KUIElement::setName(const char *name) {
  // A null name becomes empty; the terminator is forced because strncpy leaves none when it
  // truncates.
  std::strncpy(name_, name ? name : "", kNameSize - 1);
  name_[kNameSize - 1] = 0;
}

int32_t KUIElement::sendMessage(uint32_t code, float x, float y, int32_t parameter, int32_t result) {
  // anyCallback only turns on in setCallback, so a tree with no callbacks returns result straight
  // away.
  if (muted_ || !KUIToolkit::get().anyCallback) return result;
  const KUIElement *owner = this;
  while (owner && !owner->callback_) owner = owner->parent_;
  if (!owner) return result;
  KUIMessage message;
  message.code = code;
  message.x = x;
  message.y = y;
  message.parameter = parameter;
  message.element = this;
  message.result = result;
  owner->callback_(&message);
  // The callback may rewrite result; for K_UI_MSG_EDIT_CHAR, result is the character to insert, or
  // 0 to refuse it.
  return message.result;
}

void KUIElement::setCallback(KUICallback callback) {
  callback_ = callback;
  // Clearing a callback does not turn anyCallback back off.
  if (callback) KUIToolkit::get().anyCallback = true;
}

// The messages and hooks a transition implies, in the order: leave disabled, leave pressed,
// hover in or out, pressed, disabled.
void KUIElement::setState(int32_t state) {
  int32_t old = state_;
  // State is stored before the early return, so every hook below sees the new state_.
  state_ = state;
  if (old == state) return;
  if (old == K_UI_DISABLED) {
    sendMessage(K_UI_MSG_ENABLED, 0, 0, 0, 0);
    onEnable();
  }
  if (old == K_UI_PRESSED) {
    sendMessage(K_UI_MSG_RELEASED, 0, 0, 0, 0);
    onRelease();
  }
  // Pressed to normal sends RELEASED then HOVER_OUT; normal to pressed sends only PRESSED;
  // disabled to hover sends only ENABLED.
  if (state == K_UI_HOVER && old == K_UI_NORMAL) {
    sendMessage(K_UI_MSG_HOVER_IN, 0, 0, 0, 0);
    onHoverIn();
  } else if (state == K_UI_NORMAL && (old == K_UI_HOVER || old == K_UI_PRESSED)) {
    sendMessage(K_UI_MSG_HOVER_OUT, 0, 0, 0, 0);
    onHoverOut();
  }
  if (state == K_UI_PRESSED) {
    sendMessage(K_UI_MSG_PRESSED, 0, 0, 0, 0);
    onPress();
  }
  if (state == K_UI_DISABLED) {
    sendMessage(K_UI_MSG_DISABLED, 0, 0, 0, 0);
    onDisable();
  }
}

// The element lets go of a capture or hover it holds and shows its normal state again.
void KUIElement::releasePointer() {
  KUIToolkit &kit = KUIToolkit::get();
  bool held = false;
  if (kit.capture == this) {
    kit.capture = nullptr;
    onCaptureLost();
    held = true;
  }
  if (kit.hover == this) {
    kit.hover = nullptr;
    held = true;
  }
  // The element falls back to normal only if it held the capture or hover and was showing hover or
  // pressed; a disabled element stays disabled.
  if (held && (state_ == K_UI_HOVER || state_ == K_UI_PRESSED)) setState(K_UI_NORMAL);
}

void KUIElement::setInputEnabled(bool enabled) {
  inputEnabled_ = enabled;
  if (!enabled) releasePointer();
}

void KUIElement::setActive(bool active) {
  active_ = active;
  if (!active) releasePointer();
}

void KUIElement::setPosition(float x, float y) {
  // Unlike setSize, a move does not call the parent's onChildChanged.
  x_ = x;
  y_ = y;
}

void KUIElement::setSize(float width, float height) {
  width_ = width;
  height_ = height;
  if (parent_) parent_->onChildChanged();
}

void KUIElement::setCenter(float cx, float cy) {
  cx_ = cx;
  cy_ = cy;
}

// The blend is clamped to [0, 1]: 1.5 becomes 1 and -0.2 becomes 0.
void KUIElement::setBlend(float blend) { blend_ = blend < 0 ? 0 : blend > 1 ? 1 : blend; }

void KUIElement::setVisible(bool visible) {
  bool changed = visible != visible_;
  visible_ = visible;
  // The hover is recomputed only when visibility actually changes.
  if (changed) KUIToolkit::refreshHover();
}

void KUIElement::setScale(float scale) { scale_ = scale; }

void KUIElement::setRotation(float degrees) { rotation_ = degrees; }

bool KUIElement::hitTest(float, float) { return true; }

bool KUIElement::setFocus(bool) { return false; }

void KUIElement::drawBack(float, const KAffine2D &) {}

void KUIElement::drawFront(float, const KAffine2D &) {}

// Scale and rotation about the element's centre plus the pivot offset, then the position.
KAffine2D KUIElement::ownTransform() const {
  // The pivot is the middle of the element moved by the centre offset; for example, width 100,
  // height 40 and cx 10 give a pivot of (60, 20). fmod keeps the sign, so -450 degrees becomes
  // -90.
  float px = width_ / 2 + cx_, py = height_ / 2 + cy_;
  KAffine2D t = pivotTransform(px, py, std::fmod(rotation_, 360.0f), scale_);
  t.tx += x_;
  t.ty += y_;
  return t;
}

KAffine2D KUIElement::getTransform() const {
  KAffine2D own = ownTransform();
  // This recurses up to the root, so the cost grows with depth on every call.
  return parent_ ? combine(own, parent_->getTransform()) : own;
}

bool KUIElement::toLocal(float screenX, float screenY, float *localX, float *localY) const {
  KAffine2D t = getTransform();
  // A zero determinant, for example from scale 0, returns false and leaves the outputs untouched.
  // With scale 2, no rotation and tx 10, screen x 30 gives local x (2·20)/4 = 10.
  float determinant = t.a * t.d - t.b * t.c;
  if (determinant == 0) return false;
  float x = screenX - t.tx, y = screenY - t.ty;
  // x = a lx + c ly, y = b lx + d ly
  *localX = (t.d * x - t.c * y) / determinant;
  *localY = (t.a * y - t.b * x) / determinant;
  return true;
}
