// Particle effects of elements: what emitters read of an element, the element's emitters in
// the scene update and drawing, and the script operations particles, emit and pre_emit.
#pragma once

#include "media/particle_elements.h"

struct HoElement;
struct HoEmitter;
struct HoScene;
class HoParticlePool;
class HoSpriteBatch;

// Emitters read elements through this: the particle system's settings, abs_x and abs_y, the
// computed alpha, and the particle sprite.
class HoElementParticles : public HoParticleElements {
 public:
  const HoParticleParams *particleParams(const HoElement *element) override;
  void position(const HoElement *element, float *x, float *y) override;
  float alpha(const HoElement *element) override;
  bool sprite(const HoElement *element, int32_t time, HoParticleSprite *sprite) override;
};

// The element update's particle step, for a visible element of a scene that is not loading:
// the emitter starts on first use (pre-run when emission is above 0.5 and active rounds above
// 0); active below 0 stops it and becomes 0; it is updated in mode 0 while active rounds below
// 1, else in mode round(2 × emission), and goes back to the pool once dead. The one-shot
// emitter only ages, its alpha factor falling by the one-shot decay down to 0, and goes back
// to the pool once dead.
void updateElementParticles(HoParticlePool &pool, HoElement *element);

// Draws the one-shot emitter, then the emitter, at alpha.
void drawElementParticles(HoParticlePool &pool, const HoElement *element, float alpha,
                          HoSpriteBatch &batch);

// particles: the running emitter becomes the one-shot emitter, fading at fadeRate per step
// (an earlier one-shot emitter goes back to the pool); with a source, a new repeating emitter
// of source's particle system starts on the element. A source outside the system scene
// particlesScene that runs an emitter lends that emitter's system element instead.
void setElementParticles(HoParticlePool &pool, HoElement *element, HoElement *source,
                         float fadeRate, const HoScene *particlesScene);

// emit: a free-standing emitter of element's particle system in scene, at source's
// (abs_x + dx, abs_y + dy). Null when the effect cannot run.
HoEmitter *emitElementParticles(HoParticlePool &pool, HoElement *element, HoElement *source,
                                float dx, float dy, HoScene *scene);

// pre_emit: a started emitter of the element runs ahead by its longest particle life.
void preEmitElementParticles(HoParticlePool &pool, HoElement *element);
