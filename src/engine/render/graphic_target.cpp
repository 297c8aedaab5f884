// Render targets: framebuffer-backed pictures, the target stack, and flushing on lack of memory.
#include <vector>

#include "engine/render/graphic_gl.h"
#include "engine/render/target_stack.h"
#include "engine/render/texture_size.h"
#include "engine/system/system.h"

using render_gl::device;

// There is one stack for the whole process, created on first use.
static KTargetStack &targetStack() {
  static KTargetStack stack;
  return stack;
}

int32_t KGraphicGL::openTargetCount() { return targetStack().count(); }

// Low-quality targets ask for block formats. The chosen format is checked against the device's
// target formats and recorded in textureFormat_, while the texture itself is always allocated as
// RGBA8.
static int32_t targetFormatFor(bool highQuality, bool hasAlpha) {
  if (highQuality) return hasAlpha ? K_FORMAT_A8R8G8B8 : K_FORMAT_X8R8G8B8;
  return hasAlpha ? K_FORMAT_DXT5 : K_FORMAT_DXT1;
}

bool KGraphicGL::makeTargetTexture(int32_t format) {
  // Pending errors are drained, so the check after glTexImage2D sees only the allocation's error.
  while (glGetError() != GL_NO_ERROR) {
  }
  glGenTextures(1, &texture_);
  textureCount_ = 1;
  textureFormat_ = format;
  // A target texture has no cleared border to remember.
  paddedWidth_ = paddedHeight_ = -1;
  glBindTexture(GL_TEXTURE_2D, texture_);
  device().cache.forget(KStateSlot::Texture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
  // Without alpha, the texture reads as opaque whatever is drawn into its alpha channel.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, hasAlpha_ ? GL_ALPHA : GL_ONE);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, static_cast<GLsizei>(textureWidth_),
               static_cast<GLsizei>(textureHeight_), 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
  GLenum error = glGetError();
  // On failure the texture is deleted, leaving texture_ at zero. The error is kept in
  // lastTargetError_ so the caller can tell lack of memory from other errors.
  if (error != GL_NO_ERROR) releaseDeviceObjects();
  lastTargetError_ = error;
  return error == GL_NO_ERROR;
}

// On lack of video memory, pictures loaded from files give up their textures one by one, from
// the head of the list, until the target fits; they are then loaded again.
bool KGraphicGL::makeTargetTextureFlushing(int32_t format) {
  int32_t w = static_cast<int32_t>(textureWidth_), h = static_cast<int32_t>(textureHeight_);
  if (makeTargetTexture(format)) return true;
  // Only out-of-memory leads to flushing; any other error fails at once.
  if (lastTargetError_ != GL_OUT_OF_MEMORY) {
    KSystem::log("D3D8: CreateSurface returned 0x%08X for a render target, size %dx%d, pixel "
                 "format %d, ERROR",
                 lastTargetError_, w, h, format);
    return false;
  }
  KSystem::log("D3D8: out of VRAM for render target, size %dx%d, pixel format %d, flushing", w, h,
               format);
  std::vector<KGraphicGL *> flushed;
  bool made = false;
  // The loop stops as soon as the target has been made. It skips this picture, other targets,
  // pictures without a path (they could not be loaded again) and pictures with no texture
  // (releasing them frees nothing).
  for (KGraphicGL *p = first(); p && !made; p = p->next_) {
    if (p == this || p->isRenderTarget_ || !p->path_[0] || !p->texture_) continue;
    p->release();
    flushed.push_back(p);
    made = makeTargetTexture(format);
  }
  // Every flushed picture is reloaded, whether or not the target was made.
  for (KGraphicGL *p : flushed) p->reload();
  int32_t n = static_cast<int32_t>(flushed.size());
  if (made) {
    // For example, n = 1 logs "1 texture" and n = 3 logs "3 textures".
    KSystem::log("D3D8: render target created after flushing %d texture%s", n, n > 1 ? "s" : "");
    return true;
  }
  KSystem::log("D3D8: CreateSurface (render target) returned 0x%X after flushing managed "
               "textures, size %dx%d, pixel format %d, ERROR",
               lastTargetError_, w, h, format);
  return false;
}

// The formats are tried in this order until one completes the framebuffer. The last one also
// carries stencil and is attached at the combined depth-stencil point.
static const GLenum kDepthFormats[] = {GL_DEPTH_COMPONENT16, GL_DEPTH_COMPONENT24,
                                       GL_DEPTH_COMPONENT32, GL_DEPTH24_STENCIL8};

bool KGraphicGL::attachTargetSurfaces() {
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
  GLsizei w = static_cast<GLsizei>(textureWidth_), h = static_cast<GLsizei>(textureHeight_);
  // A depth buffer is made only when both the target and the device ask for one.
  if (withDepth_ && device().withDepth) {
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    bool attached = false;
    for (GLenum format : kDepthFormats) {
      // Errors are drained before each try, so the check after it sees only that try's errors.
      while (glGetError() != GL_NO_ERROR) {
      }
      glRenderbufferStorage(GL_RENDERBUFFER, format, w, h);
      GLenum attachment =
          format == GL_DEPTH24_STENCIL8 ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT;
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, depth_);
      attached = glGetError() == GL_NO_ERROR &&
                 glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
      if (attached) break;
      // A failed attachment is removed before the next format is tried.
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, 0);
    }
    if (!attached) {
      KSystem::log("D3D8: CreateDepthStencilSurface returned 0x%X while creating render target "
                   "depth buffer, ERROR",
                   glCheckFramebufferStatus(GL_FRAMEBUFFER));
      return false;
    }
  }
  GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    KSystem::log("D3D8: CreateSurface returned 0x%08X for a render target, size %dx%d, pixel "
                 "format %d, ERROR",
                 status, w, h, textureFormat_);
    return false;
  }
  // A new target starts transparent black (opaque black without alpha).
  glDisable(GL_SCISSOR_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glClearColor(0, 0, 0, hasAlpha_ ? 0.0f : 1.0f);
  // The depth buffer is cleared as well when one was attached.
  glClear(GL_COLOR_BUFFER_BIT | (depth_ ? GL_DEPTH_BUFFER_BIT : 0));
  return true;
}

