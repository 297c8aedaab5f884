// The renderer's shared stream buffer, surfaces and cached state changes.
#include "engine/render/render_gl.h"

#include <cstddef>
#include <cstring>

#include "engine/render/blend.h"
#include "engine/render/graphic.h"
#include "engine/system/system.h"

namespace render_gl {

// Capacity of the shared stream buffer, in vertices; drawStream starts again at the beginning when
// a draw does not fit.
static constexpr int32_t kStreamVertices = 16384;

Device &device() {
  // A function-local static, so one Device exists for the process, built on the first call.
  static Device instance;
  return instance;
}

static void describeStreamLayout() {
  GLsizei stride = sizeof(Vertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, (void *)offsetof(Vertex, x));
  glEnableVertexAttribArray(1);
  // Size GL_BGRA reads the four packed colour bytes in BGRA order, normalised to 0..1. Attribute
  // locations 0-3 must match the shader inputs.
  glVertexAttribPointer(1, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        (void *)offsetof(Vertex, colour));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, (void *)offsetof(Vertex, u0));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, (void *)offsetof(Vertex, u1));
}

bool createObjects() {
  Device &d = device();
  if (!createPrograms()) return false;
  glGenVertexArrays(1, &d.vao);
  glBindVertexArray(d.vao);
  glGenBuffers(1, &d.vbo);
  glBindBuffer(GL_ARRAY_BUFFER, d.vbo);
  // Storage is allocated without data; writeRing fills it range by range.
  glBufferData(GL_ARRAY_BUFFER, kStreamVertices * sizeof(Vertex), nullptr, GL_STREAM_DRAW);
  describeStreamLayout();
  d.streamUsed = 0;
  // Both samplers start at nearest filtering. bindTexture later changes only sampler 0's filter
  // and wrap.
  glGenSamplers(2, d.samplers);
  for (GLuint sampler : d.samplers) {
    glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  }
  glBindSampler(0, d.samplers[0]);
  glBindSampler(1, d.samplers[1]);
  // Any error recorded during creation and not yet read shows up in this single check.
  return glGetError() == GL_NO_ERROR;
}

void destroyObjects() {
  Device &d = device();
  // Sampler 0 stands for both because the two samplers are created together.
  if (d.samplers[0]) glDeleteSamplers(2, d.samplers);
  if (d.vbo) glDeleteBuffers(1, &d.vbo);
  if (d.vao) glDeleteVertexArrays(1, &d.vao);
  destroyPrograms();
  d.samplers[0] = d.samplers[1] = d.vbo = d.vao = 0;
}

GLint glRow(const Surface &s, int32_t top, int32_t height) {
  // GL counts rows from the bottom, so bottom-up surfaces flip them. Example: height 1080 with top
  // 0 and height 100 gives row 980.
  return s.topDown ? top : s.height - top - height;
}

void scissorRect(const Surface &s, int32_t left, int32_t top, int32_t width, int32_t height) {
  glEnable(GL_SCISSOR_TEST);
  glScissor(left, glRow(s, top, height), width, height);
}

// Draws never reach outside the viewport, so the scissor test is only on for a clip rectangle.
void applyScissor() {
  Device &d = device();
  // The clip rectangle holds back-buffer pixels, so it is used only while the back buffer is
  // current.
  if (d.currentIsBackBuffer && d.clipEnabled)
    scissorRect(d.current, d.clipLeft, d.clipTop, d.clipWidth, d.clipHeight);
  else
    glDisable(GL_SCISSOR_TEST);
}

void bindSurface(const Surface &surface, bool isBackBuffer, const View &view) {
  Device &d = device();
  d.current = surface;
  d.currentIsBackBuffer = isBackBuffer;
  d.currentView = view;
  // Bumping viewVersion changes every program's cached view key, so the next useView uploads again
  // even for the same view kind.
  d.viewVersion++;
  glBindFramebuffer(GL_FRAMEBUFFER, surface.framebuffer);
  glViewport(surface.viewportLeft, glRow(surface, surface.viewportTop, surface.viewportHeight),
             surface.viewportWidth, surface.viewportHeight);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, surface.alphaWrites ? GL_TRUE : GL_FALSE);
  applyScissor();
}

void clearRect(int32_t left, int32_t top, int32_t width, int32_t height, float red, float green,
               float blue, float alpha) {
  // glClear ignores the viewport, so a scissor limits it to the rectangle; the depth buffer is
  // cleared too when the device has one. applyScissor then restores the clip state.
  scissorRect(device().current, left, top, width, height);
  glClearColor(red, green, blue, alpha);
  glClear(GL_COLOR_BUFFER_BIT | (device().withDepth ? GL_DEPTH_BUFFER_BIT : 0));
  applyScissor();
}

