// Renderer arithmetic without a device: texture sizes, blend tables, state cache, target stack,
// geometry, resampling and DXT decoding.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/blend.h"
#include "engine/render/dxt_decode.h"
#include "engine/render/geometry.h"
#include "engine/render/pixel_ops.h"
#include "engine/render/state_cache.h"
#include "engine/render/target_stack.h"
#include "engine/render/texture_size.h"

// Each case shows one rule: high-quality pictures round each side up to a power of two (100x50
// gives 128x64), and without nonSquare both sides take the larger one (128x128). Targets also
// never go below 64 per side, so 10x300 gives 64x512, or 512x512 when square.
TEST(TextureSize, PicturesAndTargets) {
  struct Case {
    int w, h;
    bool highQuality, nonSquare, target;
    int wantW, wantH;
  } cases[] = {
      {100, 50, true, true, false, 128, 64},
      {100, 50, true, false, false, 128, 128},
      {64, 64, true, true, false, 64, 64},
      {65, 1, true, true, false, 128, 1},
      {1, 1, true, true, false, 1, 1},
      {100, 50, false, true, false, 100, 50},  // block-compressed: exact size
      {10, 10, true, true, true, 64, 64},
      {10, 300, true, true, true, 64, 512},
      {10, 300, true, false, true, 512, 512},
      {1024, 768, true, true, true, 1024, 1024},
  };
  // Target cases go to targetTextureSize, which takes no quality flag, so highQuality is ignored
  // for them.
  for (const Case &c : cases) {
    KTextureSize size = c.target ? targetTextureSize(c.w, c.h, c.nonSquare)
                                 : pictureTextureSize(c.w, c.h, c.highQuality, c.nonSquare);
    EXPECT_EQ(size.width, c.wantW) << c.w << "x" << c.h << " target " << c.target;
    EXPECT_EQ(size.height, c.wantH) << c.w << "x" << c.h << " target " << c.target;
  }
}

// Modes 0 to 5 are presets, and 0 and 4 give the same pair; any other mode returns false.
TEST(Blend, PresetsAndUnknownModes) {
  struct Case {
    int mode;
    int source, destination;
  } cases[] = {
      {0, K_BLEND_SRC_ALPHA, K_BLEND_ONE},  {4, K_BLEND_SRC_ALPHA, K_BLEND_ONE},
      {1, K_BLEND_SRC_ALPHA, K_BLEND_INV_SRC_ALPHA}, {2, K_BLEND_ONE, K_BLEND_INV_SRC_ALPHA},
      {3, K_BLEND_ZERO, K_BLEND_INV_SRC_ALPHA},      {5, K_BLEND_ZERO, K_BLEND_SRC_COLOR},
  };
  for (const Case &c : cases) {
    // No preset yields this starting pair, so a preset that wrote nothing would fail the
    // comparison.
    KBlendFactors f{K_BLEND_DEST_ALPHA, K_BLEND_DEST_ALPHA};
    EXPECT_TRUE(blendPreset(c.mode, &f)) << c.mode;
    EXPECT_EQ(f.source, c.source) << c.mode;
    EXPECT_EQ(f.destination, c.destination) << c.mode;
  }
  // Modes below 0 and above 5 are refused and must leave both factors as they were.
  for (int mode : {-1, 6, 7, 100}) {
    KBlendFactors f{K_BLEND_DEST_ALPHA, K_BLEND_INV_DEST_COLOR};
    EXPECT_FALSE(blendPreset(mode, &f)) << mode;
    EXPECT_EQ(f.source, K_BLEND_DEST_ALPHA);
    EXPECT_EQ(f.destination, K_BLEND_INV_DEST_COLOR);
  }
}

// Each side falls back on its own: an unknown source becomes SRC_ALPHA and an unknown destination
// becomes ONE, while a known side is kept as given.
TEST(Blend, UnknownFactorNumbersFallBackPerSide) {
  KBlendFactors known = blendFactorsFromNumbers(K_BLEND_DEST_COLOR, K_BLEND_INV_SRC_COLOR);
  EXPECT_EQ(known.source, K_BLEND_DEST_COLOR);
  EXPECT_EQ(known.destination, K_BLEND_INV_SRC_COLOR);
  KBlendFactors unknown = blendFactorsFromNumbers(11, -1);
  EXPECT_EQ(unknown.source, K_BLEND_SRC_ALPHA);
  EXPECT_EQ(unknown.destination, K_BLEND_ONE);
  KBlendFactors half = blendFactorsFromNumbers(K_BLEND_ZERO, 42);
  EXPECT_EQ(half.source, K_BLEND_ZERO);
  EXPECT_EQ(half.destination, K_BLEND_ONE);
}

