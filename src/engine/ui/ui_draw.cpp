// KUIElement: drawing the tree, each element with its transform as the window's view.
#include <cmath>

#include "engine/ui/ui_element.h"
#include "engine/ui/ui_toolkit.h"
#include "engine/window/window.h"

namespace {

constexpr float kRadiansToDegrees = 57.29577951308232f;

// The view that maps the logical screen as the element transform does: the renderer's view
// turns and zooms about the screen's centre, then moves.
void applyView(const KAffine2D &t) {
  KWindow *window = KUIElement::getWindow();
  if (!window) return;
  float zoom = std::sqrt(t.a * t.a + t.b * t.b);
  float angle = std::atan2(t.c, t.a) * kRadiansToDegrees;
  float cx = static_cast<float>(window->getWidth()) / 2, cy = static_cast<float>(window->getHeight()) / 2;
  KAffine2D about = pivotTransform(cx, cy, angle, zoom);
  window->setWorldView(t.tx - about.tx, t.ty - about.ty, angle, zoom, false);
}

}  // namespace

void KUIElement::drawTree(float parentAlpha, const KAffine2D &parentTransform, intptr_t layer, bool anyLayer) {
  float alpha = parentAlpha * blend_;
  if (alpha <= 0 || !visible_ || width_ <= 0 || height_ <= 0) return;
  KAffine2D transform = combine(ownTransform(), parentTransform);
  applyView(transform);
  drawBack(alpha, transform);
  for (KUIElement *child = firstChild_; child; child = child->next_) {
    if (anyLayer || child->layer_ == layer) child->drawTree(alpha, transform, layer, anyLayer);
  }
  applyView(transform);
  drawFront(alpha, transform);
}

void KUIElement::drawAll(intptr_t layer) {
  KUIToolkit &kit = KUIToolkit::get();
  if (!kit.root) return;
  kit.root->drawTree(1, KAffine2D(), layer, false);  // the identity above the root
  if (kit.window) kit.window->setDefaultView();
}

void KUIElement::draw(float alpha, const KAffine2D &base) {
  KAffine2D parent = parent_ ? combine(parent_->getTransform(), base) : base;
  drawTree(alpha, parent, layer_, true);
  if (KWindow *window = getWindow()) window->setDefaultView();
}
