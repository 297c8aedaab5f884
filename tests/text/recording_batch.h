// A KBatch that records what the fonts hand it, so layout tests see every quad and every
// page change without a graphics device.
#pragma once

#include <vector>

#include "engine/render/batch.h"

class KGraphic;

struct RecordedQuad {
  KGraphic *page;
  float sx1, sy1, sx2, sy2;  // source region
  float x, y;                // top-left corner drawn (after zoom about the centre)
  float zoom, alpha;
};

class RecordingBatch final : public KBatch {
 public:
  std::vector<RecordedQuad> quads;
  int begins = 0, ends = 0;
  KGraphic *page = nullptr;
  bool active = false;

  void clear() {
    quads.clear();
    begins = ends = 0;
  }

  bool allocate(int32_t) override { return true; }
  bool allocateVertices(int32_t, int32_t) override { return true; }
  void freeBuffers() override {}
  // As the real batch: a null picture leaves it idle and every add is ignored.
  void begin(KGraphic *picture) override {
    begins++;
    page = picture;
    active = picture != nullptr;
  }
  void end() override {
    ends++;
    active = false;
  }
  void addTriangle(float, float, float, float, float, float, float, float, float, float) override {}
  void addRect(float, float, float, float, float, float, float, float) override {}
  void addRegion(float, float, float, float, int16_t, int16_t, bool, bool) override {}
  void addRegionFx(float, float, float, float, float, float, float, float, float, bool, bool, float,
                   float) override {}
  void addRegionScaled(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float zoom, float alpha,
                       float centreX, float centreY) override {
    if (!active || zoom <= 0 || alpha <= 0) return;
    float w = sx2 - sx1, h = sy2 - sy1;
    float pivotX = dx + w / 2 + centreX, pivotY = dy + h / 2 + centreY;
    quads.push_back({page, sx1, sy1, sx2, sy2, pivotX - w / 2 * zoom, pivotY - h / 2 * zoom, zoom, alpha});
  }
  void addRegionToQuad(float sx1, float sy1, float sx2, float, float, float sy3, float, float, float dx1, float dy1,
                       float, float, float, float, float, float) override {
    if (active) quads.push_back({page, sx1, sy1, sx2, sy3, dx1, dy1, 1, 1});
  }
  void addScreenTriangle(const KScreenVertex *) override {}
  void addScreenQuad(const KScreenVertex *) override {}
  void addScreenTriangles(const KScreenVertex *, int32_t) override {}
  bool lockStatic() override { return false; }
  void setStaticVertex(int32_t, float, float, float, float, float, float, float, float) override {}
  void unlockStatic() override {}
  void drawStatic(int32_t, int32_t, KGraphic *) override {}
  bool takeLost() override { return false; }
};