// get gives -1 for an unknown slot; update stores the value and returns true only when it differs
// from the stored one, so callers send only changed state to the device.
TEST(StateCache, SetsOnlyChangesAndUnknownAfterReset) {
  KStateCache cache;
  EXPECT_EQ(cache.get(KStateSlot::Texture), -1);
  EXPECT_TRUE(cache.update(KStateSlot::Texture, 7));
  EXPECT_FALSE(cache.update(KStateSlot::Texture, 7));
  EXPECT_TRUE(cache.update(KStateSlot::Texture, 8));
  EXPECT_TRUE(cache.update(KStateSlot::Blending, 0));  // 0 differs from unknown
  EXPECT_FALSE(cache.update(KStateSlot::Blending, 0));
  // forget makes the slot unknown again, so the unchanged value 8 counts as a change once more.
  cache.forget(KStateSlot::Texture);
  EXPECT_TRUE(cache.update(KStateSlot::Texture, 8));
  EXPECT_FALSE(cache.update(KStateSlot::Blending, 0));  // forget touches one slot only
  cache.reset();
  // Count ends the slot list, so this loop checks every slot.
  for (int slot = 0; slot < int(KStateSlot::Count); slot++)
    EXPECT_EQ(cache.get(KStateSlot(slot)), -1) << slot;
  EXPECT_TRUE(cache.update(KStateSlot::Blending, 0));
}

// The stack holds at most four entries, so pushing targets[4] drops targets[0], the oldest.
TEST(TargetStack, FifthPushDropsTheOldestAndPopResumes) {
  int targets[5];
  KTargetStack stack;
  EXPECT_EQ(stack.current(), nullptr);
  for (int &t : targets) stack.push(&t);
  EXPECT_EQ(stack.count(), 4);
  EXPECT_FALSE(stack.contains(&targets[0]));
  EXPECT_EQ(stack.current(), &targets[4]);
  // pop removes the top entry and returns the new top, which is where drawing resumes: removing
  // targets[4] yields targets[3].
  EXPECT_EQ(stack.pop(), &targets[3]);
  EXPECT_EQ(stack.pop(), &targets[2]);
  EXPECT_EQ(stack.pop(), &targets[1]);
  // This pop removes targets[1] and empties the stack; popping an empty stack also gives null.
  EXPECT_EQ(stack.pop(), nullptr);
  EXPECT_EQ(stack.pop(), nullptr);
  EXPECT_EQ(stack.count(), 0);
}

// remove takes out every entry of a target, not only the top one, and current falls back to what
// is left.
TEST(TargetStack, RemoveDropsEveryEntryOfATarget) {
  int a, b;
  KTargetStack stack;
  stack.push(&a);
  stack.push(&b);
  stack.push(&a);
  stack.remove(&a);
  EXPECT_EQ(stack.count(), 1);
  EXPECT_EQ(stack.current(), &b);
}

TEST(Geometry, RegionCornersFlipsAndTextureCoordinates) {
  KQuadCorners q;
  regionQuad(0, 0, 100, 50, 10, 20, 110, 70, false, false, 128, 64, &q);
  EXPECT_FLOAT_EQ(q.x[0], 10);
  EXPECT_FLOAT_EQ(q.y[0], 20);
  EXPECT_FLOAT_EQ(q.x[2], 110);
  EXPECT_FLOAT_EQ(q.y[2], 70);
  // u and v divide source pixels by the padded 128x64 texture, not the 100x50 picture, so the far
  // edge sits at 0.78125.
  EXPECT_FLOAT_EQ(q.u[2], 100.0f / 128);
  EXPECT_FLOAT_EQ(q.v[2], 50.0f / 64);
  // flipX exchanges left and right x; texture coordinates stay with their corners.
  KQuadCorners f;
  // With flipY as well, corner 0 takes the bottom-right position (110, 70) but keeps texture
  // coordinate (0, 0), mirroring the picture on both axes.
  regionQuad(0, 0, 100, 50, 10, 20, 110, 70, true, true, 128, 64, &f);
  EXPECT_FLOAT_EQ(f.x[0], 110);
  EXPECT_FLOAT_EQ(f.y[0], 70);
  EXPECT_FLOAT_EQ(f.u[0], 0);
  EXPECT_FLOAT_EQ(f.v[0], 0);
}

