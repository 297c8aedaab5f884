// Emitters over time with a fixed seed: burst timing, cycles, the budget, start delay, update
// modes, ageing, the random numbers a birth draws, spawn shapes, limits and the pools.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/numbers.h"
#include "core/random.h"
#include "engine/system/system.h"
#include "media/emitter.h"
#include "media/particle_pool.h"
#include "particle_test_support.h"

using namespace particle_test;

namespace {

class EmitterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    seedRandom(20240611);
    KSystem::clearMemoryLog();
  }
  // A started emitter of system's effect, attached to nothing, at (0, 0).
  HoEmitter *start(const std::string &text, HoEmitterRepeat repeat = HoEmitterRepeat::kRepeat) {
    system.params = paramsFrom(text);
    HoEmitter *e = pool.takeEmitter();
    startEmitter(pool, e, asElement(system), repeat, nullptr, nullptr, 0, 0);
    return e;
  }
  // Births per step over steps updates, as a string of digits (particles live long enough).
  std::string births(HoEmitter *e, int steps, int32_t mode = kEmitterEmit) {
    std::string out;
    for (int i = 0; i < steps; i++) {
      int32_t before = e->particles.count();
      updateEmitter(pool, e, mode);
      out += std::to_string(e->particles.count() - before);
    }
    return out;
  }

  FakeElements elements;
  HoParticlePool pool{&elements};
  FakeElement system;
};

TEST_F(EmitterTest, BurstTiming) {
  struct Case {
    const char *text;
    HoEmitterRepeat repeat;
    const char *births;
  } cases[] = {
      {"E 20\nL 100", HoEmitterRepeat::kRepeat, "10000100001000010000"},  // every 5 steps
      {"E 0\nL 100", HoEmitterRepeat::kRepeat, "11111111"},               // every step
      {"E 50\nC 2\nL 100", HoEmitterRepeat::kRepeat, "20202020"},         // bursts of 2
      {"C 0\nE 0\nL 100", HoEmitterRepeat::kRepeat, "0000"},              // empty bursts
      {"Q 0.05\nE 0\nL 100", HoEmitterRepeat::kRepeat, "000011111"},      // 5 steps' delay
      {"Q 0 0 0.1\nE 0\nL 100", HoEmitterRepeat::kOnce, "111111111000000"},  // 10 steps, once
      {"L 0\nE 0", HoEmitterRepeat::kRepeat, "0000"},                     // no life, no birth
  };
  for (const Case &c : cases) {
    HoEmitter *e = start(c.text, c.repeat);
    EXPECT_EQ(births(e, int(std::string(c.births).size())), c.births) << c.text;
    pool.releaseEmitter(e);
  }
}

// Q 0 0 2 3 on a repeating emitter: 2 s of emission, 1 s of pause, again.
TEST_F(EmitterTest, RepeatCycleEmitsThenPauses) {
  HoEmitter *e = start("Q 0 0 2 3\nE 0\nL 100");
  std::string got = births(e, 900), expected;
  for (int step = 1; step <= 900; step++) expected += step % 300 < 200 ? '1' : '0';
  EXPECT_EQ(got, expected);
  // The same settings without repeat emit once.
  HoEmitter *once = start("Q 0 0 2 3\nE 0\nL 100", HoEmitterRepeat::kOnce);
  EXPECT_EQ(births(once, 400), std::string(199, '1') + std::string(201, '0'));
  EXPECT_TRUE(once->finishedEmitting);
}

// Z 10: ten particles, then the emitter stops emitting and dies with its last particle.
TEST_F(EmitterTest, BudgetEndsTheEmitter) {
  HoEmitter *e = start("Z 10\nC 3\nE 0\nL 0.2");
  EXPECT_EQ(births(e, 5), "33310");
  EXPECT_TRUE(e->finishedEmitting);
  for (int step = 6; step < 23; step++) updateEmitter(pool, e, kEmitterEmit);
  EXPECT_TRUE(e->alive);  // the particle born at step 4 is 19 steps old
  EXPECT_EQ(e->particles.count(), 1);
  updateEmitter(pool, e, kEmitterEmit);
  EXPECT_FALSE(e->alive);
  EXPECT_EQ(e->particles.count(), 0);
}