bool KGraphicGL::createRenderTarget(int32_t width, int32_t height, bool highQuality, bool hasAlpha,
                                    bool withDepth) {
  // Any earlier texture, target or pixels are released first, so a failed call leaves an empty
  // picture.
  release();
  highQuality_ = highQuality;
  hasAlpha_ = hasAlpha;
  withDepth_ = withDepth;
  render_gl::Device &d = device();
  int32_t format = targetFormatFor(highQuality, hasAlpha);
  if (!d.ready) {
    KSystem::log("D3D8: no device for createRenderTarget, ERROR");
    return false;
  }
  if (!d.caps.targetFormats[format]) {
    KSystem::log("D3D8: cannot determine format for %s, %s alpha channel, %s quality",
                 "render target", hasAlpha ? "with" : "without", highQuality ? "high" : "low");
    return false;
  }
  // Both the requested size and the texture size derived from it are checked before anything is
  // allocated: the request must be positive, and the texture must fit the device's maximum.
  KTextureSize size = targetTextureSize(width, height, d.caps.nonSquareTextures);
  if (width <= 0 || height <= 0 || size.width > d.caps.maxTextureWidth ||
      size.height > d.caps.maxTextureHeight) {
    KSystem::log("D3D8: CreateSurface returned 0x%08X for a render target, size %dx%d, pixel "
                 "format %d, ERROR",
                 GL_INVALID_VALUE, width, height, format);
    return false;
  }
  // These fields are set before allocation because makeTargetTexture and its flushing read the
  // size from them.
  textureWidth_ = static_cast<float>(size.width);
  textureHeight_ = static_cast<float>(size.height);
  if (!makeTargetTextureFlushing(format)) return false;
  bool attached = attachTargetSurfaces();
  // attachTargetSurfaces left the new framebuffer bound. The surface that was current before this
  // call is bound again, whether or not attaching worked.
  render_gl::bindSurface(d.current, d.currentIsBackBuffer, d.currentView);
  if (!attached) {
    releaseDeviceObjects();
    return false;
  }
  // The picture keeps the requested size, and the texture may be larger. clearOnBegin_ makes the
  // first begin clear the target.
  width_ = static_cast<float>(width);
  height_ = static_cast<float>(height);
  isRenderTarget_ = true;
  clearOnBegin_ = true;
  return true;
}

// The surface covers the whole texture, while the viewport and projection take the picture size.
void KGraphicGL::bindAsTarget(bool clear) {
  render_gl::Surface surface;
  surface.framebuffer = framebuffer_;
  surface.width = static_cast<int32_t>(textureWidth_);
  surface.height = static_cast<int32_t>(textureHeight_);
  surface.topDown = true;
  surface.alphaWrites = hasAlpha_;
  surface.viewportWidth = static_cast<int32_t>(width_);
  surface.viewportHeight = static_cast<int32_t>(height_);
  surface.projectionWidth = width_;
  surface.projectionHeight = height_;
  render_gl::bindSurface(surface, false, render_gl::View());
  // The state cache is reset after the surface switch, so later state is set again instead of
  // assumed.
  KRenderDevice::resetStateCache();
  // The target is cleared to transparent black only when asked.
  if (clear) render_gl::clearCurrent(0, 0, 0, 0);
}

void KGraphicGL::beginRenderToTarget() {
  // Only a created target with a framebuffer, on a ready device, can be begun. Otherwise the call
  // does nothing and pushes nothing.
  if (!isRenderTarget_ || !framebuffer_ || !device().ready) return;
  paddedWidth_ = paddedHeight_ = -1;  // drawing may reach the border
  // Begins nest: each begin pushes, and the matching end binds again whatever pop returns.
  targetStack().push(this);
  bindAsTarget(clearOnBegin_);
  clearOnBegin_ = false;
}

void KGraphicGL::endRenderToTarget() {
  KTargetStack &stack = targetStack();
  // Only the target on top of the stack can be ended; ending any other does nothing.
  if (stack.current() != this) return;
  auto *outer = static_cast<KGraphicGL *>(stack.pop());
  render_gl::Device &d = device();
  // The back buffer is bound first. If pop returned an outer target, that target is bound again
  // without clearing, so drawing into it can continue.
  render_gl::bindSurface(d.backBuffer, true, d.windowView);
  KRenderDevice::resetStateCache();
  if (outer) outer->bindAsTarget(false);
}

void KGraphicGL::forgetTarget(KGraphicGL *picture) {
  KTargetStack &stack = targetStack();
  while (stack.current() == picture) picture->endRenderToTarget();
  stack.remove(picture);
}

void KGraphicGL::endOpenTargets() {
  // Each pass ends the top target, which pops it, until the stack has no current target.
  while (auto *target = static_cast<KGraphicGL *>(targetStack().current())) {
    KSystem::log("D3D8: missing endRenderToTarget");
    target->endRenderToTarget();
  }
}
