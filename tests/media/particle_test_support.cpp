// Shared helpers of the particle tests.
#include "particle_test_support.h"

#include "engine/render/graphic_gl.h"

namespace particle_test {

// Implements the fakes the particle tests use: FakeElements reads each HoElement pointer back as
// the FakeElement that asElement cast it from, so every element handed to it must be one.
// paramsFrom reads particles-file text over the record's defaults under the name "test.particles",
// RecordingBatch keeps only addRegionToQuad calls together with the colour of the picture bound by
// begin, and logLinesWith counts the log lines containing a piece of text.
static const FakeElement &fake(const HoElement *element) {
  return *reinterpret_cast<const FakeElement *>(element);
}

const HoParticleParams *FakeElements::particleParams(const HoElement *element) {
  // A null result stands for an element without settings, that is, one whose hasParams is false.
  return fake(element).hasParams ? &fake(element).params : nullptr;
}

void FakeElements::position(const HoElement *element, float *x, float *y) {
  *x = fake(element).x;
  *y = fake(element).y;
}

float FakeElements::alpha(const HoElement *element) { return fake(element).alpha; }

bool FakeElements::sprite(const HoElement *element, int32_t time, HoParticleSprite *sprite) {
  const FakeElement &e = fake(element);
  if (!e.sprite.picture) return false;
  *sprite = e.sprite;
  sprite->animated = e.columns > 1;
  // With several columns the sprite's region is split into equal frames and time picks one: x1 0,
  // x2 64 and 4 columns give a width of 16, and time 5 shows frame 1, from 16 to 32.
  if (e.columns > 1) {
    float width = (e.sprite.x2 - e.sprite.x1) / float(e.columns);
    sprite->x1 = e.sprite.x1 + width * float(time % e.columns);
    sprite->x2 = sprite->x1 + width;
  }
  return true;
}

HoParticleParams paramsFrom(const std::string &text) {
  HoParticleParams params;
  readParticleParams(reinterpret_cast<const uint8_t *>(text.data()), text.size(), "test.particles",
                     params);
  return params;
}

void RecordingBatch::begin(KGraphic *picture) {
  picture_ = picture;
  begins++;
}

void RecordingBatch::addRegionToQuad(float sx1, float sy1, float sx2, float sy2, float sx3,
                                     float sy3, float sx4, float sy4, float dx1, float dy1,
                                     float dx2, float dy2, float dx3, float dy3, float dx4,
                                     float dy4) {
  // The cast takes every bound picture to be a KGraphicGL; with no picture bound yet the colour is
  // 0.
  uint32_t colour = picture_ ? static_cast<KGraphicGL *>(picture_)->vertexColour(1) : 0;
  quads.push_back({{sx1, sy1, sx2, sy2, sx3, sy3, sx4, sy4},
                   {dx1, dy1, dx2, dy2, dx3, dy3, dx4, dy4},
                   colour});
}

}  // namespace particle_test

#include "engine/system/system.h"

int particle_test::logLinesWith(const std::string &text) {
  std::string log = KSystem::getMemoryLog();
  int count = 0;
  size_t start = 0;
  while (start < log.size()) {
    size_t end = log.find('\n', start);
    if (end == std::string::npos) end = log.size();
    if (log.substr(start, end - start).find(text) != std::string::npos) count++;
    start = end + 1;
  }
  return count;
}
