// HoParticleElements: what emitters read of the scene elements they are bound to. The scene
// layer answers for its element records; tests answer from plain fields.
#pragma once

#include <cstdint>

struct HoElement;
struct HoParticleParams;
class KGraphic;

// The picture a particle is drawn from: one frame of an element's image.
struct HoParticleSprite {
  KGraphic *picture = nullptr;
  int32_t blendMode = 0;  // the image's: 0 normal, 1 (zero, one minus source alpha), 2 additive
  bool animated = false;  // the image has more than one column: each particle shows the frame
                          // at its own age
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // source rectangle in picture pixels
};

class HoParticleElements {
 public:
  virtual ~HoParticleElements() = default;
  // The settings of the element's particle system; null when it has none.
  virtual const HoParticleParams *particleParams(const HoElement *element) = 0;
  // The screen position of the element's anchor (abs_x, abs_y).
  virtual void position(const HoElement *element, float *x, float *y) = 0;
  // The element's effective alpha of this frame.
  virtual float alpha(const HoElement *element) = 0;
  // The frame of the element's image at time (update steps); false when the element has no
  // image or its texture is not loaded.
  virtual bool sprite(const HoElement *element, int32_t time, HoParticleSprite *sprite) = 0;
};
