// The renderer's OpenGL program, shared stream buffer and cached state changes.
#include "engine/render/render_gl.h"

#include <cstddef>

#include "engine/render/blend.h"
#include "engine/render/graphic.h"
#include "engine/system/system.h"

namespace render_gl {

static constexpr int32_t kStreamVertices = 16384;

static const char *kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec4 a_colour;
layout(location = 2) in vec2 a_uv0;
layout(location = 3) in vec2 a_uv1;
uniform mat3 u_view;
uniform mat3 u_world;
uniform int u_mode;
out vec4 v_colour;
out vec2 v_uv0;
out vec2 v_uv1;
out float v_plain;
void main() {
  vec3 p = u_view * (u_world * vec3(a_position.xy, 1.0));
  gl_Position = vec4(p.xy, 0.0, 1.0);
  v_colour = a_colour;
  v_uv0 = a_uv0;
  v_uv1 = a_uv1;
  v_plain = (u_mode == 1) ? a_position.z : 0.0;
}
)";

static const char *kFragmentShader = R"(#version 330 core
in vec4 v_colour;
in vec2 v_uv0;
in vec2 v_uv1;
in float v_plain;
uniform int u_mode;
uniform sampler2D u_tex0;
uniform sampler2D u_tex1;
out vec4 o_colour;
void main() {
  vec4 c = v_colour;
  if (u_mode != 0 && v_plain < 0.5) c *= texture(u_tex0, v_uv0);
  if (u_mode == 2) c *= texture(u_tex1, v_uv1);
  o_colour = c;
}
)";

Device &device() {
  static Device instance;
  return instance;
}

static GLuint compileShader(GLenum kind, const char *source) {
  GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char info[512] = "";
    glGetShaderInfoLog(shader, sizeof info, nullptr, info);
    KSystem::log("D3D8: shader compilation failed: %s, ERROR", info);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

static bool createProgram(Device &d) {
  GLuint vertex = compileShader(GL_VERTEX_SHADER, kVertexShader);
  GLuint fragment = compileShader(GL_FRAGMENT_SHADER, kFragmentShader);
  if (!vertex || !fragment) {
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    return false;
  }
  d.program = glCreateProgram();
  glAttachShader(d.program, vertex);
  glAttachShader(d.program, fragment);
  glLinkProgram(d.program);
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = 0;
  glGetProgramiv(d.program, GL_LINK_STATUS, &ok);
  if (!ok) {
    KSystem::log("D3D8: shader program link failed, ERROR");
    return false;
  }
  glUseProgram(d.program);
  d.uView = glGetUniformLocation(d.program, "u_view");
  d.uWorld = glGetUniformLocation(d.program, "u_world");
  d.uMode = glGetUniformLocation(d.program, "u_mode");
  glUniform1i(glGetUniformLocation(d.program, "u_tex0"), 0);
  glUniform1i(glGetUniformLocation(d.program, "u_tex1"), 1);
  return true;
}

static void describeStreamLayout() {
  GLsizei stride = sizeof(Vertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, (void *)offsetof(Vertex, x));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        (void *)offsetof(Vertex, colour));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, (void *)offsetof(Vertex, u0));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, (void *)offsetof(Vertex, u1));
}

bool createObjects() {
  Device &d = device();
  if (!createProgram(d)) return false;
  glGenVertexArrays(1, &d.vao);
  glBindVertexArray(d.vao);
  glGenBuffers(1, &d.vbo);
  glBindBuffer(GL_ARRAY_BUFFER, d.vbo);
  glBufferData(GL_ARRAY_BUFFER, kStreamVertices * sizeof(Vertex), nullptr, GL_STREAM_DRAW);
  describeStreamLayout();
  d.streamUsed = 0;
  glGenSamplers(2, d.samplers);
  for (GLuint sampler : d.samplers) {
    glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  }
  glBindSampler(0, d.samplers[0]);
  glBindSampler(1, d.samplers[1]);
  return glGetError() == GL_NO_ERROR;
}

void destroyObjects() {
  Device &d = device();
  if (d.samplers[0]) glDeleteSamplers(2, d.samplers);
  if (d.vbo) glDeleteBuffers(1, &d.vbo);
  if (d.vao) glDeleteVertexArrays(1, &d.vao);
  if (d.program) glDeleteProgram(d.program);
  d.samplers[0] = d.samplers[1] = d.vbo = d.vao = d.program = 0;
}

GLint glRow(const Surface &s, int32_t top, int32_t height) {
  return s.topDown ? top : s.height - top - height;
}

void scissorRect(const Surface &s, int32_t left, int32_t top, int32_t width, int32_t height) {
  glScissor(left, glRow(s, top, height), width, height);
}