TEST_F(EmitterTest, ModesBelowTwoOnlyAge) {
  HoEmitter *e = start("Q 0 0 0.1\nE 0\nL 100", HoEmitterRepeat::kOnce);
  EXPECT_EQ(births(e, 3), "111");
  EXPECT_EQ(births(e, 3, kEmitterAge), "000");
  EXPECT_EQ(e->particles[0]->age, 6);  // ageing goes on
  // Mode 0 holds the emission counter at 0, so a one-time emitter never runs out.
  EXPECT_EQ(births(e, 500, kEmitterReset), std::string(500, '0'));
  EXPECT_EQ(e->counter, 0);
  EXPECT_FALSE(e->finishedEmitting);
  EXPECT_EQ(births(e, 11), "11111111100");
}

TEST_F(EmitterTest, ParticlesAgeAndLeaveInOrder) {
  HoEmitter *e = start("E 0\nL 0.04\nQ 0 0 0.04", HoEmitterRepeat::kOnce);
  updateEmitter(pool, e, kEmitterEmit);
  EXPECT_FLOAT_EQ(e->particles[0]->lifeFraction, 0.25f);
  updateEmitter(pool, e, kEmitterEmit);
  EXPECT_FLOAT_EQ(e->particles[0]->lifeFraction, 0.5f);
  EXPECT_FLOAT_EQ(e->particles[1]->lifeFraction, 0.25f);
  updateEmitter(pool, e, kEmitterEmit);  // the third and last birth (period 4)
  updateEmitter(pool, e, kEmitterEmit);  // the first reaches its life of 4 steps
  ASSERT_EQ(e->particles.count(), 2);
  EXPECT_EQ(e->particles[0]->age, 3);  // birth order kept
  EXPECT_EQ(e->particles[1]->age, 2);
  updateEmitter(pool, e, kEmitterEmit);
  EXPECT_TRUE(e->alive);
  updateEmitter(pool, e, kEmitterEmit);
  EXPECT_FALSE(e->alive);
}

// Start draws the delay; then one burst of one ellipse birth draws eleven numbers, in this
// order: the burst interval, the burst size, the life, the two radii, the angle on the
// ellipse, direction, speed, and the particle's size, height and rotation numbers.
TEST_F(EmitterTest, BirthDrawsItsNumbersInOrder) {
  const char *text = "Q 0 0 0.01\nH 1\nS 4 8 : 12 16\nT 2 6\nD 0 90\nV 100 300\nL 0.5 1\nE 0\n";
  seedRandom(77);
  double u[13];
  for (double &value : u) value = nextRandom() / 4294967296.0;
  seedRandom(77);
  HoEmitter *e = start(text);
  updateEmitter(pool, e, kEmitterEmit);  // counter 1 reaches the period of 1: back to 0
  ASSERT_EQ(e->particles.count(), 1);
  EXPECT_FLOAT_EQ(e->progress, 0);
  const HoParticle *q = e->particles[0];
  int32_t life = int32_t(u[3] * (100 - 50 + 0.95) + 50);
  EXPECT_EQ(q->life, life);
  float rx = 4 + float(u[4]) * 4, ry = 2 + float(u[5]) * 4, theta = float(u[6]) * 360;
  EXPECT_FLOAT_EQ(q->x0, trig::cosDegrees(theta) * rx);
  EXPECT_FLOAT_EQ(q->y0, trig::sinDegrees(theta) * ry);
  float angle = float(u[7]) * 90, speed = 1 + float(u[8]) * 2;
  EXPECT_FLOAT_EQ(q->vx, trig::cosDegrees(angle) * speed);
  EXPECT_FLOAT_EQ(q->vy, trig::sinDegrees(angle) * speed);
  EXPECT_FLOAT_EQ(q->sizeRandom, float(u[9]));
  EXPECT_FLOAT_EQ(q->heightRandom, float(u[10]));
  EXPECT_FLOAT_EQ(q->rotationRandom, float(u[11]));
  EXPECT_EQ(q->age, 1);
  EXPECT_FLOAT_EQ(q->lifeFraction, 1.0f / float(life));
  EXPECT_EQ(nextRandom(), uint32_t(u[12] * 4294967296.0));
}