// A clear covers the viewport (within the clip), not the whole framebuffer.
void clearCurrent(float red, float green, float blue, float alpha) {
  Device &d = device();
  const Surface &s = d.current;
  if (d.currentIsBackBuffer && d.clipEnabled)
    clearRect(d.clipLeft, d.clipTop, d.clipWidth, d.clipHeight, red, green, blue, alpha);
  else
    clearRect(s.viewportLeft, s.viewportTop, s.viewportWidth, s.viewportHeight, red, green, blue,
              alpha);
}

Program &currentProgram() {
  Device &d = device();
  int64_t mode = d.cache.get(KStateSlot::Mode);
  // A cached mode outside the program range falls back to the colour program.
  return d.programs[mode >= 0 && mode < kModeCount ? mode : kModeColour];
}

void resetCaches() {
  Device &d = device();
  d.cache.reset();
  for (Program &program : d.programs) program.cache.reset();
}

void useMode(int32_t mode) {
  Device &d = device();
  // glUseProgram is called only when the cache reports a changed mode.
  if (d.cache.update(KStateSlot::Mode, mode)) glUseProgram(d.programs[mode].id);
}

// Logical pixels (through the view) to device coordinates of the current surface.
static KAffine2D logicalToDevice(const Device &d) {
  const Surface &s = d.current;
  const View &v = d.currentView;
  // The view rotates and zooms about the projection's centre, then translates, then maps to device
  // coordinates. Example: a bottom-up 640x480 projection sends x 0 and 640 to -1 and +1, and y 0
  // and 480 to +1 and -1.
  KAffine2D view = pivotTransform(s.projectionWidth / 2, s.projectionHeight / 2, v.angle, v.zoom);
  view.tx += v.tx;
  view.ty += v.ty;
  KAffine2D toDevice;
  toDevice.a = 2.0f / s.projectionWidth;
  toDevice.d = (s.topDown ? 2.0f : -2.0f) / s.projectionHeight;
  toDevice.tx = -1.0f;
  toDevice.ty = s.topDown ? -1.0f : 1.0f;
  return combine(view, toDevice);
}

// Framebuffer pixels to device coordinates of the current viewport.
static KAffine2D screenToDevice(const Device &d) {
  const Surface &s = d.current;
  KAffine2D t;
  t.a = 2.0f / s.viewportWidth;
  // Coordinates are relative to the viewport's origin. Example: viewport left 240 and width 1440
  // send pixel x 240 to -1 and x 1680 to +1.
  t.tx = -1.0f - 2.0f * s.viewportLeft / s.viewportWidth;
  float sign = s.topDown ? 1.0f : -1.0f;
  t.d = sign * 2.0f / s.viewportHeight;
  t.ty = -sign - sign * 2.0f * s.viewportTop / s.viewportHeight;
  return t;
}

static KAffine2D viewMatrix(const Device &d, int32_t viewKind) {
  switch (viewKind) {
    case kViewLogical:
      return logicalToDevice(d);
    case kViewLogicalNegY: {
      KAffine2D negate;
      negate.d = -1;
      // Y is negated before the logical mapping is applied.
      return combine(negate, logicalToDevice(d));
    }
    case kViewScreen:
      return screenToDevice(d);
    default:
      return KAffine2D();
  }
}

void useView(int32_t viewKind) {
  Device &d = device();
  Program &program = currentProgram();
  // The key packs the view version with the kind, so keys stay distinct only while kinds are below
  // 8.
  if (!program.cache.update(KStateSlot::View, static_cast<int64_t>(d.viewVersion) * 8 + viewKind))
    return;
  float matrix[9];
  toMatrix3(viewMatrix(d, viewKind), matrix);
  glUniformMatrix3fv(program.uView, 1, GL_FALSE, matrix);
}

GLint glWrapMode(int32_t wrap) {
  if (wrap == K_WRAP_REPEAT) return GL_REPEAT;
  if (wrap == K_WRAP_MIRROR) return GL_MIRRORED_REPEAT;
  return GL_CLAMP_TO_EDGE;
}

