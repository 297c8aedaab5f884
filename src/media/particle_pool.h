// HoParticlePool: the world's emitters and particles, carved from blocks and recycled through
// free lists, and the free-standing emitters that scripts fire anywhere.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/ho_array.h"

struct HoElement;
struct HoScene;
class HoParticleElements;
class HoSpriteBatch;

struct HoParticle {
  HoParticle *nextFree = nullptr;
  int32_t life = 0;  // steps
  int32_t age = 0;   // steps
  float lifeFraction = 0;
  float x0 = 0, y0 = 0;  // position at birth
  float vx = 0, vy = 0;  // pixels per step
  // Drawn once at birth in [0, 1): where the particle's size, height and angle fall in their
  // ranges for its whole life.
  float sizeRandom = 0, heightRandom = 0, rotationRandom = 0;
};

struct HoEmitter {
  HoEmitter *nextFree = nullptr;
  HoElement *systemElement = nullptr;  // whose particle system and image are used
  uint8_t started = 0;
  uint8_t alive = 0;
  uint8_t repeat = 0;
  HoScene *scene = nullptr;  // free-standing emitters: the scene that draws them
  int32_t counter = 0;       // steps; negative during the start delay
  float progress = 0;        // 0 → 1 over the emission period
  int32_t burstCountdown = 0;
  int32_t budgetLeft = 0;
  uint8_t finishedEmitting = 0;
  float alphaFactor = 1;
  HoElement *attachedElement = nullptr;  // whose position the particles follow
  float x = 0, y = 0;
  float offsetX = 0, offsetY = 0;
  float spawnLimitX = 1000000, spawnLimitY = 1000000;
  float rateMultiplier = 1;
  HoArray<HoParticle> particles;  // in birth order
  uint8_t warnedFull = 0;         // the particle limit was logged for this start
};

class HoParticlePool {
 public:
  static constexpr int32_t kParticleBlock = 100;
  static constexpr int32_t kEmitterBlock = 32;
  // Particles one emitter may hold at once: a burst is cut to the room left (logged once per
  // start), so that no file can make an effect grow without end or a step last for ever.
  static constexpr int32_t kMaxParticlesPerEmitter = 10000;
  // Pre-running simulates at most this many steps (a minute of the effect).
  static constexpr int32_t kMaxPreRunSteps = 6000;

  explicit HoParticlePool(HoParticleElements *elements) : elements_(elements) {}
  HoParticlePool(const HoParticlePool &) = delete;
  HoParticlePool &operator=(const HoParticlePool &) = delete;

  HoParticleElements *elements() const { return elements_; }

  // A cleared emitter (not started) from the free list or a new block.
  HoEmitter *takeEmitter();
  // Frees the emitter's particles and puts it on the free list; null does nothing.
  void releaseEmitter(HoEmitter *emitter);
  HoParticle *takeParticle();
  void releaseParticle(HoParticle *particle);

  // A free-standing emitter of the system element's particle system at (x, y), without repeat;
  // it belongs to scene, which draws it after its elements. Null when the effect cannot run.
  HoEmitter *emit(HoElement *systemElement, HoScene *scene, float x, float y);
  // Every free-standing emitter emits one step; the dead ones go back to the pool.
  void updateFreeEmitters();
  // The free-standing emitters of scene, in the order they were fired, at alpha 1.
  void drawFreeEmitters(const HoScene *scene, HoSpriteBatch &batch);
  const HoArray<HoEmitter> &freeEmitters() const { return freeStanding_; }

  // Pool figures for tests and diagnostics.
  int32_t emittersMade() const { return emittersMade_; }
  int32_t particlesMade() const { return particlesMade_; }
  int32_t freeParticleCount() const { return freeParticleCount_; }

 private:
  HoParticleElements *elements_;
  std::vector<std::unique_ptr<HoEmitter[]>> emitterBlocks_;
  std::vector<std::unique_ptr<HoParticle[]>> particleBlocks_;
  HoEmitter *freeEmitter_ = nullptr;
  HoParticle *freeParticle_ = nullptr;
  int32_t emittersMade_ = 0, particlesMade_ = 0, freeParticleCount_ = 0;
  HoArray<HoEmitter> freeStanding_;
};
