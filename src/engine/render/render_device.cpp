// The device layer the window drives: set-up, back buffer, game area, views, clipping, frames.
#include "engine/render/render_device.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/render/blend.h"
#include "engine/render/graphic_gl.h"
#include "engine/system/system.h"

using render_gl::device;
using render_gl::Device;

// Starts from default caps so that nothing from an earlier init survives. The one GL size limit
// serves as both maximum width and maximum height. The renderer text is truncated to fit
// adapterName and is empty when the driver returns null.
static void readCaps(KRenderCaps &caps) {
  caps = KRenderCaps();
  caps.s3tc = epoxy_has_gl_extension("GL_EXT_texture_compression_s3tc");
  GLint maxSize = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
  caps.maxTextureWidth = caps.maxTextureHeight = maxSize;
  const char *renderer = reinterpret_cast<const char *>(glGetString(GL_RENDERER));
  snprintf(caps.adapterName, sizeof caps.adapterName, "%s", renderer ? renderer : "");
  if (epoxy_has_gl_extension("GL_NVX_gpu_memory_info")) {
    GLint kilobytes = 0;
    glGetIntegerv(0x9048 /* GPU_MEMORY_INFO_TOTAL_AVAILABLE_MEMORY_NVX */, &kilobytes);
    // Kilobytes are converted in 64 bits, then capped at UINT32_MAX, so larger memory reports the
    // cap.
    caps.videoMemoryBytes = static_cast<uint32_t>(std::min<int64_t>(kilobytes * 1024LL, UINT32_MAX));
  }
  // Block-compressed pictures are decoded on the CPU when the driver lacks S3TC, so every
  // picture format is available; targets are always 32-bit.
  for (bool &available : caps.textureFormats) available = true;
  // Only the two 32-bit slots are set; the DXT slots of targetFormats stay false.
  caps.targetFormats[K_FORMAT_X8R8G8B8] = caps.targetFormats[K_FORMAT_A8R8G8B8] = true;
}

// The back buffer's viewport is the game area; the view maps over the logical size. Like a
// back buffer without alpha, it reads as opaque to blending: a framebuffer that has an alpha
// channel gets its alpha writes masked off (kept at 1), which costs some speed.
static void setBackBufferFramebuffer(GLuint framebuffer, int32_t width, int32_t height,
                                     bool topDown, bool hasAlpha) {
  Device &d = device();
  render_gl::Surface &bb = d.backBuffer;
  bb.framebuffer = framebuffer;
  bb.width = width;
  bb.height = height;
  bb.topDown = topDown;
  // A framebuffer with alpha gets alphaWrites false, and bindSurface turns that into a colour mask
  // with alpha writes off.
  bb.alphaWrites = !hasAlpha;
  bb.viewportLeft = bb.viewportTop = 0;
  bb.viewportWidth = width;
  bb.viewportHeight = height;
  bb.projectionWidth = static_cast<float>(d.logicalWidth);
  bb.projectionHeight = static_cast<float>(d.logicalHeight);
  // The game area becomes the whole buffer, so scale is buffer width over logical width until
  // setGameArea overrides it. Example: width 1280 with logical width 640 gives 2. The clip is
  // dropped because its pixel rectangle was built for the old area.
  d.scale = static_cast<float>(width) / d.logicalWidth;
  d.clipEnabled = false;
  // Rebinding is immediate only while the back buffer is the current target of a ready device;
  // otherwise the next bindSurface of the back buffer applies these values.
  if (d.currentIsBackBuffer && d.ready) render_gl::bindSurface(bb, true, d.windowView);
}

// Whether the window's own framebuffer keeps an alpha channel.
static bool windowHasAlpha() {
  GLint previous = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  // The previous binding is saved so it can be restored afterwards. Pending errors are drained so
  // that the glGetError checks below see only the query's own result.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  while (glGetError() != GL_NO_ERROR) {
  }
  GLint bits = 0;
  bool known = false;
  // Back-left is tried first, then front-left; the first query without an error decides.
  for (GLenum buffer : {GL_BACK_LEFT, GL_FRONT_LEFT}) {
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, buffer,
                                          GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE, &bits);
    if (glGetError() == GL_NO_ERROR) {
      known = true;
      break;
    }
  }
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
  return !known || bits > 0;  // unknown: mask alpha to be safe
}

