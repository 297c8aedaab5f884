// Fuzzes the particles reader and what its settings drive: any bytes are read as an effect
// file, an emitter of that effect runs a few steps (with a fixed seed) and is drawn through a
// batch without a device, so that no setting can crash the arithmetic or grow memory without
// end.
#include <cstdint>

#include "core/random.h"
#include "engine/render/batch_gl.h"
#include "engine/render/graphic_gl.h"
#include "media/emitter.h"
#include "media/particle_elements.h"
#include "media/particle_params.h"
#include "media/particle_pool.h"
#include "media/sprite_batch.h"

namespace {

// One element: the effect's settings, at (300, 200), with a 64x64 sprite of two columns.
struct Elements : HoParticleElements {
  HoParticleParams params;
  KGraphicGL picture;
  const HoParticleParams *particleParams(const HoElement *) override { return &params; }
  void position(const HoElement *, float *x, float *y) override { *x = 300, *y = 200; }
  float alpha(const HoElement *) override { return 0.5f; }
  bool sprite(const HoElement *, int32_t time, HoParticleSprite *sprite) override {
    sprite->picture = &picture;
    sprite->animated = true;
    sprite->x1 = float(time % 2) * 32;
    sprite->x2 = sprite->x1 + 32;
    sprite->y2 = 64;
    return true;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  Elements elements;
  readParticleParams(data, size, "fuzz.particles", elements.params);
  HoParticlePool pool(&elements);
  HoElement *element = reinterpret_cast<HoElement *>(&elements);
  seedRandom(1);
  HoEmitter *emitter = pool.takeEmitter();
  startEmitter(pool, emitter, element, HoEmitterRepeat::kRepeat, nullptr, element, 10, 20);
  KBatchGL batch;  // no buffer: every quad is computed and dropped
  HoSpriteBatch sprites(&batch);
  for (int step = 0; step < 8; step++) {
    updateEmitter(pool, emitter, step < 6 ? kEmitterEmit : kEmitterAge);
    if (emitter->particles.count() > HoParticlePool::kMaxParticlesPerEmitter) __builtin_trap();
    if (step == 2 || step == 7) drawEmitter(pool, emitter, 1, sprites);
  }
  sprites.flush();
  pool.releaseEmitter(emitter);
  if (pool.freeParticleCount() != pool.particlesMade()) __builtin_trap();
  return 0;
}
