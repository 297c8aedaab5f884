// Shared helpers of the particle tests: elements made of plain fields, settings from file
// text, and a batch that records the quads it is given.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/batch.h"
#include "media/particle_elements.h"
#include "media/particle_params.h"

namespace particle_test {

// An element as emitters see it.
struct FakeElement {
  HoParticleParams params;
  bool hasParams = true;
  float x = 0, y = 0, alpha = 1;
  HoParticleSprite sprite;  // picture null: no loaded image
  int32_t columns = 1;      // frames side by side in the sprite; a particle shows frame age % columns
};

inline HoElement *asElement(FakeElement &element) { return reinterpret_cast<HoElement *>(&element); }

class FakeElements : public HoParticleElements {
 public:
  const HoParticleParams *particleParams(const HoElement *element) override;
  void position(const HoElement *element, float *x, float *y) override;
  float alpha(const HoElement *element) override;
  bool sprite(const HoElement *element, int32_t time, HoParticleSprite *sprite) override;
};

// Settings from the text of a particles file, over the defaults.
HoParticleParams paramsFrom(const std::string &text);

struct RecordedQuad {
  float source[8];       // x, y of each corner
  float destination[8];  // x, y of each corner
  uint32_t colour;       // of the picture when the quad was added, 0xAARRGGBB
};

// Records addRegionToQuad with the bound picture's colour (a KGraphicGL); ignores the rest.
class RecordingBatch : public KBatch {
 public:
  std::vector<RecordedQuad> quads;
  int32_t begins = 0, ends = 0;

  bool allocate(int32_t) override { return true; }
  bool allocateVertices(int32_t, int32_t) override { return true; }
  void freeBuffers() override {}
  void begin(KGraphic *picture) override;
  void end() override { ends++; }
  void addTriangle(float, float, float, float, float, float, float, float, float, float) override {}
  void addRect(float, float, float, float, float, float, float, float) override {}
  void addRegion(float, float, float, float, int16_t, int16_t, bool, bool) override {}
  void addRegionFx(float, float, float, float, float, float, float, float, float, bool, bool, float,
                   float) override {}
  void addRegionScaled(float, float, float, float, float, float, float, float, float,
                       float) override {}
  void addRegionToQuad(float sx1, float sy1, float sx2, float sy2, float sx3, float sy3, float sx4,
                       float sy4, float dx1, float dy1, float dx2, float dy2, float dx3, float dy3,
                       float dx4, float dy4) override;
  void addScreenTriangle(const KScreenVertex[3]) override {}
  void addScreenQuad(const KScreenVertex[4]) override {}
  void addScreenTriangles(const KScreenVertex *, int32_t) override {}
  bool lockStatic() override { return false; }
  void setStaticVertex(int32_t, float, float, float, float, float, float, float, float) override {}
  void unlockStatic() override {}
  void drawStatic(int32_t, int32_t, KGraphic *) override {}
  bool takeLost() override { return false; }

 private:
  KGraphic *picture_ = nullptr;
};

}  // namespace particle_test

namespace particle_test {
// Lines of the in-memory log that contain text.
int logLinesWith(const std::string &text);
}  // namespace particle_test