// An offscreen framebuffer with one colour renderbuffer; true when complete.
static bool makeOffscreen(GLenum format, int32_t width, int32_t height) {
  Device &d = device();
  // The new names overwrite the stored ones, so callers delete the old offscreen objects first.
  // The new framebuffer is left bound even when it is incomplete.
  glGenRenderbuffers(1, &d.offscreenColour);
  glBindRenderbuffer(GL_RENDERBUFFER, d.offscreenColour);
  glRenderbufferStorage(GL_RENDERBUFFER, format, width, height);
  glGenFramebuffers(1, &d.offscreenFramebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, d.offscreenFramebuffer);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                            d.offscreenColour);
  return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

static void deleteOffscreen() {
  Device &d = device();
  if (d.offscreenFramebuffer) glDeleteFramebuffers(1, &d.offscreenFramebuffer);
  if (d.offscreenColour) glDeleteRenderbuffers(1, &d.offscreenColour);
  // Names are reset to zero so that a second call deletes nothing.
  d.offscreenFramebuffer = d.offscreenColour = 0;
}

bool KRenderDevice::init(bool withDepth) {
  Device &d = device();
  // Calling init again first tears the device down completely.
  if (d.ready) shutdown();
  // epoxy_gl_version reports major*10+minor, so 33 means 3.3; the log splits the value back into
  // major and minor.
  if (epoxy_gl_version() < 33) {
    KSystem::log("D3D8: OpenGL 3.3 is needed, the context offers %d.%d, ERROR",
                 epoxy_gl_version() / 10, epoxy_gl_version() % 10);
    return false;
  }
  if (!render_gl::createObjects()) {
    KSystem::log("D3D8: cannot make the renderer's shaders and buffers, ERROR");
    // Objects created before the failure are released; destroyObjects skips names that are still
    // zero.
    render_gl::destroyObjects();
    return false;
  }
  d.withDepth = withDepth;
  readCaps(d.caps);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  // ready and currentIsBackBuffer must be set before setBackBufferFramebuffer and beginFrame, or
  // both would skip the bind.
  d.ready = true;
  d.drawCalls = 0;
  d.windowView = render_gl::View();
  GLint viewport[4] = {0, 0, 0, 0};
  // The window size is taken from the context's current viewport and clamped to at least 1, so the
  // scale and projection never divide by zero.
  glGetIntegerv(GL_VIEWPORT, viewport);
  d.currentIsBackBuffer = true;
  setBackBufferFramebuffer(0, std::max(1, viewport[2]), std::max(1, viewport[3]), false,
                           windowHasAlpha());
  beginFrame();
  return true;
}

void KRenderDevice::shutdown() {
  Device &d = device();
  if (!d.ready) return;
  // Picture textures and batch buffers go before the shared programs, buffers and samplers, and
  // framebuffer 0 is bound last.
  KGraphicGL::releaseAllDeviceObjects();
  render_gl::releaseBatchBuffers();
  deleteOffscreen();
  render_gl::destroyObjects();
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  d.ready = false;
}

bool KRenderDevice::isReady() { return device().ready; }
const KRenderCaps &KRenderDevice::getCaps() { return device().caps; }

void KRenderDevice::overrideCaps(bool s3tc, bool nonSquareTextures) {
  device().caps.s3tc = s3tc;
  device().caps.nonSquareTextures = nonSquareTextures;
}

void KRenderDevice::useWindowBackBuffer(int32_t width, int32_t height) {
  if (!device().ready) return;
  deleteOffscreen();
  setBackBufferFramebuffer(0, width, height, false, windowHasAlpha());
}

