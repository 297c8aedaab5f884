// Particle effects of elements: the element side of emitters.
#include "scene/element_particles.h"

#include "core/numbers.h"
#include "media/emitter.h"
#include "media/particle_pool.h"
#include "media/particle_system.h"
#include "scene/element.h"
#include "scene/image_frame.h"
#include "scene/scene_records.h"

// Null for a null element or for one without a particle system.
const HoParticleParams *HoElementParticles::particleParams(const HoElement *element) {
  return element && element->particleSystem ? &element->particleSystem->params : nullptr;
}

void HoElementParticles::position(const HoElement *element, float *x, float *y) {
  *x = element->absX.asNumber();
  *y = element->absY.asNumber();
}

float HoElementParticles::alpha(const HoElement *element) { return element->alpha.asNumber(); }

bool HoElementParticles::sprite(const HoElement *element, int32_t time, HoParticleSprite *sprite) {
  HoImageFrame frame;
  if (!element || !imageFrameAt(element->image, time, &frame)) return false;
  sprite->picture = frame.picture;
  sprite->blendMode = element->image->blendMode;
  // A sheet of more than one column marks the sprite as animated.
  sprite->animated = element->image->columns > 1;
  sprite->x1 = frame.x1, sprite->y1 = frame.y1, sprite->x2 = frame.x2, sprite->y2 = frame.y2;
  return true;
}

void updateElementParticles(HoParticlePool &pool, HoElement *e) {
  if (HoEmitter *emitter = e->emitter) {
    // An emitter is started at its first update, and pre-run only when emission is above 0.5 and
    // active rounds above 0.
    if (!emitter->started) {
      startEmitter(pool, emitter, e, HoEmitterRepeat::kRepeat, e->scene, e, 0, 0);
      if (e->emission.asNumber() > 0.5f && e->active.asInteger() > 0) preRunEmitter(pool, emitter);
    }
    // Setting active to 0 after the stop keeps the stop from repeating on the next update.
    if (e->active.asNumber() < 0) {
      stopEmitter(pool, emitter);
      e->active.setNumber(0);
    }
    // Inactive elements reset the emitter; otherwise the mode is emission doubled and rounded, so
    // emission 0.5 gives 1 and emission 1 gives 2.
    int32_t mode = e->active.asInteger() < 1 ? kEmitterReset
                                             : roundToInteger(2.0f * e->emission.asNumber());
    updateEmitter(pool, emitter, mode);
    if (!emitter->alive) {
      pool.releaseEmitter(emitter);
      e->emitter = nullptr;
    }
  }
  if (HoEmitter *oneShot = e->oneShotEmitter) {
    updateEmitter(pool, oneShot, kEmitterAge);
    // Decay 0.1 takes an alpha factor of 1 to 0 in ten updates; the floor keeps it from going
    // negative.
    oneShot->alphaFactor -= e->oneShotDecay;
    if (oneShot->alphaFactor < 0) oneShot->alphaFactor = 0;
    if (!oneShot->alive) {
      pool.releaseEmitter(oneShot);
      e->oneShotEmitter = nullptr;
    }
  }
}

void drawElementParticles(HoParticlePool &pool, const HoElement *e, float alpha,
                          HoSpriteBatch &batch) {
  // The fading one-shot is drawn first, so the running effect lies over it.
  if (e->oneShotEmitter) drawEmitter(pool, e->oneShotEmitter, alpha, batch);
  if (e->emitter) drawEmitter(pool, e->emitter, alpha, batch);
}

void setElementParticles(HoParticlePool &pool, HoElement *e, HoElement *source, float fadeRate,
                         const HoScene *particlesScene) {
  // The running emitter becomes the fading one-shot: no repeat, emission finished, fading by
  // fadeRate each update; with a null source the call only fades the current effect.
  if (HoEmitter *running = e->emitter) {
    // Only one effect fades out at a time: an older one-shot emitter is dropped.
    pool.releaseEmitter(e->oneShotEmitter);
    running->repeat = 0;
    running->finishedEmitting = 1;
    e->oneShotEmitter = running;
    e->oneShotDecay = fadeRate;
    e->emitter = nullptr;
  }
  if (!source) return;
  HoElement *system = source;
  // A source outside particlesScene that has an emitter lends that emitter's systemElement
  // instead.
  if (source->scene != particlesScene && source->emitter) system = source->emitter->systemElement;
  HoEmitter *emitter = pool.takeEmitter();
  startEmitter(pool, emitter, system, HoEmitterRepeat::kRepeat, e->scene, e, 0, 0);
  e->emitter = emitter;
}

HoEmitter *emitElementParticles(HoParticlePool &pool, HoElement *e, HoElement *source, float dx,
                                float dy, HoScene *scene) {
  // The effect appears at the source's absolute position moved by dx, dy.
  return pool.emit(e, scene, source->absX.asNumber() + dx, source->absY.asNumber() + dy);
}

void preEmitElementParticles(HoParticlePool &pool, HoElement *e) {
  if (e->emitter && e->emitter->started) preRunEmitter(pool, e->emitter);
}