// The spawn range blends from its start to its end values over the emission period.
TEST_F(EmitterTest, SpawnRadiusFollowsProgress) {
  HoEmitter *e = start("H 1\nS 10 : 30\nT 10 : 30\nE 0\nQ 0 0 1", HoEmitterRepeat::kOnce);
  for (int step = 1; step <= 50; step++) updateEmitter(pool, e, kEmitterEmit);
  const HoParticle *q = e->particles[49];  // born at progress 0.5
  EXPECT_NEAR(std::hypot(q->x0, q->y0), 20.0f, 0.01f);
}

// A rectangular ring: every birth lies between the inner and the outer rectangle, and each of
// its four bands takes its share by area (here a quarter each).
TEST_F(EmitterTest, RingShapeFillsTheRing) {
  HoEmitter *e = start("S 2 6\nT 1 3\nE 0\nC 40\nL 100\nQ 0 0 100");
  for (int step = 0; step < 100; step++) updateEmitter(pool, e, kEmitterEmit);
  ASSERT_EQ(e->particles.count(), 4000);
  int bands[4] = {};
  for (const HoParticle *q : e->particles) {
    float x = q->x0, y = q->y0;
    ASSERT_LE(std::fabs(x), 6.0f);
    ASSERT_LE(std::fabs(y), 3.0f);
    ASSERT_FALSE(std::fabs(x) < 2 && std::fabs(y) < 1) << x << ", " << y;
    bands[x < 2 && y < -1 ? 0 : x > -2 && y > 1 ? 1 : x > 2 ? 2 : 3]++;
  }
  for (int band : bands) EXPECT_NEAR(band, 1000, 100);
}

TEST_F(EmitterTest, EllipseShapeLiesOnTheEllipse) {
  HoEmitter *e = start("H 1\nS 5\nT 3\nE 0\nC 10\nL 100");
  updateEmitter(pool, e, kEmitterEmit);
  ASSERT_EQ(e->particles.count(), 10);
  for (const HoParticle *q : e->particles)
    EXPECT_NEAR(q->x0 * q->x0 / 25 + q->y0 * q->y0 / 9, 1.0f, 1e-3f);
}

TEST_F(EmitterTest, SpawnLimitsFailBirths) {
  HoEmitter *e = start("E 0\nL 100");  // the default ring lies on x = -10
  e->spawnLimitX = 10;
  EXPECT_EQ(births(e, 3), "000");
  e->spawnLimitX = 10.5f;
  EXPECT_EQ(births(e, 3), "111");
  EXPECT_EQ(pool.freeParticleCount(), pool.particlesMade() - 3);  // the failed ones came back
}

// Option B: a particle born while the attached element is at (100, 50) keeps that offset.
TEST_F(EmitterTest, PlacedInWorldAddsTheElementAtBirth) {
  FakeElement holder;
  holder.x = 100;
  holder.y = 50;
  system.params = paramsFrom("O B 1\nS 0.1\nT 0.1\nE 0\nL 100");
  HoEmitter *e = pool.takeEmitter();
  startEmitter(pool, e, asElement(system), HoEmitterRepeat::kRepeat, nullptr, asElement(holder),
               0, 0);
  e->offsetX = 7;
  updateEmitter(pool, e, kEmitterEmit);
  EXPECT_NEAR(e->particles[0]->x0, 107 - 0.1f, 1e-4f);
  EXPECT_NEAR(e->particles[0]->y0, 50, 0.1f);
}

TEST_F(EmitterTest, StartWithoutAnEffectStaysDead) {
  system.hasParams = false;
  HoEmitter *e = pool.takeEmitter();
  startEmitter(pool, e, asElement(system), HoEmitterRepeat::kRepeat, nullptr, nullptr, 0, 0);
  EXPECT_TRUE(e->started);
  EXPECT_FALSE(e->alive);
  system.hasParams = true;
  HoEmitter *noPeriod = start("Q 0 0 0");
  EXPECT_FALSE(noPeriod->alive);
  // A reload that takes the period away while the effect runs lets its particles live out.
  HoEmitter *running = start("E 0\nL 0.05");
  EXPECT_EQ(births(running, 2), "11");
  system.params.emissionPeriod = 0;
  EXPECT_EQ(births(running, 3), "00-1");  // no births; the first particle's 5 steps end
  EXPECT_TRUE(running->alive);
  updateEmitter(pool, running, kEmitterEmit);
  EXPECT_FALSE(running->alive);
}

