// KBatch: many quads of one picture collected into a vertex ring and drawn with one call.
#pragma once

#include <cstdint>

class KGraphic;

// Vertex kinds, fixed at allocation.
constexpr int32_t K_BATCH_SCREEN = 0;  // "DYNTL": back-buffer pixels, bypass the view
constexpr int32_t K_BATCH_WORLD = 1;   // "DYNL": logical pixels, through the view like KGraphic
constexpr int32_t K_BATCH_STATIC = 2;  // "STAT3D": static geometry written between lock/unlock

// One vertex of the pre-transformed primitives (back-buffer pixels; colour 0xAARRGGBB).
struct KScreenVertex {
  float x = 0, y = 0;
  uint32_t colour = 0xffffffff;
  float u = 0, v = 0;
};

class KBatch {
 public:
  static KBatch *create();
  virtual ~KBatch() = default;
  // Room for quads quads of kind K_BATCH_WORLD.
  virtual bool allocate(int32_t quads) = 0;
  // False (logged) for an unknown kind or when the device buffer cannot be made.
  virtual bool allocateVertices(int32_t count, int32_t kind) = 0;
  virtual void freeBuffers() = 0;
  // Ignored when picture is null or there is no buffer (the batch stays inactive).
  virtual void begin(KGraphic *picture) = 0;
  // Draws the pending vertices in one call and becomes inactive.
  virtual void end() = 0;
  // Coloured shapes (0..1 per channel), drawn without the texture; skipped when alpha <= 0.
  virtual void addTriangle(float x1, float y1, float x2, float y2, float x3, float y3, float red,
                           float green, float blue, float alpha) = 0;
  virtual void addRect(float x1, float y1, float x2, float y2, float red, float green, float blue,
                       float alpha) = 0;
  virtual void addRegion(float sx1, float sy1, float sx2, float sy2, int16_t dx, int16_t dy,
                         bool flipX, bool flipY) = 0;
  virtual void addRegionFx(float sx1, float sy1, float sx2, float sy2, float dx, float dy,
                           float angle, float zoom, float alpha, bool flipX, bool flipY,
                           float centreX, float centreY) = 0;
  // The text renderer's call: nothing when zoom <= 0 or alpha <= 0.
  virtual void addRegionScaled(float sx1, float sy1, float sx2, float sy2, float dx, float dy,
                               float zoom, float alpha, float centreX, float centreY) = 0;
  // Source and destination quads corner by corner in order around them.
  virtual void addRegionToQuad(float sx1, float sy1, float sx2, float sy2, float sx3, float sy3,
                               float sx4, float sy4, float dx1, float dy1, float dx2, float dy2,
                               float dx3, float dy3, float dx4, float dy4) = 0;
  // Pre-transformed primitives, K_BATCH_SCREEN only; texture coordinates are 0..1.
  virtual void addScreenTriangle(const KScreenVertex vertices[3]) = 0;
  // Corners in order around the quad.
  virtual void addScreenQuad(const KScreenVertex vertices[4]) = 0;
  // count vertices, three per triangle (a trailing partial triangle is dropped).
  virtual void addScreenTriangles(const KScreenVertex *vertices, int32_t count) = 0;
  // K_BATCH_STATIC: write vertices between lockStatic and unlockStatic.
  virtual bool lockStatic() = 0;
  virtual void setStaticVertex(int32_t index, float x, float y, float z, float nx, float ny,
                               float nz, float u, float v) = 0;
  virtual void unlockStatic() = 0;
  // count vertices from first (clamped to the capacity) as a triangle list with picture.
  virtual void drawStatic(int32_t first, int32_t count, KGraphic *picture) = 0;
  // True once after the device buffer was lost.
  virtual bool takeLost() = 0;
};