bool KRenderDevice::useOffscreenBackBuffer(int32_t width, int32_t height) {
  Device &d = device();
  if (!d.ready) return false;
  deleteOffscreen();
  // Without alpha if the driver can render to that, else with alpha masked off.
  bool hasAlpha = !makeOffscreen(GL_RGB8, width, height);
  if (hasAlpha) {
    deleteOffscreen();
    makeOffscreen(GL_RGBA8, width, height);
  }
  // The status is read from whatever framebuffer makeOffscreen left bound. On failure, the current
  // surface's framebuffer is bound again.
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    KSystem::log("D3D8: cannot make the %dx%d offscreen back buffer, ERROR", width, height);
    deleteOffscreen();
    glBindFramebuffer(GL_FRAMEBUFFER, d.current.framebuffer);
    return false;
  }
  // Starts opaque black; its alpha stays 1 like a back buffer without alpha.
  glDisable(GL_SCISSOR_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  d.currentIsBackBuffer = true;
  // The offscreen surface is top-down, so glRow uses rows as given and logicalToDevice flips the
  // sign of Y.
  setBackBufferFramebuffer(d.offscreenFramebuffer, width, height, true, hasAlpha);
  render_gl::bindSurface(d.backBuffer, true, d.windowView);
  return true;
}

void KRenderDevice::setGameArea(int32_t logicalWidth, int32_t logicalHeight, int32_t left,
                                int32_t top, int32_t width, int32_t height, float scale) {
  Device &d = device();
  // Sizes are clamped to at least 1 and a non-positive scale becomes 1, keeping later divisions
  // finite.
  d.logicalWidth = std::max(1, logicalWidth);
  d.logicalHeight = std::max(1, logicalHeight);
  d.scale = scale > 0 ? scale : 1;
  render_gl::Surface &bb = d.backBuffer;
  bb.viewportLeft = left;
  bb.viewportTop = top;
  bb.viewportWidth = std::max(1, width);
  bb.viewportHeight = std::max(1, height);
  bb.projectionWidth = static_cast<float>(d.logicalWidth);
  bb.projectionHeight = static_cast<float>(d.logicalHeight);
  // The stored clip is in back-buffer pixels of the old area, so clipping is turned off until
  // setClipRect runs again.
  d.clipEnabled = false;
  if (d.currentIsBackBuffer && d.ready) render_gl::bindSurface(bb, true, d.windowView);
}

void KRenderDevice::beginFrame() {
  Device &d = device();
  if (!d.ready) return;
  // The back buffer is bound with the remembered window view; the cache reset then makes the next
  // draws set every state again.
  render_gl::bindSurface(d.backBuffer, true, d.windowView);
  resetStateCache();
}

void KRenderDevice::endFrame() {
  if (!device().ready) return;
  // Render targets still open are ended before the batches' pending state is cleared.
  KGraphicGL::endOpenTargets();
  render_gl::clearBatchesPending();
}

void KRenderDevice::finishFrame() {
  if (device().ready) glFinish();
}

void KRenderDevice::setClearColor(float red, float green, float blue, float alpha) {
  // The colour is only stored, so this also works before init; setWorldView's clear reads it.
  float *c = device().clearColour;
  c[0] = red;
  c[1] = green;
  c[2] = blue;
  c[3] = alpha;
}

void KRenderDevice::setWorldView(float tx, float ty, float angle, float zoom, bool clear) {
  Device &d = device();
  if (!d.ready) return;
  render_gl::View view{tx, ty, angle, zoom};
  // Only a back-buffer view is remembered; a render target keeps its view for this binding alone.
  if (d.currentIsBackBuffer) d.windowView = view;
  render_gl::bindSurface(d.current, d.currentIsBackBuffer, view);
  if (clear)
    render_gl::clearCurrent(d.clearColour[0], d.clearColour[1], d.clearColour[2],
                            d.clearColour[3]);
}

