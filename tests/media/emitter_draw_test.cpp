// Drawing emitters: each particle's quad corners, size, angle, colour and alpha, the options
// that change them, the order, and the batch's picture and blend mode.
#include <gtest/gtest.h>

#include <string>

#include "core/numbers.h"
#include "engine/render/blend.h"
#include "engine/render/graphic_gl.h"
#include "media/emitter.h"
#include "media/particle_pool.h"
#include "media/sprite_batch.h"
#include "particle_test_support.h"

using namespace particle_test;

namespace {

class EmitterDrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    system.sprite.picture = &picture;
    system.sprite.x2 = 64;
    system.sprite.y2 = 64;
  }
  // A started emitter at (x, y), attached to holder, with no particles of its own.
  HoEmitter *start(const std::string &text, float x = 0, float y = 0) {
    system.params = paramsFrom(text);
    HoEmitter *e = pool.takeEmitter();
    startEmitter(pool, e, asElement(system), HoEmitterRepeat::kRepeat, nullptr,
                 asElement(holder), x, y);
    return e;
  }
  HoParticle *add(HoEmitter *e, int32_t age, int32_t life, float x0 = 0, float y0 = 0) {
    HoParticle *q = pool.takeParticle();
    *q = HoParticle{};
    q->age = age;
    q->life = life;
    q->lifeFraction = float(age) / float(life);
    q->x0 = x0;
    q->y0 = y0;
    e->particles.append(q);
    return q;
  }
  void draw(HoEmitter *e, float alpha = 1) {
    drawEmitter(pool, e, alpha, batch);
    batch.flush();
  }

  FakeElements elements;
  HoParticlePool pool{&elements};
  FakeElement system, holder;
  KGraphicGL picture;
  RecordingBatch recorder;
  HoSpriteBatch batch{&recorder};
};

uint32_t alphaByte(uint32_t colour) { return colour >> 24; }

// X 64 draws particles 32 pixels wide: the quad is a quarter of the range around its centre.
TEST_F(EmitterDrawTest, QuadCornersAroundTheCentre) {
  HoEmitter *e = start("X 64\nY 32\nF 0 0", 100, 200);
  add(e, 0, 10);
  draw(e);
  ASSERT_EQ(recorder.quads.size(), 1u);
  const float expected[8] = {84, 192, 116, 192, 116, 208, 84, 208};  // 32 by 16
  for (int i = 0; i < 8; i++) EXPECT_FLOAT_EQ(recorder.quads[0].destination[i], expected[i]) << i;
  const float source[8] = {0, 0, 64, 0, 64, 64, 0, 64};
  for (int i = 0; i < 8; i++) EXPECT_FLOAT_EQ(recorder.quads[0].source[i], source[i]) << i;
  // With option A the height follows the width.
  recorder.quads.clear();
  system.params.options[kParticleOptionSquare] = 1;
  draw(e);
  EXPECT_FLOAT_EQ(recorder.quads[0].destination[5] - recorder.quads[0].destination[3], 32);
}

// A quarter turn counter-clockwise: the picture's top edge runs up the left side.
TEST_F(EmitterDrawTest, RotationTurnsCounterClockwise) {
  HoEmitter *e = start("X 64\nY 32\nN 90\nF 0 0", 100, 200);
  add(e, 0, 10);
  draw(e);
  const float expected[8] = {92, 216, 92, 184, 108, 184, 108, 216};
  for (int i = 0; i < 8; i++)
    EXPECT_NEAR(recorder.quads[0].destination[i], expected[i], 1e-3f) << i;
}

// Centre: velocity × age + gravity × age² / 2 + birth position + the emitter's position, and
// unless option B the emitter's offset and the attached element's position now.
TEST_F(EmitterDrawTest, CentreFollowsMotionAndOwner) {
  holder.x = 1000;
  holder.y = 2000;
  for (bool inWorld : {false, true}) {
    recorder.quads.clear();
    HoEmitter *e = start(std::string("X 2\nY 2\nF 0 0\nW 1000 2000\n") + (inWorld ? "O B 1" : ""),
                         100, 200);
    e->offsetX = 5;
    e->offsetY = 6;
    HoParticle *q = add(e, 10, 100, 3, 4);
    q->vx = 2;
    q->vy = -1;
    draw(e);
    float x = 2 * 10 + 0.1f * 100 / 2 + 3 + 100, y = -1 * 10 + 0.2f * 100 / 2 + 4 + 200;
    if (!inWorld) x += 5 + 1000, y += 6 + 2000;
    const RecordedQuad &quad = recorder.quads.at(0);
    EXPECT_FLOAT_EQ((quad.destination[0] + quad.destination[4]) / 2, x) << inWorld;
    EXPECT_FLOAT_EQ((quad.destination[1] + quad.destination[5]) / 2, y) << inWorld;
  }
}

