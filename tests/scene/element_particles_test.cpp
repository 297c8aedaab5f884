// Element emitters: the particle step of the element update, and the particles, emit and
// pre_emit operations.
#include <gtest/gtest.h>

#include <cstring>

#include "core/random.h"
#include "media/emitter.h"
#include "media/particle_pool.h"
#include "media/particle_system.h"
#include "scene/element.h"
#include "scene/element_particles.h"
#include "scene/scene.h"

namespace {

class ElementParticlesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    seedRandom(99);
    for (HoElement *e : {&fire, &smoke, &holder}) setElementDefaults(e);
    fire.particleSystem = &fireSystem;
    smoke.particleSystem = &smokeSystem;
    fire.scene = smoke.scene = holder.scene = &room;
  }
  void use(HoParticleSystem &system, const char *text) {
    system.loadFromMemory(reinterpret_cast<const uint8_t *>(text), strlen(text));
  }

  HoElementParticles elements;
  HoParticlePool pool{&elements};
  HoParticleSystem fireSystem, smokeSystem;
  HoElement fire, smoke, holder;
  HoScene room, particlesScene;
};

// Started on the first update, pre-run by the longest life when it emits from the start.
TEST_F(ElementParticlesTest, FirstUpdateStartsAndPreRuns) {
  use(fireSystem, "L 0.5\nQ 0 0 10\nE 0");
  fire.emitter = pool.takeEmitter();
  fire.emission.setNumber(1);
  updateElementParticles(pool, &fire);
  ASSERT_NE(fire.emitter, nullptr);
  EXPECT_TRUE(fire.emitter->started);
  EXPECT_EQ(fire.emitter->counter, 51);
  EXPECT_EQ(fire.emitter->attachedElement, &fire);
  // Not emitting at the start: no pre-run.
  smoke.emitter = pool.takeEmitter();
  use(smokeSystem, "L 0.5\nQ 0 0 10\nE 0");
  updateElementParticles(pool, &smoke);
  EXPECT_EQ(smoke.emitter->counter, 0);
  EXPECT_EQ(smoke.emitter->particles.count(), 0);
}

// The update mode: 0 while active rounds below 1, else round(2 × emission); active below 0
// stops the effect and becomes 0.
TEST_F(ElementParticlesTest, ActiveAndEmissionChooseTheMode) {
  use(fireSystem, "L 100\nQ 0 0 10\nE 0");
  struct Case {
    float active, emission;
    int32_t births;
  } cases[] = {{1, 1, 1}, {1, 0.5f, 0}, {1, 0.2f, 0}, {0.4f, 1, 0}, {0.6f, 1, 1}, {1, 3, 1}};
  for (const Case &c : cases) {
    fire.emitter = pool.takeEmitter();
    updateElementParticles(pool, &fire);  // started, emission 0: no pre-run
    fire.active.setNumber(c.active);
    fire.emission.setNumber(c.emission);
    int32_t before = fire.emitter->particles.count();
    updateElementParticles(pool, &fire);
    EXPECT_EQ(fire.emitter->particles.count() - before, c.births) << c.active << " " << c.emission;
    pool.releaseEmitter(fire.emitter);
    fire.active.setNumber(1);
    fire.emission.setNumber(0);
  }
  fire.emitter = pool.takeEmitter();
  fire.emission.setNumber(1);
  updateElementParticles(pool, &fire);
  ASSERT_GT(fire.emitter->particles.count(), 0);
  fire.active.setNumber(-1);
  updateElementParticles(pool, &fire);
  EXPECT_EQ(fire.emitter->particles.count(), 0);
  EXPECT_EQ(fire.active.asNumber(), 0);
}

TEST_F(ElementParticlesTest, DeadEmitterGoesBackToThePool) {
  use(fireSystem, "Z 1\nL 0.02\nE 0");
  fire.emitter = pool.takeEmitter();
  fire.emission.setNumber(1);
  fire.active.setNumber(1);
  updateElementParticles(pool, &fire);  // pre-run of 2 steps: born and dead
  EXPECT_EQ(fire.emitter, nullptr);
  EXPECT_EQ(pool.freeParticleCount(), pool.particlesMade());
}

// particles: the running effect fades out as the one-shot emitter; the source's effect starts
// on the element.
TEST_F(ElementParticlesTest, ParticlesReplacesTheEffect) {
  use(fireSystem, "L 100\nE 0");
  use(smokeSystem, "L 100\nE 0");
  fire.emitter = pool.takeEmitter();
  fire.emission.setNumber(1);
  for (int step = 0; step < 3; step++) updateElementParticles(pool, &fire);
  HoEmitter *old = fire.emitter;
  setElementParticles(pool, &fire, &smoke, 0.25f, &particlesScene);
  EXPECT_EQ(fire.oneShotEmitter, old);
  EXPECT_FALSE(old->repeat);
  EXPECT_TRUE(old->finishedEmitting);
  ASSERT_NE(fire.emitter, nullptr);
  EXPECT_EQ(fire.emitter->systemElement, &smoke);
  EXPECT_EQ(fire.emitter->attachedElement, &fire);
  EXPECT_TRUE(fire.emitter->repeat);
  int32_t oldCount = old->particles.count();
  for (int step = 0; step < 5; step++) updateElementParticles(pool, &fire);
  EXPECT_EQ(old->particles.count(), oldCount);  // ages, emits no more
  EXPECT_FLOAT_EQ(old->alphaFactor, 0);          // 1 - 5 × 0.25, not below 0
  EXPECT_GT(fire.emitter->particles.count(), 0);
  // A source that runs an emitter outside the particles scene lends its system element.
  holder.emitter = pool.takeEmitter();
  startEmitter(pool, holder.emitter, &smoke, HoEmitterRepeat::kRepeat, &room, &holder, 0, 0);
  setElementParticles(pool, &fire, &holder, 0, &particlesScene);
  EXPECT_EQ(fire.emitter->systemElement, &smoke);
  // Without a source only the fade-out remains.
  setElementParticles(pool, &fire, nullptr, 0, &particlesScene);
  EXPECT_EQ(fire.emitter, nullptr);
  EXPECT_NE(fire.oneShotEmitter, nullptr);
}

TEST_F(ElementParticlesTest, EmitAndPreEmit) {
  use(fireSystem, "L 0.3\nE 0");
  holder.absX.setNumber(100);
  holder.absY.setNumber(50);
  HoEmitter *e = emitElementParticles(pool, &fire, &holder, 5, -5, &room);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->systemElement, &fire);
  EXPECT_EQ(e->scene, &room);
  EXPECT_FLOAT_EQ(e->x, 105);
  EXPECT_FLOAT_EQ(e->y, 45);
  EXPECT_EQ(e->attachedElement, nullptr);
  // pre_emit only runs an emitter that has started.
  fire.emitter = pool.takeEmitter();
  preEmitElementParticles(pool, &fire);
  EXPECT_EQ(fire.emitter->counter, 0);
  updateElementParticles(pool, &fire);
  preEmitElementParticles(pool, &fire);
  EXPECT_EQ(fire.emitter->counter, 30);
}

}  // namespace
