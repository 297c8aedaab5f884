// Emitters: start, one update step, pre-run and stop of a particle effect, and drawing it.
#pragma once

#include <cstdint>

struct HoElement;
struct HoEmitter;
struct HoScene;
class HoParticlePool;
class HoSpriteBatch;

enum class HoEmitterRepeat : uint8_t { kOnce, kRepeat };

// Update modes.
constexpr int32_t kEmitterReset = 0;  // emission counters back to 0; particles only age
constexpr int32_t kEmitterAge = 1;    // particles only age
constexpr int32_t kEmitterEmit = 2;   // emits and ages (any mode above 1 does)

// Binds the emitter to the system element's particle system and restarts it: its particles
// are freed and a random start delay drawn. The emitter stays dead without a particle system
// or with an emission period of 0 or less.
void startEmitter(HoParticlePool &pool, HoEmitter *emitter, HoElement *systemElement,
                  HoEmitterRepeat repeat, HoScene *scene, HoElement *attached, float x, float y);
// One update step (10 ms); nothing unless the emitter is alive.
void updateEmitter(HoParticlePool &pool, HoEmitter *emitter, int32_t mode);
// Runs the effect ahead by the longest particle life (at most kMaxPreRunSteps), emitting, so
// that it shows in full at once.
void preRunEmitter(HoParticlePool &pool, HoEmitter *emitter);
// Every particle goes back to the pool; the emitter stays bound.
void stopEmitter(HoParticlePool &pool, HoEmitter *emitter);
// Adds every particle to the batch as a rotated, coloured quad of the system element's image,
// last born first, at alpha × the emitter's alpha factor. Nothing without a loaded image.
void drawEmitter(HoParticlePool &pool, const HoEmitter *emitter, float alpha,
                 HoSpriteBatch &batch);
