// The sprite batch: quads built in a memory ring and sent to the device once per end().
#include "engine/render/batch_gl.h"

#include <cstddef>
#include <cstring>

#include "engine/render/graphic_gl.h"
#include "engine/system/system.h"

using render_gl::device;

namespace {

// "DYNTL": framebuffer pixels. z is 0, or 1 for coloured shapes drawn without the texture.
struct ScreenVertex {
  // put writes rhw as 1 for every vertex.
  float x, y, z, rhw;
  uint32_t colour;
  float u, v;
};
// "DYNL": logical pixels with y negated, the world space of pictures; z as above.
struct WorldVertex {
  float x, negY, z;
  uint32_t colour;
  float u, v;
};
// "STAT3D": static geometry.
struct StaticVertex {
  float x, y, z, nx, ny, nz, u, v;
};

// These sizes are the strides vertexSize returns and the basis of the byte counts in
// allocateVertices, createDeviceBuffer and end.
static_assert(sizeof(ScreenVertex) == 28 && sizeof(WorldVertex) == 24 && sizeof(StaticVertex) == 32);

// Indexed by kind_, and used only in the log line of createDeviceBuffer.
const char *const kKindNames[] = {"DYNTL", "DYNL", "STAT3D"};

// Head of the list of every live KBatchGL; clearAllPending and releaseAllBuffers walk it.
KBatchGL *g_firstBatch = nullptr;

}  // namespace

// All three renderer kinds share the GL batch. Any other kind gives null, so callers must check
// the result.
KBatch *KBatch::create() {
  switch (KGraphic::getRendererKind()) {
    case K_RENDERER_DIRECT3D8:
    case K_RENDERER_OPENGL:
    case K_RENDERER_DIRECT3D9:
      return new KBatchGL();
    default:
      return nullptr;
  }
}

// Each new batch is pushed at the head of the global list; the destructor unlinks it.
KBatchGL::KBatchGL() {
  next_ = g_firstBatch;
  if (g_firstBatch) g_firstBatch->previous_ = this;
  g_firstBatch = this;
}

// Unlinks by joining the neighbours' pointers, and moves the head on when this batch is first.
KBatchGL::~KBatchGL() {
  freeBuffers();
  if (previous_)
    previous_->next_ = next_;
  else
    g_firstBatch = next_;
  if (next_) next_->previous_ = previous_;
}

// The stride for kind_; any kind that is neither screen nor world counts as static.
int32_t KBatchGL::vertexSize() const {
  if (kind_ == K_BATCH_SCREEN) return sizeof(ScreenVertex);
  if (kind_ == K_BATCH_WORLD) return sizeof(WorldVertex);
  return sizeof(StaticVertex);
}

// Six vertices per quad, because each quad is stored as two triangles. For example, 100 quads give
// 600 world vertices.
bool KBatchGL::allocate(int32_t quads) { return allocateVertices(quads * 6, K_BATCH_WORLD); }

bool KBatchGL::allocateVertices(int32_t count, int32_t kind) {
  freeBuffers();
  // freeBuffers runs first, so a rejected call leaves the batch with no buffers at all.
  if (kind < K_BATCH_SCREEN || kind > K_BATCH_STATIC || count <= 0) return false;
  kind_ = kind;
  capacity_ = count;
  size_t bytes = static_cast<size_t>(count) * vertexSize();
  // Only the two dynamic kinds get a copy in memory. Static vertices are written straight into the
  // mapped device buffer.
  if (kind == K_BATCH_SCREEN) screenVertices_ = new uint8_t[bytes];
  if (kind == K_BATCH_WORLD) worldVertices_ = new uint8_t[bytes];
  return createDeviceBuffer();
}

