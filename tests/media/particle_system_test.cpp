// Particle systems: effect files as editors save them, a reload over the settings, a binary
// file.
#include <gtest/gtest.h>

#include <string>

#include "engine/files/resource.h"
#include "engine/system/system.h"
#include "media/particle_system.h"
#include "particle_test_support.h"

using namespace particle_test;

namespace {

// The files of tests/fixtures/particles (see make_fixtures.sh there).
class ParticleSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = KSystem::getDataPath();
    KSystem::setDataPath((std::string(LUMENFALL_FIXTURES) + "/particles").c_str());
    KSystem::clearMemoryLog();
  }
  void TearDown() override { KSystem::setDataPath(previous_.c_str()); }

  // FIXME: through HoResourceCache::getParticleSystem once the cache links on its own (its
  // textures need the picture decoder, which is not built yet); until then the record reads
  // its file as its load does, without the cache around it.
  HoParticleSystem *get(const char *path) {
    HoParticleSystem *system = &systems_[count_++];
    system->keyPath = system->loadPath = path;
    system->params.name = path;
    char *buffer = nullptr;
    uint32_t size = 0;
    if (KResource::loadFile(KSystem::makeDataPath(path), &buffer, &size)) {
      system->loadFromMemory(reinterpret_cast<const uint8_t *>(buffer), size);
      delete[] buffer;
    }
    return system;
  }

  HoParticleSystem systems_[4];
  int count_ = 0;
  std::string previous_;
};

TEST_F(ParticleSystemTest, EditorFilesLoad) {
  // Byte-order mark and CR LF.
  HoParticleSystem *smoke = get("data/particles/smoke.particles");
  ASSERT_TRUE(smoke->hasPayload());
  const HoParticleParams &p = smoke->params;
  EXPECT_EQ(p.emissionPeriod, 200);
  EXPECT_EQ(p.cycleLength, 300);
  EXPECT_EQ(p.burstInterval.first, 5);
  EXPECT_FLOAT_EQ(p.burstSize.second, 3);
  EXPECT_EQ(p.life.first, 150);
  EXPECT_EQ(p.life.second, 250);
  EXPECT_EQ(p.spawnShape, 1);
  EXPECT_FLOAT_EQ(p.spawnWidth.endMax, 10);
  EXPECT_FLOAT_EQ(p.speed.startMax, 0.8f);
  EXPECT_FLOAT_EQ(p.gravityY, -0.002f);
  EXPECT_FLOAT_EQ(p.rotation.endMax, 450);
  EXPECT_FLOAT_EQ(p.alpha.first, 200 / 255.0f);
  EXPECT_FLOAT_EQ(p.fadeOut, 0.4f);
  EXPECT_TRUE(p.option(kParticleOptionSquare));
  EXPECT_STREQ(p.name, "data/particles/smoke.particles");
  // CR alone.
  HoParticleSystem *sparks = get("data/particles/sparks.particles");
  EXPECT_EQ(sparks->params.particleBudget, 60);
  EXPECT_FLOAT_EQ(sparks->params.particleWidth.endMin, 2);
  EXPECT_EQ(KSystem::getMemoryLog(), "");
}

// The settings survive an unload; a second load reads the file over them again.
TEST_F(ParticleSystemTest, ReloadAppliesOverTheSettings) {
  HoParticleSystem *smoke = get("data/particles/smoke.particles");
  smoke->params.particleBudget = 5;  // a value no line of the file sets
  smoke->params.life = {1, 1};
  std::string text = "L 1.5 2.5\n";
  smoke->loadFromMemory(reinterpret_cast<const uint8_t *>(text.data()), text.size());
  EXPECT_TRUE(smoke->hasPayload());
  EXPECT_EQ(smoke->params.life.first, 150);
  EXPECT_EQ(smoke->params.particleBudget, 5);
}

// A picture saved under an effect's name: no line of it is a parameter.
TEST_F(ParticleSystemTest, BinaryFile) {
  HoParticleSystem *picture = get("data/particles/picture.particles");
  EXPECT_TRUE(picture->hasPayload());
  EXPECT_EQ(logLinesWith("Particles: data/particles/picture.particles sets no parameter, WARNING"),
            1);
}

}  // namespace