TEST(Geometry, PositiveAnglesTurnCounterClockwiseOnScreen) {
  float x = 20, y = 10;  // right of the pivot (10, 10)
  applyTransform(pivotTransform(10, 10, 90, 1), &x, &y);
  EXPECT_NEAR(x, 10, 1e-4);
  EXPECT_NEAR(y, 0, 1e-4);  // now above it (y grows downwards)
  float zx = 12, zy = 10;
  // Zoom 3 about (10, 10): the point 2 to the right of the pivot moves to 6 to the right, x = 16.
  applyTransform(pivotTransform(10, 10, 0, 3), &zx, &zy);
  EXPECT_NEAR(zx, 16, 1e-4);
  KAffine2D moved = pivotTransform(0, 0, 0, 1);
  moved.tx = 5;
  float cx = 1, cy = 1;
  // combine applies its first transform first: (1, 1) zoomed by 2 is (2, 2), then moved by 5 gives
  // x = 7; the other order would give 12.
  applyTransform(combine(pivotTransform(0, 0, 0, 2), moved), &cx, &cy);
  EXPECT_NEAR(cx, 7, 1e-4);  // zoomed first, then moved
}

TEST(Geometry, ColoursAreClampedAndScaled) {
  // Packed as 0xAARRGGBB; blue 0.5 scales to 127.5 and lands on 0x7f.
  EXPECT_EQ(packColour(1, 0, 0.5f, 1), 0xffff007fu);
  // Each channel is clamped to 0..1 before scaling, so 2 and 3 give 0xff and -1 gives 0.
  EXPECT_EQ(packColour(2, -1, 0, 3), 0xffff0000u);
  EXPECT_EQ(clampUnit(0.0f / 0.0f), 0.0f);
}

TEST(PixelOps, ResampleAveragesFourNeighbours) {
  // 2x1 to 1x1: the position starts at 0.5 -> pixels 0 and 1, the row clamped onto itself.
  const uint32_t row[2] = {0x00000000, 0x80402010};
  uint32_t out = 0;
  resampleAverage(row, 2, 1, &out, 1, 1);
  // Channel by channel the mean of 0x00 and 0x80 is 0x40, of 0x40 is 0x20, and so on.
  EXPECT_EQ(out, 0x40201008u);
  // Same size: each output averages itself with its right and lower neighbours.
  const uint32_t square[4] = {0x00000000, 0x04040404, 0x08080808, 0x0c0c0c0c};
  uint32_t same[4];
  resampleAverage(square, 2, 2, same, 2, 2);
  // (0 + 4 + 8 + 12) / 4 = 6 in each channel.
  EXPECT_EQ(same[0], 0x06060606u);
  // The last pixel has no right or lower neighbour, so clamping averages it with itself.
  EXPECT_EQ(same[3], 0x0c0c0c0cu);
  // Upscaling 1x1 repeats the pixel.
  const uint32_t one = 0x11223344;
  uint32_t big[6];
  resampleAverage(&one, 1, 1, big, 3, 2);
  for (uint32_t p : big) EXPECT_EQ(p, one);
}

TEST(PixelOps, SwapRedBlue) {
  uint32_t p[2] = {0x11223344, 0xff0000ff};
  swapRedBlue(p, 2);
  // Bytes 0 and 2 of each word trade places; alpha and green stay.
  EXPECT_EQ(p[0], 0x11443322u);
  EXPECT_EQ(p[1], 0xffff0000u);
}

TEST(Dxt, DecodesBothFormatsAndRejectsShortData) {
  // DXT1, three-colour mode (c0 <= c1): index 3 is transparent black, index 2 the midpoint.
  const uint8_t dxt1[8] = {0x00, 0x00, 0xff, 0xff, 0b11100100, 0, 0, 0};
  uint32_t out[16];
  ASSERT_TRUE(decodeDxt(dxt1, 8, false, 4, 4, out));
  EXPECT_EQ(out[0], 0xff000000u);
  EXPECT_EQ(out[1], 0xffffffffu);
  EXPECT_EQ(out[2], 0xff7f7f7fu);
  EXPECT_EQ(out[3], 0x00000000u);
  // DXT5: alpha 200 / 100 with index 1 on texel 0 and index 2 (six-sevenths of a0) on texel 1.
  const uint8_t dxt5[16] = {200, 100, 0b010001, 0, 0, 0, 0, 0, 0x00, 0xf8, 0, 0, 0, 0, 0, 0};
  ASSERT_TRUE(decodeDxt(dxt5, 16, true, 4, 4, out));
  // Alpha index 1 selects a1 = 100 (0x64), and colour 0xf800 with all indices zero is full red.
  EXPECT_EQ(out[0], 0x64ff0000u);
  // (6 × 200 + 100) / 7 = 185 in integer division.
  EXPECT_EQ(out[1] >> 24, (6u * 200 + 100) / 7);
  // A 5x5 picture needs 2x2 blocks; one block is not enough.
  EXPECT_EQ(dxtDataSize(5, 5, false), 32u);
  std::vector<uint32_t> five(25);
  // 8 bytes is less than the 32 needed, so decoding fails.
  EXPECT_FALSE(decodeDxt(dxt1, 8, false, 5, 5, five.data()));
}
