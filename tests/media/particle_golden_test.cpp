// Golden picture of particle effects drawn through the sprite batch on the headless device,
// after a fixed number of steps from a fixed seed: a rising, turning, fading plume of soft
// dots; an additive ring of square sparks; and falling four-frame sprites placed in the world
// while their holder moves. Compared with tests/fixtures/render/particle_effects.png.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/random.h"
#include "engine/render/batch_gl.h"
#include "engine/render/graphic_gl.h"
#include "engine/render/render_test_support.h"
#include "media/emitter.h"
#include "media/particle_pool.h"
#include "media/sprite_batch.h"
#include "particle_test_support.h"

using namespace particle_test;

namespace {

// A 32x32 white dot whose alpha falls off from the centre.
std::vector<uint32_t> softDot() {
  std::vector<uint32_t> pixels(32 * 32);
  for (int y = 0; y < 32; y++)
    for (int x = 0; x < 32; x++) {
      float d = std::hypot(x - 15.5f, y - 15.5f) / 16.0f;
      uint32_t alpha = uint32_t(255 * std::fmax(0.0f, 1 - d));
      pixels[y * 32 + x] = alpha << 24 | 0xffffff;
    }
  return pixels;
}

// Four 16x16 frames side by side: a red, green, blue and yellow disc.
std::vector<uint32_t> fourFrames() {
  const uint32_t colours[4] = {0xff4040, 0x40ff40, 0x4040ff, 0xffff40};
  std::vector<uint32_t> pixels(64 * 16);
  for (int y = 0; y < 16; y++)
    for (int x = 0; x < 64; x++) {
      bool inside = std::hypot(x % 16 - 7.5f, y - 7.5f) < 7;
      pixels[y * 64 + x] = inside ? 0xff000000u | colours[x / 16] : 0;
    }
  return pixels;
}

TEST(ParticleGolden, ThreeEffects) {
  ASSERT_TRUE(render_test::openDevice());
  KGraphicGL dot, frames;
  std::vector<uint32_t> dotPixels = softDot(), framePixels = fourFrames();
  ASSERT_TRUE(dot.loadFromPixels(dotPixels.data(), 32, 32, true, true));
  ASSERT_TRUE(frames.loadFromPixels(framePixels.data(), 64, 16, true, true));

  FakeElements elements;
  HoParticlePool pool(&elements);
  FakeElement plume, sparks, drops, holder;
  plume.params = paramsFrom(
      "H 1\nS 20 : 6\nT 6\nD 260 280\nV 60 90\nW 0 -20\nE 50\nC 2 3\nL 1.2 1.8\n"
      "X 24 32 : 64 80\nO A 1\nN 0 90 : 180 360\nR 255 120\nG 220 120\nB 160 255\nA 230 0\n"
      "F 0.2 0.3\n");
  plume.sprite = {&dot, 0, false, 0, 0, 32, 32};
  sparks.params = paramsFrom(
      "S 40 60\nT 20 30\nD 0 360\nV 60 150\nE 25\nC 6\nL 0.6 1\nX 20 : 4\nO A 1\nN 45\n"
      "R 255\nG 200 60\nB 80 0\nF 0 0.5\n");
  sparks.sprite = {&dot, 2, false, 0, 0, 32, 32};
  drops.params = paramsFrom(
      "S 4\nT 4\nD 80 100\nV 20 40\nW 0 40\nE 10\nC 1\nL 1.5\nX 16\nY 16\nO B 1\nO I 1\nF 0 0.2\n");
  drops.sprite = {&frames, 0, false, 0, 0, 64, 16};
  drops.columns = 4;
  holder.alpha = 0.8f;

  seedRandom(1234);
  HoEmitter *a = pool.takeEmitter(), *b = pool.takeEmitter(), *c = pool.takeEmitter();
  startEmitter(pool, a, asElement(plume), HoEmitterRepeat::kRepeat, nullptr, nullptr, 200, 600);
  startEmitter(pool, b, asElement(sparks), HoEmitterRepeat::kRepeat, nullptr, nullptr, 512, 384);
  startEmitter(pool, c, asElement(drops), HoEmitterRepeat::kRepeat, nullptr, asElement(holder),
               0, 0);
  for (int step = 0; step < 150; step++) {
    holder.x = 650 + 2.0f * step;  // the drops stay where they were born
    holder.y = 150;
    for (HoEmitter *e : {a, b, c}) updateEmitter(pool, e, kEmitterEmit);
  }
  ASSERT_GT(a->particles.count(), 0);

  render_test::newFrame(0.08f, 0.08f, 0.12f);
  KBatchGL quads;
  ASSERT_TRUE(quads.allocate(200));  // a small ring: the plume alone fills it more than once
  HoSpriteBatch batch(&quads);
  drawEmitter(pool, a, 1, batch);
  drawEmitter(pool, b, 1, batch);
  drawEmitter(pool, c, 1, batch);
  batch.flush();
  EXPECT_TRUE(render_test::matchesGolden(render_test::captureFrame(), "particle_effects"));
}

}  // namespace