// Every kind has attribute 0, the position x, y, z at offset 0, and attribute 2, the texture
// coordinates. Attribute 1, the packed colour, is set up only for the dynamic kinds; static
// batches get it as a constant in drawStatic.
void KBatchGL::describeLayout() {
  GLsizei stride = vertexSize();
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
  if (kind_ == K_BATCH_STATIC) {
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, (void *)offsetof(StaticVertex, u));
    return;
  }
  size_t colour = kind_ == K_BATCH_SCREEN ? offsetof(ScreenVertex, colour)
                                          : offsetof(WorldVertex, colour);
  glEnableVertexAttribArray(1);
  // Size GL_BGRA makes GL read the packed 0xAARRGGBB colour as blue, green, red and alpha bytes,
  // each normalised to 0..1.
  glVertexAttribPointer(1, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, stride, (void *)colour);
  glEnableVertexAttribArray(2);
  // In both dynamic layouts the texture coordinates directly follow the 4-byte colour.
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, (void *)(colour + 4));
}

bool KBatchGL::createDeviceBuffer() {
  GLenum error = GL_INVALID_OPERATION;
  // Computed in 64 bits, so a huge count is refused by the INT32_MAX check instead of overflowing.
  int64_t bytes = static_cast<int64_t>(capacity_) * vertexSize();
  if (device().ready && bytes <= INT32_MAX) {
    // Clears older errors, so the glGetError after describeLayout reports only failures from this
    // creation.
    while (glGetError() != GL_NO_ERROR) {
    }
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &buffer_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBufferData(GL_ARRAY_BUFFER, bytes, nullptr,
                 kind_ == K_BATCH_STATIC ? GL_STATIC_DRAW : GL_DYNAMIC_DRAW);
    describeLayout();
    error = glGetError();
    if (error == GL_NO_ERROR) return true;
    glDeleteBuffers(1, &buffer_);
    glDeleteVertexArrays(1, &vao_);
    buffer_ = vao_ = 0;
  }
  // Reached when creation failed, and also when the device is not ready or the size is too large;
  // in those two cases error stays GL_INVALID_OPERATION.
  KSystem::log("D3D8: CreateVertexBuffer returned 0x%X for %d %s vertices, error", error,
               capacity_, kKindNames[kind_]);
  return false;
}

