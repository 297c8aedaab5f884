// Helpers of the cached-sound tests: the sound fixture game folder as the data path, a cache
// over it, and the sound system on the virtual clock.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/name_table.h"
#include "media/resource_cache.h"
#include "media/sound.h"

class SoundGame : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // A sound of the fixture game, acquired.
  HoSound *acquired(const char *path);
  // Runs the virtual clock (the mixer and the stream refills) in 10 ms steps.
  static void advance(int milliseconds);

  HoNameTable names_;
  std::unique_ptr<HoResourceCache> cache_;
  std::string previousDataPath_;
};