void KRenderDevice::setClipRect(bool enabled, float x1, float y1, float x2, float y2) {
  Device &d = device();
  d.clipEnabled = enabled;
  if (enabled) {
    // Each edge is clamped to the logical area, with x2 and y2 never below x1 and y1, so width and
    // height are never negative. Example: logical 640x480, scale 2 and game-area left 80 turn x1
    // -10 and x2 700 into 0 and 640, giving clipLeft 80 and clipWidth 1280.
    float w = static_cast<float>(d.logicalWidth), h = static_cast<float>(d.logicalHeight);
    x1 = std::clamp(x1, 0.0f, w);
    x2 = std::clamp(x2, x1, w);
    y1 = std::clamp(y1, 0.0f, h);
    y2 = std::clamp(y2, y1, h);
    const render_gl::Surface &bb = d.backBuffer;
    // Each edge is rounded separately and the size taken as the difference, so rectangles sharing
    // an edge meet without a gap.
    int32_t left = static_cast<int32_t>(std::lround(x1 * d.scale));
    int32_t top = static_cast<int32_t>(std::lround(y1 * d.scale));
    d.clipLeft = bb.viewportLeft + left;
    d.clipTop = bb.viewportTop + top;
    d.clipWidth = static_cast<int32_t>(std::lround(x2 * d.scale)) - left;
    d.clipHeight = static_cast<int32_t>(std::lround(y2 * d.scale)) - top;
  }
  // When a render target is current, the scissor waits until the back buffer is bound again.
  if (d.ready && d.currentIsBackBuffer) render_gl::applyScissor();
}

void KRenderDevice::clearOutsideGameArea() {
  Device &d = device();
  if (!d.ready) return;
  // The current surface, its kind and its view are saved, so drawing resumes on the same target
  // afterwards.
  render_gl::Surface saved = d.current;
  bool savedIsBackBuffer = d.currentIsBackBuffer;
  render_gl::View savedView = d.currentView;
  const render_gl::Surface &bb = d.backBuffer;
  render_gl::bindSurface(bb, true, d.windowView);
  int32_t right = bb.viewportLeft + bb.viewportWidth, bottom = bb.viewportTop + bb.viewportHeight;
  // The bars are the top and bottom strips at full width, then the left and right strips beside
  // the area. Example: a 1920x1080 buffer with area left 240 and width 1440 gives zero-height top
  // and bottom strips, which are skipped, and side bars 240 wide at x 0 and 1680.
  const int32_t bars[4][4] = {{0, 0, bb.width, bb.viewportTop},
                              {0, bottom, bb.width, bb.height - bottom},
                              {0, bb.viewportTop, bb.viewportLeft, bb.viewportHeight},
                              {right, bb.viewportTop, bb.width - right, bb.viewportHeight}};
  for (const auto &bar : bars)
    if (bar[2] > 0 && bar[3] > 0) render_gl::clearRect(bar[0], bar[1], bar[2], bar[3], 0, 0, 0, 1);
  render_gl::bindSurface(saved, savedIsBackBuffer, savedView);
}

void KRenderDevice::fillGameArea(float red, float green, float blue, float alpha) {
  Device &d = device();
  if (!d.ready) return;
  // Colour-only program with the device view, so the quad's corners at ±1 span the whole viewport
  // of the current surface, whatever the world view.
  render_gl::useMode(render_gl::kModeColour);
  render_gl::useView(render_gl::kViewDevice);
  render_gl::bindTexture(0, K_FILTER_POINT, K_WRAP_CLAMP);
  render_gl::setBlending(true, K_BLEND_SRC_ALPHA, K_BLEND_INV_SRC_ALPHA);
  render_gl::setWorld(nullptr);
  glDisable(GL_SCISSOR_TEST);  // the veil ignores the clip rectangle
  uint32_t colour = packColour(red, green, blue, alpha);
  render_gl::Vertex quad[4] = {{-1, -1, colour, 0, 0, 0, 0},
                               {1, -1, colour, 0, 0, 0, 0},
                               {1, 1, colour, 0, 0, 0, 0},
                               {-1, 1, colour, 0, 0, 0, 0}};
  render_gl::drawStream(GL_TRIANGLE_FAN, quad, 4);
  // Drawing the veil disabled the scissor, so the clip state is applied again.
  render_gl::applyScissor();
}

void KRenderDevice::resetStateCache() {
  Device &d = device();
  // The caches are forgotten even without a context; GL calls are made only on a ready device.
  render_gl::resetCaches();
  if (!d.ready) return;
  glActiveTexture(GL_TEXTURE0);
  glBindSampler(0, d.samplers[0]);
  glBindSampler(1, d.samplers[1]);
}

uint32_t KRenderDevice::getDrawCallCount() { return device().drawCalls; }
