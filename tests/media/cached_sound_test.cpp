// Cached sounds: what the path conventions load, variants, the volume rules, the sound command
// with loop sounds and placeholders, and pausing voices apart from effects.
#include <gtest/gtest.h>

#include "core/configuration.h"
#include "core/random.h"
#include "engine/sound/sound.h"
#include "media/sound_media_support.h"
#include "media/sound_play.h"

namespace {

// "@" makes a loop and "!" a voice, both left out of the file read; ".ogg" streams; a missing
// file leaves the record without payload.
TEST_F(SoundGame, PathConventionsLoad) {
  const struct {
    const char *path;
    bool loaded, loop, voice, stream;
  } cases[] = {
      {"data/music/theme@.ogg", true, true, false, true},
      {"data/voice/hi!.wav", true, false, true, false},
      {"data/sounds/click.wav", true, false, false, false},
      {"data/sounds/wind@.wav", true, true, false, false},
      {"data/sounds/missing.wav", false, false, false, false},
  };
  for (const auto &c : cases) {
    HoSound *sound = acquired(c.path);
    ASSERT_NE(sound, nullptr) << c.path;
    EXPECT_EQ(sound->sound != nullptr, c.loaded) << c.path;
    EXPECT_EQ(sound->loop != 0, c.loop) << c.path;
    EXPECT_EQ(sound->voice != 0, c.voice) << c.path;
    EXPECT_EQ(sound->stream != 0, c.stream) << c.path;
    if (c.loaded) {
      EXPECT_EQ(sound->sound->isStream(), c.stream) << c.path;
    }
  }
  // Released by its last user, a sound gives its payload back.
  HoSound *click = cache_->getSound("data/sounds/click.wav", HoAcquire::kNo);
  cache_->release(click);
  EXPECT_EQ(click->sound, nullptr);
}

// A sound with variants loads them all and has no payload of its own; it never gives the same
// variant twice in a row.
TEST_F(SoundGame, VariantsNeverRepeat) {
  seedRandom(11);
  HoSound *steps = acquired("data/sounds/step:3.wav");
  ASSERT_EQ(steps->variants.count(), 3);
  EXPECT_EQ(steps->sound, nullptr);
  for (HoSound *variant : steps->variants) EXPECT_NE(variant->sound, nullptr) << variant->keyPath;
  int counts[3] = {};
  HoSound *last = nullptr;
  for (int i = 0; i < 300; i++) {
    HoSound *chosen = chooseSound(steps);
    ASSERT_NE(chosen, last) << i;
    counts[steps->variants.indexOf(chosen)]++;
    last = chosen;
  }
  for (int count : counts) EXPECT_GT(count, 60);
  HoSound *one = acquired("data/sounds/step0:1.wav");  // step001.wav: a single, missing variant
  ASSERT_EQ(one->variants.count(), 1);
  EXPECT_EQ(chooseSound(one), one->variants[0]);
  EXPECT_EQ(chooseSound(one), one->variants[0]);
  HoSound *click = acquired("data/sounds/click.wav");
  EXPECT_EQ(chooseSound(click), click);
}

// The KSound volume: stored volume × volumes.cfg entry; samples × their option and, unless
// they ignore it, the screen fade; streams neither.
TEST_F(SoundGame, VolumeRules) {
  HoSoundLevels levels;
  levels.soundVolume = 0.5f;
  levels.voiceVolume = 0.8f;
  levels.musicVolume = 0.1f;
  levels.screenFade = 0.5f;
  const struct {
    const char *path;
    float volume;
    bool ignoreFade;
    int32_t expected;
  } cases[] = {
      {"data/sounds/click.wav", 1.0f, false, 13},   // 1 × 0.5 entry × 0.5 option × 0.5 fade
      {"data/sounds/click.wav", 1.0f, true, 25},
      {"data/sounds/wind.wav", 0.6f, false, 15},    // no entry
      {"data/voice/hi!.wav", 1.0f, false, 40},
      {"data/music/theme.ogg", 0.5f, false, 40},    // 0.5 × 0.8 entry, no option, no fade
      {"data/music/other.ogg", 0.37f, false, 37},
  };
  for (const auto &c : cases) {
    HoSound *sound = acquired(c.path);
    ASSERT_NE(sound->sound, nullptr) << c.path;
    sound->ignoreFade = c.ignoreFade;
    setSoundVolume(sound, c.volume, levels);
    EXPECT_EQ(sound->volume, c.volume) << c.path;
    EXPECT_EQ(sound->sound->getVolume(), c.expected) << c.path << " " << c.ignoreFade;
  }
}

// A loop sound that plays already only takes the new volume and is listed once; at volume 0
// it stops and leaves the list. Other sounds stop at volume 0 only with the stop flag. A
// placeholder-sized file does nothing.
TEST_F(SoundGame, SoundCommand) {
  HoSoundLevels levels;
  HoSound *wind = acquired("data/sounds/wind@.wav");
  HoSound *click = acquired("data/sounds/click.wav");
  soundCommand(*cache_, wind, 0.5f, false, false, levels);
  EXPECT_TRUE(wind->sound->isPlaying());
  advance(50);
  soundCommand(*cache_, wind, 0.25f, false, false, levels);
  EXPECT_EQ(wind->volume, 0.25f);
  EXPECT_EQ(cache_->playingSounds.count(), 1);
  soundCommand(*cache_, wind, 0.0f, false, false, levels);
  EXPECT_FALSE(wind->sound->isPlaying());
  EXPECT_EQ(cache_->playingSounds.count(), 0);

  soundCommand(*cache_, click, 1.0f, true, false, levels);
  EXPECT_TRUE(click->sound->isPlaying());
  EXPECT_EQ(click->ignoreFade, 1);
  soundCommand(*cache_, click, 0.0f, false, false, levels);
  EXPECT_TRUE(click->sound->isPlaying());
  soundCommand(*cache_, click, 0.0f, false, true, levels);
  EXPECT_FALSE(click->sound->isPlaying());

  HoConfiguration config(&names_);
  config.loadFromText("placeholder_sound.ignore=1\nplaceholder_sound.size=2250\n");  // click.wav's size
  cache_->setGameConfig(&config);
  soundCommand(*cache_, click, 1.0f, false, false, levels);
  EXPECT_FALSE(click->sound->isPlaying());
  soundCommand(*cache_, wind, 1.0f, false, false, levels);
  EXPECT_TRUE(wind->sound->isPlaying());
  cache_->setGameConfig(nullptr);
}

TEST_F(SoundGame, PausingVoicesAndEffectsApart) {
  HoSoundLevels levels;
  HoSound *voice = acquired("data/voice/hi!.wav");
  HoSound *wind = acquired("data/sounds/wind@.wav");
  soundCommand(*cache_, voice, 1.0f, false, false, levels);
  soundCommand(*cache_, wind, 1.0f, false, false, levels);
  pauseLoadedSounds(*cache_, true, true);
  EXPECT_FALSE(voice->sound->isPlaying());
  EXPECT_TRUE(wind->sound->isPlaying());
  pauseLoadedSounds(*cache_, false, true);
  EXPECT_FALSE(wind->sound->isPlaying());
  pauseLoadedSounds(*cache_, true, false);
  EXPECT_TRUE(voice->sound->isPlaying());
  EXPECT_FALSE(wind->sound->isPlaying());
  stopLoopingSounds(*cache_);
  pauseLoadedSounds(*cache_, false, false);
  EXPECT_FALSE(wind->sound->isPlaying());
  EXPECT_EQ(cache_->playingSounds.count(), 0);
}

}  // namespace
