// KUIElement: the retained-mode interface toolkit: a tree of elements with position, size,
// pivot, alpha, scale and rotation, interaction states, animations, hit testing through the
// element transforms, keyboard focus and messages to the game through a callback.
#pragma once

#include <cstdint>

#include "engine/render/geometry.h"
#include "engine/window/event.h"

class KWindow;
class KGraphic;
class KUIElement;

// Interaction states.
constexpr int32_t K_UI_INERT = 0;
constexpr int32_t K_UI_NORMAL = 1;
constexpr int32_t K_UI_HOVER = 2;
constexpr int32_t K_UI_PRESSED = 3;
constexpr int32_t K_UI_DISABLED = 4;

// Messages to callbacks.
constexpr uint32_t K_UI_MSG_HOVER_IN = 0x6B656C01;      // normal to hover
constexpr uint32_t K_UI_MSG_HOVER_OUT = 0x6B656C02;     // hover or pressed back to normal
constexpr uint32_t K_UI_MSG_PRESSED = 0x6B656C03;
constexpr uint32_t K_UI_MSG_RELEASED = 0x6B656C04;      // leaves pressed
constexpr uint32_t K_UI_MSG_DISABLED = 0x6B656C05;
constexpr uint32_t K_UI_MSG_ENABLED = 0x6B656C06;       // leaves disabled
constexpr uint32_t K_UI_MSG_HIT_QUERY = 0x6B656C07;     // result 0 refuses the hit
constexpr uint32_t K_UI_MSG_EDIT_CHAR = 0x6B656601;     // result: the character to insert, 0 refuses
constexpr uint32_t K_UI_MSG_EDIT_CHANGED = 0x6B656602;
constexpr uint32_t K_UI_MSG_EDIT_VALIDATED = 0x6B656603;

// Animation curves.
constexpr int32_t K_UI_LINEAR = 0;
constexpr int32_t K_UI_EASE_IN = 1;      // 1 - sin((1 - t) pi / 2)
constexpr int32_t K_UI_EASE_OUT = 2;     // sin(t pi / 2)
constexpr int32_t K_UI_EASE_IN_OUT = 3;  // (1 - cos(t pi)) / 2

// What a callback receives; it may change result.
struct KUIMessage {
  uint32_t code = 0;
  float x = 0, y = 0;
  int32_t parameter = 0;
  KUIElement *element = nullptr;
  int32_t result = 0;
};
using KUICallback = void (*)(KUIMessage *message);

class KUIElement {
 public:
  static constexpr int32_t kMaxTypeNames = 8;
  static constexpr int32_t kTypeNameSize = 32;
  static constexpr int32_t kNameSize = 100;

  // A new element under parent (the root when null), last among its siblings.
  explicit KUIElement(KUIElement *parent = nullptr);
  virtual ~KUIElement();
  KUIElement(const KUIElement &) = delete;
  KUIElement &operator=(const KUIElement &) = delete;

  // --- The toolkit ---
  // Remembers the window and makes the root element with the window's logical size.
  static void initialize(KWindow *window);
  // Destroys the root (and with it every element) and forgets the window.
  static void shutdown();
  static KUIElement *getRoot();
  static KWindow *getWindow();
  // Hands a window event to the elements; true when one used it.
  static bool dispatchEvent(const KEvent &event);
  // Once a frame: animations advance by the window's frame time, then onUpdate.
  static void updateAll();
  // Draws the elements of a layer with their transforms, then restores the default view.
  static void drawAll(intptr_t layer);
  // Keyboard focus: the element keeps it when its setFocus(true) says so; null clears it.
  static void giveFocus(KUIElement *element);
  static KUIElement *getFocus();
  static KUIElement *getHover();
  static KUIElement *getCapture();
  static int32_t getElementCount();
  // The picture every caret is filled with (made with the first element).
  static KGraphic *getSharedPicture();

  // --- Virtual operations ---
  virtual void copyProperties(const KUIElement &other);
  virtual void setName(const char *name);
  virtual void setUserData(void *data) { userData_ = data; }
  virtual void setUserId(int32_t id) { userId_ = id; }
  virtual void setState(int32_t state);
  virtual void setLayer(intptr_t layer) { layer_ = layer; }
  virtual void setInputEnabled(bool enabled);
  virtual void setActive(bool active);
  virtual void setCallback(KUICallback callback);
  virtual void setPosition(float x, float y);
  virtual void animatePosition(float fromX, float fromY, float toX, float toY, double delay, double duration,
                               int32_t curve);
  virtual void setSize(float width, float height);
  virtual void setCenter(float cx, float cy);
  virtual void setBlend(float blend);
  virtual void animateBlend(float from, float to, double delay, double duration, int32_t curve);
  virtual void setVisible(bool visible);
  virtual void setScale(float scale);
  virtual void animateScale(float from, float to, double delay, double duration, int32_t curve);
  virtual void setRotation(float degrees);
  virtual void animateRotation(float from, float to, double delay, double duration, int32_t curve);
  virtual void setTouchMargin(float pixels) { touchMargin_ = pixels; }
  virtual void onHoverIn() {}
  virtual void onHoverOut() {}
  virtual void onPress() {}
  virtual void onRelease() {}
  virtual void onDisable() {}
  virtual void onEnable() {}
  virtual bool hitTest(float localX, float localY);
  // The event carries the pointer in the element's own space.
  virtual bool handleEvent(const KEvent &event);
  virtual void onCaptureLost() {}
  // Whether the element takes keyboard focus.
  virtual bool setFocus(bool focused);
  virtual void onChildChanged() {}
  virtual void onUpdate() {}
  // Drawn with the element's transform as the view, before and after its children.
  virtual void drawBack(float alpha, const KAffine2D &transform);
  virtual void drawFront(float alpha, const KAffine2D &transform);

