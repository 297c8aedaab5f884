// OpenGL objects and state shared by the renderer's source files (not part of the engine API).
#pragma once

#include <epoxy/gl.h>

#include <cstdint>

#include "engine/render/geometry.h"
#include "engine/render/render_device.h"
#include "engine/render/state_cache.h"

namespace render_gl {

// The vertex of KGraphic draws: position in logical pixels, 0xAARRGGBB colour, two stages.
struct Vertex {
  float x, y;
  uint32_t colour;
  float u0, v0, u1, v1;
};

// Shader modes.
constexpr int32_t kModeColour = 0;        // vertex colour only
constexpr int32_t kModeTexture = 1;       // texture x colour
constexpr int32_t kModeMasked = 2;        // texture x colour x second texture
constexpr int32_t kModeTextureOrPlain = 3;  // as 1, but vertices with z = 1 ignore the texture
constexpr int32_t kModeCount = 4;

// The program of one mode, with the view and world transform it has loaded (cache slots View
// and WorldIdentity).
struct Program {
  GLuint id = 0;
  GLint uView = -1, uWorld = -1;
  KStateCache cache;  // device-wide slots; View and WorldIdentity live in each Program
};

// Which matrix maps vertex positions to the device.
constexpr int32_t kViewLogical = 0;      // logical pixels through the current 2D view
constexpr int32_t kViewLogicalNegY = 1;  // the same for positions stored with y negated
constexpr int32_t kViewScreen = 2;       // framebuffer pixels, no view
constexpr int32_t kViewDevice = 3;       // device coordinates -1..1 over the viewport

// A 2D view: about the surface's centre, turn by angle degrees, zoom, translate.
struct View {
  float tx = 0, ty = 0, angle = 0, zoom = 1;
};

// A framebuffer drawing goes to. Rectangles are in framebuffer pixels from the top-left.
struct Surface {
  GLuint framebuffer = 0;
  int32_t width = 0, height = 0;
  bool topDown = false;      // row 0 is the picture's top (our framebuffers); false for the window's
  bool alphaWrites = false;  // false keeps alpha at 1 (back buffer, targets without alpha)
  int32_t viewportLeft = 0, viewportTop = 0, viewportWidth = 0, viewportHeight = 0;
  float projectionWidth = 0, projectionHeight = 0;  // the logical size the view maps over
};

struct Device {
  bool ready = false;
  bool withDepth = false;
  KRenderCaps caps;
  Program programs[kModeCount];
  GLuint vao = 0, vbo = 0;
  GLuint samplers[2] = {0, 0};
  int32_t streamUsed = 0;  // vertices written into vbo since it was last orphaned
  uint32_t drawCalls = 0;

  // The back buffer and the game area in it.
  GLuint offscreenFramebuffer = 0, offscreenColour = 0;
  Surface backBuffer;
  int32_t logicalWidth = 1024, logicalHeight = 768;
  float scale = 1;
  View windowView;
  bool clipEnabled = false;
  int32_t clipLeft = 0, clipTop = 0, clipWidth = 0, clipHeight = 0;  // back-buffer pixels
  float clearColour[4] = {0, 0, 0, 1};

  // Where drawing goes now.
  Surface current;
  View currentView;
  bool currentIsBackBuffer = true;
  uint32_t viewVersion = 0;  // bumped whenever the current view or surface changes
  KStateCache cache;  // device-wide slots; View and WorldIdentity live in each Program
};

Device &device();

// Compiles the programs and makes the shared buffers; false (logged) on failure.
bool createObjects();
void destroyObjects();
bool createPrograms();
void destroyPrograms();

// Binds the surface: framebuffer, viewport, colour mask, scissor (the clip on the back buffer).
void bindSurface(const Surface &surface, bool isBackBuffer, const View &view);
// Updates the scissor from the clip state of the current surface (off without a clip).
void applyScissor();
// Scissor on, to a rectangle of the surface (pixels from the top-left).
void scissorRect(const Surface &surface, int32_t left, int32_t top, int32_t width, int32_t height);
// Clears a rectangle of the current surface, then restores the scissor.
void clearRect(int32_t left, int32_t top, int32_t width, int32_t height, float red, float green,
               float blue, float alpha);
// GL's row of a rectangle's lower edge on the surface.
GLint glRow(const Surface &surface, int32_t top, int32_t height);
// Clears the current viewport (within the clip) to a colour.
void clearCurrent(float red, float green, float blue, float alpha);

// Every cached state unknown, the programs' included.
void resetCaches();
// State changes through the cache. useMode comes first: views and world transforms are
// per program.
Program &currentProgram();
void useMode(int32_t mode);
void useView(int32_t viewKind);
// texture 0 unbinds. filter K_FILTER_*, wrap K_WRAP_*.
void bindTexture(GLuint texture, int32_t filter, int32_t wrap);
void setBlending(bool on, int32_t sourceFactor, int32_t destinationFactor);
// Null: the identity.
void setWorld(const KAffine2D *transform);
// Writes bytes at offset of a vertex ring buffer without waiting for draws still reading it:
// offset 0 discards the whole buffer, later offsets never overwrite what was drawn before.
void writeRing(GLuint buffer, int64_t offset, int64_t size, const void *bytes);
// Sends vertices through the shared stream buffer.
void drawStream(GLenum primitive, const Vertex *vertices, int32_t count);

// Every batch: clear the pending vertices (frame end) / give up device buffers (shutdown).
void clearBatchesPending();
void releaseBatchBuffers();

GLenum glBlendFactor(int32_t factor);
GLint glWrapMode(int32_t wrap);

}  // namespace render_gl