// Pre-run: as many emitting steps as the longest life, and never more than a minute.
TEST_F(EmitterTest, PreRunRunsTheLongestLife) {
  HoEmitter *e = start("L 0.5 0.3\nQ 0 0 100");
  preRunEmitter(pool, e);
  EXPECT_EQ(e->counter, 50);
  EXPECT_EQ(KSystem::getMemoryLog(), "");
  HoEmitter *endless = start("L 100000\nQ 0 0 10000\nE 1");
  system.params.name = "effect.particles";
  preRunEmitter(pool, endless);
  EXPECT_EQ(endless->counter, HoParticlePool::kMaxPreRunSteps);
  EXPECT_EQ(logLinesWith("Particles: effect.particles: pre-run of 10000000 steps cut to 6000, "
                         "WARNING"),
            1);
}

// No file can make one emitter hold more than kMaxParticlesPerEmitter particles.
TEST_F(EmitterTest, ParticleLimitPerEmitter) {
  HoEmitter *e = start("C 99999999999\nE 0\nL 100");
  system.params.name = "effect.particles";
  updateEmitter(pool, e, kEmitterEmit);
  updateEmitter(pool, e, kEmitterEmit);
  EXPECT_EQ(e->particles.count(), HoParticlePool::kMaxParticlesPerEmitter);
  EXPECT_EQ(logLinesWith("Particles: effect.particles: an emitter reached 10000 particles, "
                         "further births skipped, WARNING"),
            1);
  // Births that fail count against the limit too: this step ends (it once ran for ever).
  HoEmitter *failing = start("C 99999999999\nE 0\nL 0");
  updateEmitter(pool, failing, kEmitterEmit);
  EXPECT_EQ(failing->particles.count(), 0);
  EXPECT_TRUE(failing->warnedFull);
}

// Particles and emitters are recycled: a running effect stops taking memory once its
// population is steady, and releasing an emitter gives every particle back.
TEST_F(EmitterTest, PoolsRecycle) {
  HoEmitter *e = start("E 0\nC 5\nL 0.2");
  for (int step = 0; step < 100; step++) updateEmitter(pool, e, kEmitterEmit);
  int32_t made = pool.particlesMade();
  EXPECT_LE(made, 200);  // 100 alive at most
  for (int step = 0; step < 2000; step++) updateEmitter(pool, e, kEmitterEmit);
  EXPECT_EQ(pool.particlesMade(), made);
  pool.releaseEmitter(e);
  EXPECT_EQ(pool.freeParticleCount(), made);
  for (int i = 0; i < 200; i++) pool.releaseEmitter(pool.takeEmitter());
  EXPECT_EQ(pool.emittersMade(), HoParticlePool::kEmitterBlock);
}

// Free-standing emitters run by themselves and go back to the pool when they die.
TEST_F(EmitterTest, FreeStandingEmitters) {
  system.params = paramsFrom("Q 0 0 0.02\nE 0\nL 0.03");
  int sceneTag = 0;
  HoScene *scene = reinterpret_cast<HoScene *>(&sceneTag);
  HoEmitter *e = pool.emit(asElement(system), scene, 30, 40);
  ASSERT_NE(e, nullptr);
  EXPECT_FALSE(e->repeat);
  EXPECT_EQ(e->x, 30);
  ASSERT_EQ(pool.freeEmitters().count(), 1);
  pool.updateFreeEmitters();  // one birth, then the period of 2 steps ends
  pool.updateFreeEmitters();
  EXPECT_EQ(pool.freeEmitters().count(), 1);
  pool.updateFreeEmitters();  // the particle reaches its life of 3 steps
  EXPECT_EQ(pool.freeEmitters().count(), 0);
  EXPECT_EQ(pool.freeParticleCount(), pool.particlesMade());
  system.hasParams = false;
  EXPECT_EQ(pool.emit(asElement(system), scene, 0, 0), nullptr);
  EXPECT_EQ(pool.freeEmitters().count(), 0);
}

}  // namespace