  // Draws this element and its children (of any layer) at this alpha, its transform combined
  // with base (a scene camera, say). The window's default view is set afterwards.
  void draw(float alpha, const KAffine2D &base = KAffine2D());

  // --- Fields ---
  bool isA(const char *typeName) const;
  const char *getName() const { return name_; }
  void *getUserData() const { return userData_; }
  int32_t getUserId() const { return userId_; }
  int32_t getState() const { return state_; }
  intptr_t getLayer() const { return layer_; }
  bool isInputEnabled() const { return inputEnabled_; }
  bool isActive() const { return active_; }
  bool isVisible() const { return visible_; }
  void setMuted(bool muted) { muted_ = muted; }
  float getX() const { return x_; }
  float getY() const { return y_; }
  float getWidth() const { return width_; }
  float getHeight() const { return height_; }
  float getBlend() const { return blend_; }
  float getScale() const { return scale_; }
  float getRotation() const { return rotation_; }
  bool isAnimating() const { return animationFlags_ != 0; }
  KUIElement *getParent() const { return parent_; }
  KUIElement *getFirstChild() const { return firstChild_; }
  KUIElement *getNextSibling() const { return next_; }
  int32_t getChildCount() const { return childCount_; }
  // Local space to the screen: the parent's transform times the element's own.
  KAffine2D getTransform() const;
  // A screen point in the element's space; false when the transform cannot be inverted.
  bool toLocal(float screenX, float screenY, float *localX, float *localY) const;

 protected:
  // Adds a type name ("KUIImage", "KUIEditField") for isA and copyProperties.
  void addTypeName(const char *typeName);
  // Sends a message through the element's callback or the nearest ancestor's; returns the
  // result (initially result).
  int32_t sendMessage(uint32_t code, float x, float y, int32_t parameter, int32_t result);
  // Layer of a new child: the parent's.
  void setLayerOnly(intptr_t layer) { layer_ = layer; }

 private:
  friend struct KUIToolkit;
  struct Channel {
    float from = 0, to = 0, value = 0;
    double delay = 0, duration = 0, elapsed = 0;
    int32_t curve = 0;
    bool done = true;
  };
  enum : uint32_t { kAnimPosition = 1, kAnimBlend = 2, kAnimScale = 4, kAnimRotation = 8 };

  void link(KUIElement *parent);
  void unlink();
  void releasePointer();
  void startChannel(Channel &channel, float from, float to, double delay, double duration, int32_t curve);
  void advanceAnimations(double milliseconds);
  bool isCandidate() const;
  KAffine2D ownTransform() const;
  void drawTree(float parentAlpha, const KAffine2D &parentTransform, intptr_t layer, bool anyLayer);
  bool searchEvent(const KEvent &event, const KAffine2D &parentTransform, bool pointer);
  bool deliver(const KEvent &event, const KAffine2D &transform, bool pointer, bool captured);

  KUIElement *previous_ = nullptr, *next_ = nullptr;
  float x_ = 0, y_ = 0, width_ = 0, height_ = 0;
  char typeNames_[kMaxTypeNames][kTypeNameSize] = {};
  int32_t typeNameCount_ = 0;
  KUIElement *parent_ = nullptr, *firstChild_ = nullptr, *lastChild_ = nullptr;
  int32_t childCount_ = 0;
  int32_t state_ = K_UI_NORMAL;
  intptr_t layer_ = 0;
  bool inputEnabled_ = false, active_ = true;
  KUICallback callback_ = nullptr;
  bool muted_ = false;
  float cx_ = 0, cy_ = 0;
  float blend_ = 1;
  bool visible_ = true;
  float rotation_ = 0, scale_ = 1, touchMargin_ = 10;
  char name_[kNameSize] = {};
  void *userData_ = nullptr;
  int32_t userId_ = 0;
  uint32_t animationFlags_ = 0;
  Channel xChannel_, yChannel_, blendChannel_, scaleChannel_, rotationChannel_;
};
