// The music state step by step: a cross-fade from one music to another, fading out of a
// gameplay scene, waiting for a scene to be left, following the screen fade, ducking under a
// voice, and the records' acquire and release.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/sound/sound.h"
#include "media/music.h"
#include "media/sound_media_support.h"
#include "media/sound_play.h"

namespace {

class Music : public SoundGame {
 protected:
  void SetUp() override {
    SoundGame::SetUp();
    theme_ = cache_->getSound("data/music/theme@.ogg", HoAcquire::kNo);
    other_ = cache_->getSound("data/music/other@.ogg", HoAcquire::kNo);
  }
  void TearDown() override {
    stopMusic(state_, *cache_);
    SoundGame::TearDown();
  }
  // One update step of the music and 10 ms of sound.
  void step(const HoMusicScene &scene = {}) {
    stepMusic(state_, *cache_, levels_, scene);
    KSound::advanceVirtualClock(10);
  }
  // Steps until the music's volume reaches target (at most limit steps); how many it took.
  int stepsUntil(float target, int limit = 1000) {
    for (int n = 1; n <= limit; n++) {
      step();
      if (std::fabs(state_.currentVolume - target) < 1e-6f) return n;
    }
    return -1;
  }

  HoMusicState state_;
  HoSoundLevels levels_;
  HoSound *theme_ = nullptr;
  HoSound *other_ = nullptr;
};

// A music starts at once and rises by 0.005 a step (2 s to full); another one asked for fades
// the first by 0.02 a step (0.5 s from full), which is then stopped and released, and rises
// in its turn.
TEST_F(Music, CrossFade) {
  requestMusic(state_, theme_, 1.0f, false);
  step();
  ASSERT_EQ(state_.current, theme_);
  EXPECT_EQ(theme_->referenceCount, 1);
  ASSERT_NE(theme_->sound, nullptr);
  EXPECT_TRUE(theme_->sound->isPlaying());
  EXPECT_EQ(stepsUntil(1.0f), 200);
  EXPECT_EQ(theme_->sound->getVolume(), 80);  // volumes.cfg: theme.ogg=0.8

  requestMusic(state_, other_, 1.0f, false);
  for (int n = 1; n <= 49; n++) {
    step();
    ASSERT_NEAR(state_.currentVolume, 1.0f - 0.02f * n, 1e-5f) << n;
    ASSERT_EQ(state_.current, theme_);
  }
  step();  // at 0.01 the old music stops, and the new one starts in the same step
  EXPECT_EQ(theme_->referenceCount, 0);
  EXPECT_EQ(theme_->sound, nullptr);
  ASSERT_EQ(state_.current, other_);
  EXPECT_EQ(state_.switchRequested, 0);
  EXPECT_EQ(stepsUntil(1.0f), 200);
  EXPECT_EQ(other_->sound->getVolume(), 100);
}

// Leaving a gameplay scene into silence fades slowly (0.0025 a step); the next music waits
// while a scene is being left; a volume factor sets the target.
TEST_F(Music, SilenceAfterGameplayAndWaitingForTheLeave) {
  requestMusic(state_, theme_, 1.0f, false);
  stepsUntil(1.0f);
  requestMusic(state_, nullptr, 1.0f, false);
  HoMusicScene gameplay;
  gameplay.gameplayScene = true;
  stepMusic(state_, *cache_, levels_, gameplay);
  EXPECT_NEAR(state_.currentVolume, 0.9975f, 1e-6f);

  requestMusic(state_, other_, 0.5f, false);
  HoMusicScene leaving;
  leaving.sceneLeaving = true;
  for (int n = 0; n < 60; n++) stepMusic(state_, *cache_, levels_, leaving);
  EXPECT_EQ(state_.current, nullptr);
  EXPECT_EQ(state_.pending, other_);
  step();
  EXPECT_EQ(state_.current, other_);
  EXPECT_EQ(stepsUntil(0.5f), 100);
}

// While a voice plays the music settles at a fifth of the voice volume, and comes back after.
TEST_F(Music, DucksUnderVoices) {
  requestMusic(state_, theme_, 1.0f, false);
  stepsUntil(1.0f);
  HoSound *voice = acquired("data/voice/hi!.wav");
  soundCommand(*cache_, voice, 1.0f, false, false, levels_);
  for (int n = 0; n < 21; n++) step();  // the voice lasts 0.2 s: the music goes down meanwhile
  EXPECT_NEAR(state_.currentVolume, 1.0f - 21 * 0.005f, 1e-5f);
  step();
  EXPECT_FALSE(voice->sound->isPlaying());
  EXPECT_EQ(stepsUntil(1.0f), 20);

  // A longer voice: the looping effect stands in for speech that goes on.
  HoSound *speech = acquired("data/voice/hi@!.wav");
  soundCommand(*cache_, speech, 1.0f, false, false, levels_);
  EXPECT_EQ(stepsUntil(0.2f), 160);
  for (int n = 0; n < 50; n++) step();
  EXPECT_NEAR(state_.currentVolume, 0.2f, 1e-6f);
  // Below 0.01 voice volume voices do not count.
  levels_.voiceVolume = 0.005f;
  EXPECT_EQ(stepsUntil(1.0f), 160);
  soundCommand(*cache_, speech, 0.0f, false, false, levels_);
}

// A scene's music follows the screen fade until it has reached its target with no scene
// change running; a fading screen moves it by 0.02 a step.
TEST_F(Music, FollowsTheScreenFade) {
  requestSceneMusic(state_, theme_, false);
  EXPECT_EQ(state_.followsScreenFade, 1);
  step();
  levels_.screenFade = 0.5f;
  HoMusicScene changing;
  changing.sceneChangeRunning = true;
  for (int n = 0; n < 40; n++) stepMusic(state_, *cache_, levels_, changing);
  EXPECT_NEAR(state_.currentVolume, 0.5f, 1e-6f);
  EXPECT_EQ(state_.followsScreenFade, 1);
  levels_.screenFade = 1.0f;
  EXPECT_GT(stepsUntil(1.0f), 0);
  for (int n = 0; n < 3 && state_.followsScreenFade; n++) step();
  EXPECT_EQ(state_.followsScreenFade, 0);
  levels_.screenFade = 0.5f;
  step();
  EXPECT_NEAR(state_.currentVolume, 1.0f, 1e-6f);
  // The same music asked for again changes nothing.
  requestSceneMusic(state_, theme_, false);
  EXPECT_EQ(state_.switchRequested, 0);
}

}  // namespace
