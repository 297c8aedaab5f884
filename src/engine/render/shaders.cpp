// The renderer's shader programs: one per mode, built from one source with the mode fixed, so
// that no fragment pays for a branch.
#include "engine/render/render_gl.h"
#include "engine/system/system.h"

namespace render_gl {

// Position z is read only in mode 3, where it is passed on flat as the plain flag. The transform
// always uses (x, y, 1), applies the world matrix before the view matrix, and fixes depth at 0.
static const char *kVertexShader = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec4 a_colour;
layout(location = 2) in vec2 a_uv0;
layout(location = 3) in vec2 a_uv1;
uniform mat3 u_view;
uniform mat3 u_world;
noperspective out vec4 v_colour;
noperspective out vec2 v_uv0;
#if MODE == 3
// Batched coloured shapes mark their vertices with z = 1: they ignore the texture.
flat out float v_plain;
#elif MODE == 2
noperspective out vec2 v_uv1;
#endif
void main() {
  vec3 p = u_view * (u_world * vec3(a_position.xy, 1.0));
  gl_Position = vec4(p.xy, 0.0, 1.0);
  v_colour = a_colour;
  v_uv0 = a_uv0;
#if MODE == 3
  v_plain = a_position.z;
#elif MODE == 2
  v_uv1 = a_uv1;
#endif
}
)";

// Only what a mode uses is passed on: every varying costs setup per triangle. Everything is
// flat 2D (w = 1), so interpolation needs no perspective division.
static const char *kFragmentShader = R"(
noperspective in vec4 v_colour;
noperspective in vec2 v_uv0;
#if MODE == 3
flat in float v_plain;
#elif MODE == 2
noperspective in vec2 v_uv1;
#endif
uniform sampler2D u_tex0;
uniform sampler2D u_tex1;
out vec4 o_colour;
void main() {
#if MODE == 0
  o_colour = v_colour;
#elif MODE == 1
  o_colour = v_colour * texture(u_tex0, v_uv0);
#elif MODE == 2
  o_colour = v_colour * texture(u_tex0, v_uv0) * texture(u_tex1, v_uv1);
#else
  o_colour = v_colour * mix(texture(u_tex0, v_uv0), vec4(1.0), v_plain);
#endif
}
)";

// Prepends a header that sets the GLSL version and defines MODE, so each body's #if blocks keep
// only that mode's code. The header for any mode index fits easily in 64 bytes. When compilation
// fails, the info log is written to the log and 0 is returned.
static GLuint compileShader(GLenum kind, const char *body, int32_t mode) {
  char header[64];
  snprintf(header, sizeof header, "#version 330 core\n#define MODE %d\n", mode);
  const char *sources[2] = {header, body};
  GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 2, sources, nullptr);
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

static bool createProgram(Program &program, int32_t mode) {
  GLuint vertex = compileShader(GL_VERTEX_SHADER, kVertexShader, mode);
  GLuint fragment = compileShader(GL_FRAGMENT_SHADER, kFragmentShader, mode);
  // Both shaders are compiled before either result is checked, so both are deleted on failure.
  // glDeleteShader silently ignores a 0 name.
  if (!vertex || !fragment) {
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    return false;
  }
  program.id = glCreateProgram();
  glAttachShader(program.id, vertex);
  glAttachShader(program.id, fragment);
  glLinkProgram(program.id);
  // Deleting right after linking is allowed: attached shaders are only flagged for deletion and go
  // with the program.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = 0;
  glGetProgramiv(program.id, GL_LINK_STATUS, &ok);
  // On link failure program.id stays set, so destroyPrograms still deletes it.
  if (!ok) {
    KSystem::log("D3D8: shader program link failed, ERROR");
    return false;
  }
  // The program must be current for glUniform1i. The samplers are tied to texture units 0 and 1
  // once, here. A sampler a mode compiles out gives location -1, which glUniform ignores.
  glUseProgram(program.id);
  program.uView = glGetUniformLocation(program.id, "u_view");
  program.uWorld = glGetUniformLocation(program.id, "u_world");
  glUniform1i(glGetUniformLocation(program.id, "u_tex0"), 0);
  glUniform1i(glGetUniformLocation(program.id, "u_tex1"), 1);
  // Marks this program's View and WorldIdentity slots unknown, so the first useView and setWorld
  // load its uniforms.
  program.cache.reset();
  return true;
}

bool createPrograms() {
  // Stops at the first failing mode; the programs after it keep id 0 and the ones before it stay
  // built until destroyPrograms.
  for (int32_t mode = 0; mode < kModeCount; mode++)
    if (!createProgram(device().programs[mode], mode)) return false;
  return true;
}

void destroyPrograms() {
  for (Program &program : device().programs) {
    if (program.id) glDeleteProgram(program.id);
    // Zeroing the id makes a second call, or a call after a partial build, skip programs already
    // deleted.
    program.id = 0;
  }
}

}  // namespace render_gl