void KBatchGL::freeBuffers() {
  // GL objects are deleted only while the device is ready; otherwise their handles are just
  // dropped. The memory copies are freed in every case.
  if (device().ready) {
    unlockStatic();
    if (buffer_) glDeleteBuffers(1, &buffer_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
  }
  buffer_ = vao_ = 0;
  lockedStatic_ = nullptr;
  delete[] screenVertices_;
  delete[] worldVertices_;
  screenVertices_ = worldVertices_ = nullptr;
  capacity_ = first_ = pending_ = 0;
  active_ = false;
}

void KBatchGL::begin(KGraphic *picture) {
  // With no picture or no device buffer, active_ stays false, so makeRoom refuses every add until
  // a valid begin.
  if (!picture || !buffer_) return;
  picture_ = static_cast<KGraphicGL *>(picture);
  float tw = picture_->getTexCoordWidth(), th = picture_->getTexCoordHeight();
  // Zero or negative texture extents become 1, so the divisions by them give usable texture
  // coordinates.
  textureWidth_ = tw > 0 ? tw : 1;
  textureHeight_ = th > 0 ? th : 1;
  pending_ = 0;
  plainPending_ = false;
  active_ = true;
}

void KBatchGL::end() {
  // An inactive batch, or one with nothing pending, draws nothing but still becomes inactive.
  bool draw = active_ && pending_ > 0;
  active_ = false;
  if (!draw) {
    plainPending_ = false;
    return;
  }
  render_gl::Device &d = device();
  if (d.ready && buffer_) {
    // plainPending_ chooses the mode that can also draw the untextured shapes, which put marks
    // with z = 1.
    render_gl::useMode(plainPending_ ? render_gl::kModeTextureOrPlain : render_gl::kModeTexture);
    render_gl::useView(kind_ == K_BATCH_SCREEN ? render_gl::kViewScreen
                                               : render_gl::kViewLogicalNegY);
    if (picture_->bindForDraw(true, nullptr)) {
      int32_t size = vertexSize();
      const uint8_t *memory = kind_ == K_BATCH_SCREEN ? screenVertices_ : worldVertices_;
      glBindVertexArray(vao_);
      // Only the pending span is uploaded, at the same byte offset in the device buffer, and drawn
      // from vertex first_. Example: 24-byte world vertices with first_ 600 and 6 pending write
      // 144 bytes at offset 14400.
      render_gl::writeRing(buffer_, first_ * size, pending_ * size, memory + first_ * size);
      glDrawArrays(GL_TRIANGLES, first_, pending_);
      d.drawCalls++;
    }
  }
  // The ring start moves past these vertices even when the draw was skipped, so they are not sent
  // again. Example: capacity 600, first_ 594 and 6 pending give first_ 0.
  first_ = (first_ + pending_) % capacity_;
  pending_ = 0;
  plainPending_ = false;
}

bool KBatchGL::makeRoom(int32_t n) {
  // False outside begin/end, for static batches, and when n vertices could never fit.
  if (!active_ || kind_ == K_BATCH_STATIC || capacity_ < n) return false;
  // When n more vertices would run past the capacity, the pending ones are drawn and the ring
  // restarts at 0 with the same picture. begin clears pending_, so no draw spans the wrap.
  if (capacity_ < first_ + pending_ + n) {
    KGraphicGL *picture = picture_;
    end();
    begin(picture);
    first_ = 0;
  }
  return true;
}

void KBatchGL::put(float x, float y, uint32_t colour, float u, float v, bool plain) {
  // Callers reserve room with makeRoom first, which keeps index below capacity_.
  int32_t index = first_ + pending_++;
  float z = plain ? 1.0f : 0.0f;
  plainPending_ = plainPending_ || plain;
  // World vertices store -y, matching the negated-y logical view that end selects.
  if (kind_ == K_BATCH_SCREEN)
    reinterpret_cast<ScreenVertex *>(screenVertices_)[index] = {x, y, z, 1, colour, u, v};
  else
    reinterpret_cast<WorldVertex *>(worldVertices_)[index] = {x, -y, z, colour, u, v};
}

// Logical pixels to what the batch stores: screen batches bypass the view, so they apply the
// game area's scale and offset themselves.
static void toStored(int32_t kind, float *x, float *y) {
  // Example: scale 2 and viewport left 80 turn logical x 10 into stored x 100.
  if (kind != K_BATCH_SCREEN) return;
  const render_gl::Device &d = device();
  *x = *x * d.scale + static_cast<float>(d.backBuffer.viewportLeft);
  *y = *y * d.scale + static_cast<float>(d.backBuffer.viewportTop);
}

void KBatchGL::putQuad(const KQuadCorners &quad, uint32_t colour) {
  // Corners 0,1,2 and 0,2,3 split the quad into two triangles that share the 0-2 diagonal.
  static const int kCorners[6] = {0, 1, 2, 0, 2, 3};
  for (int corner : kCorners) {
    float x = quad.x[corner], y = quad.y[corner];
    toStored(kind_, &x, &y);
    put(x, y, colour, quad.u[corner], quad.v[corner], false);
  }
}

void KBatchGL::addTriangle(float x1, float y1, float x2, float y2, float x3, float y3, float red,
                           float green, float blue, float alpha) {
  // Shapes get u and v of 0 and the plain flag, so end draws them without the texture.
  if (alpha <= 0 || !makeRoom(3)) return;
  uint32_t colour = packColour(red, green, blue, alpha);
  float xs[3] = {x1, x2, x3}, ys[3] = {y1, y2, y3};
  for (int i = 0; i < 3; i++) {
    toStored(kind_, &xs[i], &ys[i]);
    put(xs[i], ys[i], colour, 0, 0, true);
  }
}

void KBatchGL::addRect(float x1, float y1, float x2, float y2, float red, float green, float blue,
                       float alpha) {
  if (alpha <= 0 || !makeRoom(6)) return;
  uint32_t colour = packColour(red, green, blue, alpha);
  static const int kCorners[6] = {0, 1, 2, 0, 2, 3};
  // The corners run (x1,y1), (x2,y1), (x2,y2), (x1,y2) around the rectangle.
  float xs[4] = {x1, x2, x2, x1}, ys[4] = {y1, y1, y2, y2};
  for (int corner : kCorners) {
    float x = xs[corner], y = ys[corner];
    toStored(kind_, &x, &y);
    put(x, y, colour, 0, 0, true);
  }
}

void KBatchGL::addRegion(float sx1, float sy1, float sx2, float sy2, int16_t dx, int16_t dy,
                         bool flipX, bool flipY) {
  if (!makeRoom(6)) return;
  KQuadCorners quad;
  // The destination has the source's width and height, so the region is drawn at 1:1 size, with
  // alpha 1.
  regionQuad(sx1, sy1, sx2, sy2, dx, dy, dx + (sx2 - sx1), dy + (sy2 - sy1), flipX, flipY,
             textureWidth_, textureHeight_, &quad);
  putQuad(quad, picture_->vertexColour(1));
}

void KBatchGL::addRegionFx(float sx1, float sy1, float sx2, float sy2, float dx, float dy,
                           float angle, float zoom, float alpha, bool flipX, bool flipY,
                           float centreX, float centreY) {
  if (!makeRoom(6)) return;
  float w = sx2 - sx1, h = sy2 - sy1;
  KQuadCorners quad;
  regionQuad(sx1, sy1, sx2, sy2, dx, dy, dx + w, dy + h, flipX, flipY, textureWidth_,
             textureHeight_, &quad);
  // The pivot is the destination's centre shifted by centreX and centreY; it is the point passed
  // to pivotTransform along with angle and zoom.
  transformQuad(pivotTransform(dx + w / 2 + centreX, dy + h / 2 + centreY, angle, zoom), &quad);
  putQuad(quad, picture_->vertexColour(alpha));
}

void KBatchGL::addRegionScaled(float sx1, float sy1, float sx2, float sy2, float dx, float dy,
                               float zoom, float alpha, float centreX, float centreY) {
  if (zoom <= 0 || alpha <= 0 || !makeRoom(6)) return;
  float w = sx2 - sx1, h = sy2 - sy1;
  // Example: a 20x10 region at dx 0, dy 0 with zoom 2 and no centre offset spans -10..30 by
  // -5..15, scaled about its centre (10,5).
  float px = dx + w / 2 + centreX, py = dy + h / 2 + centreY;
  float hw = w / 2 * zoom, hh = h / 2 * zoom;
  KQuadCorners quad;
  regionQuad(sx1, sy1, sx2, sy2, px - hw, py - hh, px + hw, py + hh, false, false, textureWidth_,
             textureHeight_, &quad);
  putQuad(quad, picture_->vertexColour(alpha));
}

void KBatchGL::addRegionToQuad(float sx1, float sy1, float sx2, float sy2, float sx3, float sy3,
                               float sx4, float sy4, float dx1, float dy1, float dx2, float dy2,
                               float dx3, float dy3, float dx4, float dy4) {
  if (!makeRoom(6)) return;
  float tw = textureWidth_, th = textureHeight_;
  // Source corners are divided by the texture extents to give texture coordinates. putQuad pairs
  // them with the destination corners by index, so both must be in the same order.
  KQuadCorners quad = {{dx1, dx2, dx3, dx4},
                       {dy1, dy2, dy3, dy4},
                       {sx1 / tw, sx2 / tw, sx3 / tw, sx4 / tw},
                       {sy1 / th, sy2 / th, sy3 / th, sy4 / th}};
  putQuad(quad, picture_->vertexColour(1));
}

void KBatchGL::addScreenTriangles(const KScreenVertex *vertices, int32_t count) {
  // Screen vertices are taken as already in back-buffer pixels, so toStored is not applied to
  // them.
  if (kind_ != K_BATCH_SCREEN || !vertices) return;
  // Vertices are taken three at a time, and a leftover one or two are dropped. Each triangle
  // reserves its own room, so a long list can span several draws when the ring wraps.
  for (int32_t i = 0; i + 3 <= count; i += 3) {
    if (!makeRoom(3)) return;
    for (int32_t j = i; j < i + 3; j++)
      put(vertices[j].x, vertices[j].y, vertices[j].colour, vertices[j].u, vertices[j].v, false);
  }
}

void KBatchGL::addScreenTriangle(const KScreenVertex vertices[3]) {
  addScreenTriangles(vertices, 3);
}

void KBatchGL::addScreenQuad(const KScreenVertex vertices[4]) {
  if (!vertices) return;
  // Split along the 0-2 diagonal, as putQuad does.
  KScreenVertex triangles[6] = {vertices[0], vertices[1], vertices[2],
                                vertices[0], vertices[2], vertices[3]};
  addScreenTriangles(triangles, 6);
}

bool KBatchGL::lockStatic() {
  if (kind_ != K_BATCH_STATIC || !buffer_ || !device().ready) return false;
  // A second lock returns the mapping that is already open.
  if (lockedStatic_) return true;
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  // Maps the whole buffer for writing; setStaticVertex writes into this mapping until
  // unlockStatic.
  lockedStatic_ = static_cast<uint8_t *>(glMapBufferRange(
      GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(capacity_) * sizeof(StaticVertex),
      GL_MAP_WRITE_BIT));
  return lockedStatic_ != nullptr;
}

void KBatchGL::setStaticVertex(int32_t index, float x, float y, float z, float nx, float ny,
                               float nz, float u, float v) {
  // A write without a lock, or at an index outside 0..capacity_-1, is ignored.
  if (!lockedStatic_ || index < 0 || index >= capacity_) return;
  StaticVertex vertex = {x, y, z, nx, ny, nz, u, v};
  memcpy(lockedStatic_ + static_cast<size_t>(index) * sizeof(StaticVertex), &vertex,
         sizeof vertex);
}

void KBatchGL::unlockStatic() {
  if (!lockedStatic_) return;
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  glUnmapBuffer(GL_ARRAY_BUFFER);
  lockedStatic_ = nullptr;
}

void KBatchGL::drawStatic(int32_t first, int32_t count, KGraphic *picture) {
  // Refused while the buffer is mapped, because GL does not draw from a mapped buffer.
  if (kind_ != K_BATCH_STATIC || !buffer_ || lockedStatic_ || !picture || !device().ready) return;
  if (first < 0) first = 0;
  if (first > capacity_) first = capacity_;
  // Example: capacity 300, first 250 and count 100 draw vertices 250..299.
  if (count > capacity_ - first) count = capacity_ - first;
  if (count <= 0) return;
  auto *graphic = static_cast<KGraphicGL *>(picture);
  render_gl::useMode(render_gl::kModeTexture);
  render_gl::useView(render_gl::kViewLogicalNegY);
  if (!graphic->bindForDraw(true, nullptr)) return;
  uint32_t c = graphic->vertexColour(1);
  // Static vertices carry no colour: the picture's colour is the constant attribute.
  glVertexAttrib4f(1, (c >> 16 & 0xff) / 255.0f, (c >> 8 & 0xff) / 255.0f, (c & 0xff) / 255.0f,
                   (c >> 24) / 255.0f);
  glBindVertexArray(vao_);
  glDrawArrays(GL_TRIANGLES, first, count);
  device().drawCalls++;
}

bool KBatchGL::takeLost() {
  // Reports a lost buffer once, then clears the flag.
  bool lost = lost_;
  lost_ = false;
  return lost;
}

void KBatchGL::clearAllPending() {
  // Drops the queued vertices of every live batch without drawing them and leaves each batch
  // inactive.
  for (KBatchGL *b = g_firstBatch; b; b = b->next_) {
    b->pending_ = 0;
    b->active_ = false;
  }
}

void KBatchGL::releaseAllBuffers() {
  // Deletes every batch's GL objects but keeps its memory copy and capacity. With buffer_ at 0,
  // begin and lockStatic refuse that batch.
  for (KBatchGL *b = g_firstBatch; b; b = b->next_) {
    b->unlockStatic();
    if (b->buffer_) glDeleteBuffers(1, &b->buffer_);
    if (b->vao_) glDeleteVertexArrays(1, &b->vao_);
    b->buffer_ = b->vao_ = 0;
    b->active_ = false;
    b->pending_ = 0;
  }
}

namespace render_gl {
// Free functions that let render_gl code reach the batch list through KBatchGL's static members.
void clearBatchesPending() { KBatchGL::clearAllPending(); }
void releaseBatchBuffers() { KBatchGL::releaseAllBuffers(); }
}  // namespace render_gl
