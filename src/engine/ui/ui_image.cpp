// KUIImage: drawing a picture region in an element.
#include "engine/ui/ui_image.h"

#include "engine/render/graphic.h"

KUIImage::KUIImage(KUIElement *parent) : KUIElement(parent) { addTypeName("KUIImage"); }

void KUIImage::setPicture(KGraphic *picture) { picture_ = picture; }

void KUIImage::setRegion(float x1, float y1, float x2, float y2) {
  x1_ = x1;
  y1_ = y1;
  x2_ = x2;
  y2_ = y2;
}

void KUIImage::setStretch(bool stretchX, bool stretchY) {
  stretchX_ = stretchX;
  stretchY_ = stretchY;
}

void KUIImage::setColour(float red, float green, float blue, float alpha) {
  colour_[0] = red;
  colour_[1] = green;
  colour_[2] = blue;
  colour_[3] = alpha;
}

void KUIImage::copyProperties(const KUIElement &other) {
  KUIElement::copyProperties(other);
  if (!other.isA("KUIImage")) return;
  const KUIImage &image = static_cast<const KUIImage &>(other);
  picture_ = image.picture_;
  setRegion(image.x1_, image.y1_, image.x2_, image.y2_);
  setStretch(image.stretchX_, image.stretchY_);
  setColour(image.colour_[0], image.colour_[1], image.colour_[2], image.colour_[3]);
}

// The region at the element's origin: cut to the element's size, or stretched to it along
// the axes that stretch.
void KUIImage::drawBack(float alpha, const KAffine2D &) {
  float regionWidth = x2_ - x1_, regionHeight = y2_ - y1_;
  if (!picture_ || regionWidth <= 0 || regionHeight <= 0) return;
  float sx2 = x2_, sy2 = y2_;
  float width = regionWidth, height = regionHeight;
  if (stretchX_) width = getWidth();
  else if (regionWidth > getWidth()) sx2 = x1_ + getWidth(), width = getWidth();
  if (stretchY_) height = getHeight();
  else if (regionHeight > getHeight()) sy2 = y1_ + getHeight(), height = getHeight();
  // The picture may be shared: its colour is lent for this draw only.
  picture_->setColor(colour_[0], colour_[1], colour_[2], colour_[3]);
  picture_->drawRegionStretchedFx(x1_, y1_, sx2, sy2, 0, 0, width, height, alpha, 0, false, false, 0, 0);
  picture_->setColor(1, 1, 1, 1);
}