void applyScissor() {
  Device &d = device();
  const Surface &s = d.current;
  if (d.currentIsBackBuffer && d.clipEnabled)
    scissorRect(s, d.clipLeft, d.clipTop, d.clipWidth, d.clipHeight);
  else
    scissorRect(s, s.viewportLeft, s.viewportTop, s.viewportWidth, s.viewportHeight);
}

void bindSurface(const Surface &surface, bool isBackBuffer, const View &view) {
  Device &d = device();
  d.current = surface;
  d.currentIsBackBuffer = isBackBuffer;
  d.currentView = view;
  d.viewVersion++;
  glBindFramebuffer(GL_FRAMEBUFFER, surface.framebuffer);
  glViewport(surface.viewportLeft, glRow(surface, surface.viewportTop, surface.viewportHeight),
             surface.viewportWidth, surface.viewportHeight);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, surface.alphaWrites ? GL_TRUE : GL_FALSE);
  glEnable(GL_SCISSOR_TEST);
  applyScissor();
}

Surface gameAreaSurface() { return device().backBuffer; }

void clearCurrent(float red, float green, float blue, float alpha) {
  glClearColor(red, green, blue, alpha);
  glClear(GL_COLOR_BUFFER_BIT | (device().withDepth ? GL_DEPTH_BUFFER_BIT : 0));
}

void useMode(int32_t mode) {
  Device &d = device();
  if (d.cache.update(KStateSlot::Mode, mode)) glUniform1i(d.uMode, mode);
}

// Logical pixels (through the view) to device coordinates of the current surface.
static KAffine2D logicalToDevice(const Device &d) {
  const Surface &s = d.current;
  const View &v = d.currentView;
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
  if (!d.cache.update(KStateSlot::View, static_cast<int64_t>(d.viewVersion) * 8 + viewKind))
    return;
  float matrix[9];
  toMatrix3(viewMatrix(d, viewKind), matrix);
  glUniformMatrix3fv(d.uView, 1, GL_FALSE, matrix);
}

GLint glWrapMode(int32_t wrap) {
  if (wrap == K_WRAP_REPEAT) return GL_REPEAT;
  if (wrap == K_WRAP_MIRROR) return GL_MIRRORED_REPEAT;
  return GL_CLAMP_TO_EDGE;
}

void bindTexture(GLuint texture, int32_t filter, int32_t wrap) {
  Device &d = device();
  if (d.cache.update(KStateSlot::Texture, texture)) glBindTexture(GL_TEXTURE_2D, texture);
  if (texture == 0) return;
  if (d.cache.update(KStateSlot::Filter, filter)) {
    GLint glFilter = filter == K_FILTER_LINEAR ? GL_LINEAR : GL_NEAREST;
    glSamplerParameteri(d.samplers[0], GL_TEXTURE_MIN_FILTER, glFilter);
    glSamplerParameteri(d.samplers[0], GL_TEXTURE_MAG_FILTER, glFilter);
  }
  if (d.cache.update(KStateSlot::Wrap, wrap)) {
    glSamplerParameteri(d.samplers[0], GL_TEXTURE_WRAP_S, glWrapMode(wrap));
    glSamplerParameteri(d.samplers[0], GL_TEXTURE_WRAP_T, glWrapMode(wrap));
  }
}

GLenum glBlendFactor(int32_t factor) {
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
  if (on && d.cache.update(KStateSlot::BlendFactors, sourceFactor * 16 + destinationFactor))
    glBlendFunc(glBlendFactor(sourceFactor), glBlendFactor(destinationFactor));
}

void setWorld(const KAffine2D *transform) {
  Device &d = device();
  if (!d.cache.update(KStateSlot::WorldIdentity, transform ? 0 : 1) && !transform) return;
  float matrix[9];
  toMatrix3(transform ? *transform : KAffine2D(), matrix);
  glUniformMatrix3fv(d.uWorld, 1, GL_FALSE, matrix);
}

void drawStream(GLenum primitive, const Vertex *vertices, int32_t count) {
  Device &d = device();
  glBindVertexArray(d.vao);
  glBindBuffer(GL_ARRAY_BUFFER, d.vbo);
  if (d.streamUsed + count > kStreamVertices) {
    // Orphan the buffer so the driver need not wait for draws still reading it.
    glBufferData(GL_ARRAY_BUFFER, kStreamVertices * sizeof(Vertex), nullptr, GL_STREAM_DRAW);
    d.streamUsed = 0;
  }
  glBufferSubData(GL_ARRAY_BUFFER, d.streamUsed * sizeof(Vertex), count * sizeof(Vertex), vertices);
  glDrawArrays(primitive, d.streamUsed, count);
  d.streamUsed += count;
  d.drawCalls++;
}

}  // namespace render_gl