// Alpha: blended from birth to death, × f / fade in early on, × (1 − f) / fade out late, ×
// the attached element's alpha with option I, × the emitter's alpha factor × the draw alpha.
TEST_F(EmitterDrawTest, AlphaAndColour) {
  struct Case {
    const char *text;
    int32_t age;          // of 100 steps
    float elementAlpha, alphaFactor, drawAlpha;
    float alpha;
  } cases[] = {
      {"F 0.25 0.25", 10, 1, 1, 1, 0.4f},  // fade in: 0.1 / 0.25
      {"F 0.25 0.25", 90, 1, 1, 1, 0.4f},  // fade out: (1 - 0.9) / 0.25
      {"F 0.25 0.25", 50, 1, 1, 1, 1.0f},
      {"A 255 0\nF 0 0", 50, 1, 1, 1, 0.5f},
      {"A 255 0\nF 0.75 0", 50, 1, 1, 1, 0.5f * 0.5f / 0.75f},
      {"F 0 0", 50, 0.5f, 1, 1, 1.0f},  // element alpha only with option I
      {"F 0 0\nO I 1", 50, 0.5f, 1, 1, 0.5f},
      {"F 0 0\nO I 1", 50, 0.5f, 0.5f, 0.8f, 0.2f},
  };
  for (const Case &c : cases) {
    recorder.quads.clear();
    holder.alpha = c.elementAlpha;
    HoEmitter *e = start(std::string("X 8\n") + c.text);
    e->alphaFactor = c.alphaFactor;
    add(e, c.age, 100);
    draw(e, c.drawAlpha);
    ASSERT_EQ(recorder.quads.size(), 1u) << c.text;
    EXPECT_EQ(alphaByte(recorder.quads[0].colour), uint32_t(c.alpha * 255.0f)) << c.text;
  }
  // Colour blends from birth to death.
  recorder.quads.clear();
  HoEmitter *e = start("X 8\nF 0 0\nR 255 0\nG 0 255\nB 100");
  add(e, 25, 100);
  draw(e);
  uint32_t colour = recorder.quads.at(0).colour;
  EXPECT_EQ(colour >> 16 & 0xff, uint32_t(0.75f * 255));
  EXPECT_EQ(colour >> 8 & 0xff, uint32_t(0.25f * 255));
  EXPECT_EQ(colour & 0xff, uint32_t(100 / 255.0f * 255));
}

// Last born first, so the oldest particles lie on top; invisible ones are left out.
TEST_F(EmitterDrawTest, LastBornFirstAndInvisibleSkipped) {
  HoEmitter *e = start("X 2\nY 2\nF 0 0\nA 255 0");
  add(e, 10, 100, 1, 0);
  add(e, 100, 100, 2, 0);  // alpha 0 at its death
  add(e, 20, 100, 3, 0);
  draw(e);
  ASSERT_EQ(recorder.quads.size(), 2u);
  EXPECT_FLOAT_EQ(recorder.quads[0].destination[0], 2.5f);  // x0 3, 1 pixel wide
  EXPECT_FLOAT_EQ(recorder.quads[1].destination[0], 0.5f);  // x0 1
}

// An image of several columns: each particle shows the frame at its own age.
TEST_F(EmitterDrawTest, AnimatedSpriteFollowsAge) {
  system.columns = 4;
  HoEmitter *e = start("X 8\nF 0 0");
  add(e, 6, 100);
  add(e, 1, 100);
  draw(e);
  ASSERT_EQ(recorder.quads.size(), 2u);
  EXPECT_FLOAT_EQ(recorder.quads[0].source[0], 16);  // age 1: frame 1 of 16-pixel frames
  EXPECT_FLOAT_EQ(recorder.quads[1].source[0], 32);  // age 6: frame 2
  EXPECT_FLOAT_EQ(recorder.quads[1].source[2], 48);
}

TEST_F(EmitterDrawTest, NothingWithoutALoadedImage) {
  HoEmitter *e = start("X 8");
  add(e, 50, 100);
  system.sprite.picture = nullptr;
  draw(e);
  EXPECT_TRUE(recorder.quads.empty());
  EXPECT_EQ(recorder.begins, 0);
}

// Emitters of one picture and blend mode share a draw; a change of blend mode ends it.
TEST_F(EmitterDrawTest, BatchEndsOnlyWhenPictureOrBlendChanges) {
  HoEmitter *first = start("X 8");
  add(first, 50, 100);
  HoEmitter *second = pool.takeEmitter();
  startEmitter(pool, second, asElement(system), HoEmitterRepeat::kRepeat, nullptr, nullptr, 0, 0);
  add(second, 50, 100);
  drawEmitter(pool, first, 1, batch);
  drawEmitter(pool, second, 1, batch);
  EXPECT_EQ(recorder.begins, 1);
  EXPECT_EQ(recorder.ends, 0);
  EXPECT_EQ(picture.blendFactors().destination, K_BLEND_INV_SRC_ALPHA);
  system.sprite.blendMode = 2;
  drawEmitter(pool, second, 1, batch);
  EXPECT_EQ(recorder.begins, 2);
  EXPECT_EQ(recorder.ends, 1);
  EXPECT_EQ(picture.blendFactors().destination, K_BLEND_ONE);
  batch.flush();
  EXPECT_EQ(recorder.ends, 2);
  EXPECT_EQ(recorder.quads.size(), 3u);
}

}  // namespace
