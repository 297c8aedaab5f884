// Emitters over time: start, the update step with its bursts and births, pre-run and stop.
#include "media/emitter.h"

#include <cmath>

#include "core/numbers.h"
#include "engine/system/system.h"
#include "media/particle_elements.h"
#include "media/particle_math.h"
#include "media/particle_params.h"
#include "media/particle_pool.h"

using namespace particle_math;

namespace {

const char *nameOf(const HoParticleParams &p) { return p.name ? p.name : "(particles)"; }

const HoParticleParams *paramsOf(HoParticlePool &pool, const HoEmitter *e) {
  return e->systemElement ? pool.elements()->particleParams(e->systemElement) : nullptr;
}

// Where a particle is born relative to the emitter, for the spawn shape at progress p.
void spawnPosition(const HoParticleParams &params, float p, float *x, float *y) {
  const HoRange4 &w = params.spawnWidth, &h = params.spawnHeight;
  if (params.spawnShape == 1) {
    float rx = blend(w, unit(), p);
    float ry = blend(h, unit(), p);
    float theta = unit() * 360.0f;
    *x = trig::cosDegrees(theta) * rx;
    *y = trig::sinDegrees(theta) * ry;
    return;
  }
  // A rectangular ring between inner half-sizes (m, t) and outer ones (o, u), cut into four
  // bands (top and bottom (o + m) × (u − t), left and right (o − m) × (u + t)), each chosen in
  // proportion to its area.
  float m = std::fmax(lerp(w.startMin, w.endMin, p), 0.1f);
  float o = std::fmax(lerp(w.startMax, w.endMax, p), m);
  float t = std::fmax(lerp(h.startMin, h.endMin, p), 0.1f);
  float u = std::fmax(lerp(h.startMax, h.endMax, p), t);
  float band = (o + m) * (u - t), side = (o - m) * (u + t);
  float pick = unit() * (2 * (side + band));
  if (band > pick) {
    *x = unit() * (o + m) - o;
    *y = (u - t) * unit() - u;
  } else if (2 * band > pick) {
    *x = o - unit() * (o + m);
    *y = u - unit() * (u - t);
  } else if (2 * band + side > pick) {
    *x = o - unit() * (o - m);
    *y = (u + t) * unit() - u;
  } else {
    *x = unit() * (o - m) - o;
    *y = u - unit() * (u + t);
  }
}

// One particle at the emitter's progress; false (and the particle back in the pool) when its
// life is not positive or it falls outside the spawn limits.
bool bear(HoParticlePool &pool, HoEmitter *e, const HoParticleParams &params) {
  HoParticle *q = pool.takeParticle();
  q->life = randInt(params.life);
  if (q->life <= 0) {
    pool.releaseParticle(q);
    return false;
  }
  float x, y;
  spawnPosition(params, e->progress, &x, &y);
  if (std::fabs(x) >= e->spawnLimitX || std::fabs(y) >= e->spawnLimitY) {
    pool.releaseParticle(q);
    return false;
  }
  if (params.option(kParticleOptionPlaceInWorld)) {
    x += e->offsetX;
    y += e->offsetY;
    if (e->attachedElement) {
      float ax, ay;
      pool.elements()->position(e->attachedElement, &ax, &ay);
      x += ax;
      y += ay;
    }
  }
  float angle = blend(params.direction, unit(), e->progress);
  float speed = blend(params.speed, unit(), e->progress);
  q->x0 = x;
  q->y0 = y;
  q->vx = trig::cosDegrees(angle) * speed;
  q->vy = trig::sinDegrees(angle) * speed;
  q->sizeRandom = unit();
  q->heightRandom = unit();
  q->rotationRandom = unit();
  q->age = 0;
  q->lifeFraction = 0;
  e->particles.append(q);
  return true;
}

// A burst of particles, stopping when the budget runs out. A burst larger than the room left
// under the particle limit is cut to it (births that fail count against it too, so that no
// setting can make one step endless).
void burst(HoParticlePool &pool, HoEmitter *e, const HoParticleParams &params) {
  e->burstCountdown = randInt(params.burstInterval);
  int32_t n = roundToInteger(randFloat(params.burstSize) * e->rateMultiplier);
  int32_t room = HoParticlePool::kMaxParticlesPerEmitter - e->particles.count();
  if (n > room) {
    if (!e->warnedFull)
      KSystem::log("Particles: %s: an emitter reached %d particles, further births skipped, "
                   "WARNING",
                   nameOf(params), HoParticlePool::kMaxParticlesPerEmitter);
    e->warnedFull = 1;
    n = room;
  }
  for (int32_t i = 0; i < n && !e->finishedEmitting; i++) {
    if (bear(pool, e, params) && e->budgetLeft > 0 && --e->budgetLeft == 0)
      e->finishedEmitting = 1;
  }
}

// Ages every particle; the dead leave the list (the order of the others is kept) for the pool.
void age(HoParticlePool &pool, HoEmitter *e) {
  HoParticle **list = e->particles.begin();
  int32_t count = e->particles.count(), kept = 0;
  for (int32_t i = 0; i < count; i++) {
    HoParticle *q = list[i];
    q->age++;
    if (q->age < q->life) {
      q->lifeFraction = static_cast<float>(q->age) / static_cast<float>(q->life);
      list[kept++] = q;
    } else {
      pool.releaseParticle(q);
    }
  }
  while (e->particles.count() > kept) e->particles.removeAt(e->particles.count() - 1);
}

}  // namespace

