// Hover sounds: the gain's steps, the volume a hovered element's sound plays at, its restart,
// and replacing an element's hover sound.
#include <gtest/gtest.h>

#include "engine/sound/sound.h"
#include "media/hover_sound.h"
#include "media/sound_media_support.h"
#include "media/sound_play.h"

namespace {

TEST(HoverGain, StepsTowardItsTarget) {
  const struct {
    float gain;
    uint8_t target;
    float next;
  } cases[] = {{0.0f, 1, 0.01f}, {0.995f, 1, 1.0f}, {1.0f, 1, 1.0f}, {1.0f, 0, 0.995f}, {0.003f, 0, 0.0f}, {0.0f, 0, 0.0f}};
  for (const auto &c : cases) EXPECT_FLOAT_EQ(stepHoverGain(c.gain, c.target), c.next) << c.gain << " " << int(c.target);
}

// Only the sound's owner drives it; it restarts when it is not playing and otherwise only
// changes volume: hover volume × gain × the scene's factor (× the effects option).
TEST_F(SoundGame, HoverSoundFollowsItsOwner) {
  HoSoundLevels levels;
  levels.soundVolume = 0.5f;
  HoSound *wind = acquired("data/sounds/wind.wav");
  int owner = 0, other = 0;
  auto *element = reinterpret_cast<const HoElement *>(&owner);
  wind->hoverOwner = const_cast<HoElement *>(element);
  stepHoverSound(wind, reinterpret_cast<const HoElement *>(&other), 1.0f, 1.0f, 1.0f, levels);
  EXPECT_FALSE(wind->sound->isPlaying());
  stepHoverSound(wind, element, 0.8f, 0.5f, 0.5f, levels);
  EXPECT_TRUE(wind->sound->isPlaying());
  EXPECT_EQ(wind->sound->getVolume(), 10);  // 0.8 × 0.5 × 0.5 × 0.5 option
  stepHoverSound(wind, element, 0.8f, 1.0f, 1.0f, levels);
  EXPECT_EQ(wind->sound->getVolume(), 40);
  advance(300);  // the 0.2 s sample ends
  EXPECT_FALSE(wind->sound->isPlaying());
  stepHoverSound(wind, element, 0.8f, 1.0f, 1.0f, levels);
  EXPECT_TRUE(wind->sound->isPlaying());

  HoSound *steps = acquired("data/sounds/step:3.wav");
  HoSound *chosen = replaceHoverSound(wind, steps);
  EXPECT_FALSE(wind->sound->isPlaying());
  EXPECT_GE(steps->variants.indexOf(chosen), 0);
  EXPECT_EQ(replaceHoverSound(chosen, nullptr), nullptr);
}

}  // namespace
