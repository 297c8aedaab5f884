// HoParticlePool: blocks, free lists and the free-standing emitters.
#include "media/particle_pool.h"

#include "media/emitter.h"

HoEmitter *HoParticlePool::takeEmitter() {
  if (!freeEmitter_) {
    // Each new block of 32 is threaded in reverse, so block[0] is handed out first, then block[1],
    // and so on.
    emitterBlocks_.push_back(std::make_unique<HoEmitter[]>(kEmitterBlock));
    HoEmitter *block = emitterBlocks_.back().get();
    for (int32_t i = kEmitterBlock - 1; i >= 0; i--) {
      block[i].nextFree = freeEmitter_;
      freeEmitter_ = &block[i];
    }
    // Counts emitters allocated in blocks, not emitters currently taken.
    emittersMade_ += kEmitterBlock;
  }
  HoEmitter *e = freeEmitter_;
  freeEmitter_ = e->nextFree;
  e->nextFree = nullptr;
  e->systemElement = nullptr;
  e->started = e->alive = e->repeat = 0;
  e->scene = nullptr;
  e->attachedElement = nullptr;
  return e;
}

void HoParticlePool::releaseEmitter(HoEmitter *e) {
  if (!e) return;
  // stopEmitter runs before the fields are cleared, so it still sees the emitter as it was.
  stopEmitter(*this, e);
  e->started = e->alive = 0;
  e->systemElement = e->attachedElement = nullptr;
  e->scene = nullptr;
  e->nextFree = freeEmitter_;
  freeEmitter_ = e;
}

HoParticle *HoParticlePool::takeParticle() {
  if (!freeParticle_) {
    particleBlocks_.push_back(std::make_unique<HoParticle[]>(kParticleBlock));
    HoParticle *block = particleBlocks_.back().get();
    for (int32_t i = kParticleBlock - 1; i >= 0; i--) {
      block[i].nextFree = freeParticle_;
      freeParticle_ = &block[i];
    }
    particlesMade_ += kParticleBlock;
    // freeParticleCount_ is +100 per block, −1 per take and +1 per release, so particlesMade() −
    // freeParticleCount() is the number of particles in use.
    freeParticleCount_ += kParticleBlock;
  }
  HoParticle *q = freeParticle_;
  freeParticle_ = q->nextFree;
  q->nextFree = nullptr;
  freeParticleCount_--;
  return q;
}

void HoParticlePool::releaseParticle(HoParticle *q) {
  q->nextFree = freeParticle_;
  freeParticle_ = q;
  freeParticleCount_++;
}

HoEmitter *HoParticlePool::emit(HoElement *systemElement, HoScene *scene, float x, float y) {
  HoEmitter *e = takeEmitter();
  startEmitter(*this, e, systemElement, HoEmitterRepeat::kOnce, scene, nullptr, x, y);
  // startEmitter can leave the emitter not alive when the effect cannot run; it goes straight back
  // to the pool and the caller gets null.
  if (!e->alive) {
    releaseEmitter(e);
    return nullptr;
  }
  freeStanding_.append(e);
  return e;
}

void HoParticlePool::updateFreeEmitters() {
  // In the order they were fired; the dead leave the list without changing that order.
  HoEmitter **list = freeStanding_.begin();
  // Compaction in place: with [a, b, c] where b dies, the loop writes [a, c], kept becomes 2, and
  // the leftover tail entry is removed from the end.
  int32_t count = freeStanding_.count(), kept = 0;
  for (int32_t i = 0; i < count; i++) {
    HoEmitter *e = list[i];
    updateEmitter(*this, e, kEmitterEmit);
    if (e->alive) {
      list[kept++] = e;
    } else {
      releaseEmitter(e);
    }
  }
  while (freeStanding_.count() > kept) freeStanding_.removeAt(freeStanding_.count() - 1);
}

void HoParticlePool::drawFreeEmitters(const HoScene *scene, HoSpriteBatch &batch) {
  for (HoEmitter *e : freeStanding_) {
    // Only this scene's emitters are drawn, each at alpha 1, in firing order.
    if (e->scene == scene) drawEmitter(*this, e, 1, batch);
  }
}