void startEmitter(HoParticlePool &pool, HoEmitter *e, HoElement *systemElement,
                  HoEmitterRepeat repeat, HoScene *scene, HoElement *attached, float x, float y) {
  if (!e) return;
  e->systemElement = systemElement;
  e->repeat = repeat == HoEmitterRepeat::kRepeat;
  e->scene = scene;
  e->attachedElement = attached;
  e->x = x;
  e->y = y;
  e->started = 1;
  e->alive = 1;
  e->offsetX = e->offsetY = 0;
  e->spawnLimitX = e->spawnLimitY = 1000000;
  e->rateMultiplier = 1;
  stopEmitter(pool, e);
  const HoParticleParams *params = paramsOf(pool, e);
  int32_t delay = params ? randInt(params->startDelay) : 0;
  e->counter = delay == -2147483647 - 1 ? 2147483647 : -delay;  // negated without overflow
  e->progress = 0;
  e->burstCountdown = 0;
  e->budgetLeft = params ? params->particleBudget : 0;
  e->finishedEmitting = 0;
  e->alphaFactor = 1;
  e->warnedFull = 0;
  if (!params || params->emissionPeriod <= 0) e->alive = 0;
}

void updateEmitter(HoParticlePool &pool, HoEmitter *e, int32_t mode) {
  if (!e || !e->alive) return;
  if (e->counter < 2147483647) e->counter++;
  if (e->counter < 0) return;
  const HoParticleParams *params = paramsOf(pool, e);
  // A particle system that went away or was reloaded without a period emits no more; its
  // particles live out their lives.
  if (!params || params->emissionPeriod <= 0) e->finishedEmitting = 1;
  bool emit = mode > 1;
  if (mode <= 0) {
    e->counter = 0;
    e->burstCountdown = 0;
    emit = false;
  } else if (params && e->counter >= params->emissionPeriod) {
    if (!e->repeat) {
      e->finishedEmitting = 1;
    } else if (e->counter < params->cycleLength) {
      emit = false;
    } else {
      e->counter = 0;
    }
  }
  if (params && params->emissionPeriod > 0)
    e->progress = static_cast<float>(e->counter) / static_cast<float>(params->emissionPeriod);
  if (!e->finishedEmitting && --e->burstCountdown <= 0) {
    if (emit) {
      burst(pool, e, *params);
    } else {
      e->burstCountdown = 0;
    }
  }
  age(pool, e);
  if (e->particles.count() == 0 && e->finishedEmitting) e->alive = 0;
}

void preRunEmitter(HoParticlePool &pool, HoEmitter *e) {
  const HoParticleParams *params = e ? paramsOf(pool, e) : nullptr;
  if (!params) return;
  int32_t steps = params->life.first > params->life.second ? params->life.first
                                                           : params->life.second;
  if (steps > HoParticlePool::kMaxPreRunSteps) {
    KSystem::log("Particles: %s: pre-run of %d steps cut to %d, WARNING", nameOf(*params), steps,
                 HoParticlePool::kMaxPreRunSteps);
    steps = HoParticlePool::kMaxPreRunSteps;
  }
  for (int32_t i = 0; i < steps; i++) updateEmitter(pool, e, kEmitterEmit);
}

void stopEmitter(HoParticlePool &pool, HoEmitter *e) {
  if (!e) return;
  for (HoParticle *q : e->particles) pool.releaseParticle(q);
  e->particles.clear();
}
