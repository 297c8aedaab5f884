// Helpers of the cached-sound tests.
#include <gtest/gtest.h>

#include "engine/sound/sound.h"
#include "engine/system/system.h"
#include "media/sound_media_support.h"

// Points the data path at the sound fixture game, keeping the old path for TearDown, and sets the
// virtual-clock output so sound time moves only through advance.
void SoundGame::SetUp() {
  previousDataPath_ = KSystem::getDataPath();
  KSystem::setDataPath((std::string(LUMENFALL_FIXTURES) + "/sound/game").c_str());
  KSystem::setDialogsEnabled(false);
  KSound::setOutput(KSoundOutput::kVirtualClock);
  cache_ = std::make_unique<HoResourceCache>(names_);
}

// The cache is destroyed before the sound system shuts down, and the data path is restored last.
void SoundGame::TearDown() {
  cache_.reset();
  KSound::shutdown();
  KSystem::setDataPath(previousDataPath_.c_str());
}

HoSound *SoundGame::acquired(const char *path) { return cache_->getSound(path, HoAcquire::kYes); }

// Each step is 10 ms and any remainder rounds up: 25 runs steps at t = 0, 10 and 20, so 30 ms.
void SoundGame::advance(int milliseconds) {
  for (int t = 0; t < milliseconds; t += 10) KSound::advanceVirtualClock(10);
}
