// KBatchGL: the OpenGL sprite batch (renderer internal; the engine uses KBatch).
#pragma once

#include <epoxy/gl.h>

#include "engine/render/batch.h"
#include "engine/render/geometry.h"

class KGraphicGL;

class KBatchGL final : public KBatch {
 public:
  KBatchGL();
  ~KBatchGL() override;

  bool allocate(int32_t quads) override;
  bool allocateVertices(int32_t count, int32_t kind) override;
  void freeBuffers() override;
  void begin(KGraphic *picture) override;
  void end() override;
  void addTriangle(float x1, float y1, float x2, float y2, float x3, float y3, float red,
                   float green, float blue, float alpha) override;
  void addRect(float x1, float y1, float x2, float y2, float red, float green, float blue,
               float alpha) override;
  void addRegion(float sx1, float sy1, float sx2, float sy2, int16_t dx, int16_t dy, bool flipX,
                 bool flipY) override;
  void addRegionFx(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float angle,
                   float zoom, float alpha, bool flipX, bool flipY, float centreX,
                   float centreY) override;
  void addRegionScaled(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float zoom,
                       float alpha, float centreX, float centreY) override;
  void addRegionToQuad(float sx1, float sy1, float sx2, float sy2, float sx3, float sy3, float sx4,
                       float sy4, float dx1, float dy1, float dx2, float dy2, float dx3, float dy3,
                       float dx4, float dy4) override;
  void addScreenTriangle(const KScreenVertex vertices[3]) override;
  void addScreenQuad(const KScreenVertex vertices[4]) override;
  void addScreenTriangles(const KScreenVertex *vertices, int32_t count) override;
  bool lockStatic() override;
  void setStaticVertex(int32_t index, float x, float y, float z, float nx, float ny, float nz,
                       float u, float v) override;
  void unlockStatic() override;
  void drawStatic(int32_t first, int32_t count, KGraphic *picture) override;
  bool takeLost() override;

  // Ring state, for tests.
  int32_t capacity() const { return capacity_; }
  int32_t firstPending() const { return first_; }
  int32_t pendingCount() const { return pending_; }
  bool isActive() const { return active_; }

  // Pending state dropped (frame end) / device buffers given up (shutdown), for every batch.
  static void clearAllPending();
  static void releaseAllBuffers();

 private:
  // Room for n more vertices after the pending ones, flushing the ring when full.
  bool makeRoom(int32_t n);
  // One vertex at the end of the pending ones; plain vertices ignore the texture.
  void put(float x, float y, uint32_t colour, float u, float v, bool plain);
  void putQuad(const KQuadCorners &quad, uint32_t colour);
  bool createDeviceBuffer();
  void describeLayout();
  int32_t vertexSize() const;

  KBatchGL *next_ = nullptr;
  KBatchGL *previous_ = nullptr;
  int32_t capacity_ = 0;
  int32_t kind_ = K_BATCH_WORLD;
  GLuint buffer_ = 0, vao_ = 0;
  uint8_t *screenVertices_ = nullptr;  // kind 0 memory copy
  uint8_t *worldVertices_ = nullptr;   // kind 1 memory copy
  uint8_t *lockedStatic_ = nullptr;    // kind 2 while locked
  KGraphicGL *picture_ = nullptr;
  float textureWidth_ = 1, textureHeight_ = 1;
  int32_t first_ = 0, pending_ = 0;
  bool lost_ = false, active_ = false;
  bool plainPending_ = false;  // coloured shapes among the pending vertices
};
