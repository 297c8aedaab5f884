// KUIImage: an element that draws a region of a picture, cut to its size or stretched to it.
#pragma once

#include "engine/ui/ui_element.h"

class KUIImage : public KUIElement {
 public:
  explicit KUIImage(KUIElement *parent = nullptr);

  // The picture is not owned; a null picture or an empty region draws nothing.
  void setPicture(KGraphic *picture);
  KGraphic *getPicture() const { return picture_; }
  void setRegion(float x1, float y1, float x2, float y2);
  void setStretch(bool stretchX, bool stretchY);
  // Modulates the picture while this element draws it (white by default).
  void setColour(float red, float green, float blue, float alpha);

  void copyProperties(const KUIElement &other) override;
  void drawBack(float alpha, const KAffine2D &transform) override;

 private:
  KGraphic *picture_ = nullptr;
  float x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
  bool stretchX_ = false, stretchY_ = false;
  float colour_[4] = {1, 1, 1, 1};
};
