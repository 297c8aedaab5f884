// Drawing an emitter: every particle a rotated, coloured quad of the element's image.
#include <cmath>

#include "core/numbers.h"
#include "engine/render/batch.h"
#include "engine/render/graphic.h"
#include "media/emitter.h"
#include "media/particle_elements.h"
#include "media/particle_math.h"
#include "media/particle_params.h"
#include "media/particle_pool.h"
#include "media/sprite_batch.h"

using namespace particle_math;

namespace {

// Opacity of a particle at life fraction f: blended from birth to death, raised over the
// fade-in fraction and lowered over the fade-out one.
float particleAlpha(const HoParticleParams &p, float f) {
  float alpha = lerp(p.alpha.first, p.alpha.second, f);
  if (f < p.fadeIn) alpha *= f / p.fadeIn;
  if (f > 1 - p.fadeOut) alpha *= (1 - f) / p.fadeOut;
  return alpha;
}

}  // namespace

void drawEmitter(HoParticlePool &pool, const HoEmitter *e, float alpha, HoSpriteBatch &batch) {
  if (!e || !e->systemElement || e->particles.count() == 0) return;
  HoParticleElements *elements = pool.elements();
  const HoParticleParams *params = elements->particleParams(e->systemElement);
  HoParticleSprite sprite;
  if (!params || !elements->sprite(e->systemElement, 0, &sprite) || !sprite.picture) return;
  batch.select(sprite.picture, sprite.blendMode);
  KBatch *quads = batch.batch();
  if (!quads) return;
  const HoParticleParams &p = *params;
  bool inWorld = p.option(kParticleOptionPlaceInWorld);
  bool square = p.option(kParticleOptionSquare);
  // The emitter's own offset and the attached element follow the particles unless they were
  // placed in the world at birth.
  float baseX = e->x, baseY = e->y, elementAlpha = 1;
  if (e->attachedElement) {
    float ax, ay;
    elements->position(e->attachedElement, &ax, &ay);
    if (!inWorld) baseX += ax, baseY += ay;
    if (p.option(kParticleOptionElementAlpha)) elementAlpha = elements->alpha(e->attachedElement);
  }
  if (!inWorld) baseX += e->offsetX, baseY += e->offsetY;
  float alphaScale = elementAlpha * e->alphaFactor * alpha;
  KGraphic *picture = sprite.picture;
  HoParticleSprite frame = sprite;
  for (int32_t i = e->particles.count() - 1; i >= 0; i--) {
    const HoParticle *q = e->particles[i];
    float f = q->lifeFraction;
    float a = particleAlpha(p, f) * alphaScale;
    if (!(a > 0)) continue;  // nothing to see, in any blend mode
    if (sprite.animated && !elements->sprite(e->systemElement, q->age, &frame)) frame = sprite;
    float age = static_cast<float>(q->age);
    float x = q->vx * age + p.gravityX * age * age / 2 + q->x0 + baseX;
    float y = q->vy * age + p.gravityY * age * age / 2 + q->y0 + baseY;
    float s = blend(p.particleWidth, q->sizeRandom, f) / 2;
    float m = square ? s : blend(p.particleHeight, q->heightRandom, f) / 2;
    float angle = blend(p.rotation, q->rotationRandom, f);
    float cosA = trig::cosDegrees(angle), sinA = trig::sinDegrees(angle);
    picture->setColor(lerp(p.red.first, p.red.second, f), lerp(p.green.first, p.green.second, f),
                      lerp(p.blue.first, p.blue.second, f), a);
    // Corners clockwise from the top-left, turned counter-clockwise by the angle about the
    // centre; the quad is s wide and m high.
    float x0 = x - cosA * s / 2 - sinA * m / 2, y0 = y - cosA * m / 2 + sinA * s / 2;
    float x1 = x0 + cosA * s, y1 = y0 - sinA * s;
    float x2 = x1 + sinA * m, y2 = y1 + cosA * m;
    float x3 = x0 + sinA * m, y3 = y0 + cosA * m;
    quads->addRegionToQuad(frame.x1, frame.y1, frame.x2, frame.y1, frame.x2, frame.y2, frame.x1,
                           frame.y2, x0, y0, x1, y1, x2, y2, x3, y3);
  }
  picture->setColor(1, 1, 1, 1);
}