void bindTexture(GLuint texture, int32_t filter, int32_t wrap) {
  Device &d = device();
  // Texture 0 unbinds and leaves filter and wrap untouched.
  if (d.cache.update(KStateSlot::Texture, texture)) glBindTexture(GL_TEXTURE_2D, texture);
  if (texture == 0) return;
  if (d.cache.update(KStateSlot::Filter, filter)) {
    GLint glFilter = filter == K_FILTER_LINEAR ? GL_LINEAR : GL_NEAREST;
    // Filter and wrap go to sampler 0, which overrides the texture's own parameters on unit 0.
    glSamplerParameteri(d.samplers[0], GL_TEXTURE_MIN_FILTER, glFilter);
    glSamplerParameteri(d.samplers[0], GL_TEXTURE_MAG_FILTER, glFilter);
  }
  if (d.cache.update(KStateSlot::Wrap, wrap)) {
    glSamplerParameteri(d.samplers[0], GL_TEXTURE_WRAP_S, glWrapMode(wrap));
    glSamplerParameteri(d.samplers[0], GL_TEXTURE_WRAP_T, glWrapMode(wrap));
  }
}

GLenum glBlendFactor(int32_t factor) {
  // The table's order must match the K_BLEND_* values it is indexed by; an index out of range
  // yields GL_ONE.
  static const GLenum kFactors[] = {GL_ZERO,
                                    GL_ONE,
                                    GL_DST_COLOR,
                                    GL_ONE_MINUS_DST_COLOR,
                                    GL_SRC_ALPHA,
                                    GL_ONE_MINUS_SRC_ALPHA,
                                    GL_DST_ALPHA,
                                    GL_ONE_MINUS_DST_ALPHA,
                                    GL_SRC_ALPHA_SATURATE,
                                    GL_SRC_COLOR,
                                    GL_ONE_MINUS_SRC_COLOR};
  if (factor < 0 || factor > K_BLEND_INV_SRC_COLOR) return GL_ONE;
  return kFactors[factor];
}

void setBlending(bool on, int32_t sourceFactor, int32_t destinationFactor) {
  Device &d = device();
  if (d.cache.update(KStateSlot::Blending, on ? 1 : 0)) {
    if (on)
      glEnable(GL_BLEND);
    else
      glDisable(GL_BLEND);
  }
  // The key source*16+destination stays unique while each factor is below 16. Factors are set only
  // while blending is on.
  if (on && d.cache.update(KStateSlot::BlendFactors, sourceFactor * 16 + destinationFactor))
    glBlendFunc(glBlendFactor(sourceFactor), glBlendFactor(destinationFactor));
}

void setWorld(const KAffine2D *transform) {
  Program &program = currentProgram();
  // Only a null transform is cached, as identity, and uploaded once until it changes; a non-null
  // transform is uploaded on every call.
  if (!program.cache.update(KStateSlot::WorldIdentity, transform ? 0 : 1) && !transform) return;
  float matrix[9];
  toMatrix3(transform ? *transform : KAffine2D(), matrix);
  glUniformMatrix3fv(program.uWorld, 1, GL_FALSE, matrix);
}

void writeRing(GLuint buffer, int64_t offset, int64_t size, const void *bytes) {
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  // At offset 0, the whole buffer is invalidated so earlier draws can keep their old storage.
  // Later offsets write unsynchronized into a range that no draw has used since the last wrap.
  GLbitfield access = GL_MAP_WRITE_BIT | (offset == 0 ? GL_MAP_INVALIDATE_BUFFER_BIT
                                                      : GL_MAP_INVALIDATE_RANGE_BIT |
                                                            GL_MAP_UNSYNCHRONIZED_BIT);
  void *target = glMapBufferRange(GL_ARRAY_BUFFER, offset, size, access);
  // If mapping fails, nothing is copied.
  if (!target) return;
  memcpy(target, bytes, static_cast<size_t>(size));
  glUnmapBuffer(GL_ARRAY_BUFFER);
}

void drawStream(GLenum primitive, const Vertex *vertices, int32_t count) {
  Device &d = device();
  glBindVertexArray(d.vao);
  // When the draw does not fit, it goes to the start of the buffer. Example: with 16380 vertices
  // used, a 6-vertex draw is written at 0.
  if (d.streamUsed + count > kStreamVertices) d.streamUsed = 0;
  writeRing(d.vbo, d.streamUsed * sizeof(Vertex), count * sizeof(Vertex), vertices);
  glDrawArrays(primitive, d.streamUsed, count);
  d.streamUsed += count;
  // Every stream draw is counted, and getDrawCallCount reports the total.
  d.drawCalls++;
}

}  // namespace render_gl
