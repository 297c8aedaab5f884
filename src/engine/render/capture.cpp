// Screen capture: the game area read back into pictures and image files.
#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/render/graphic_gl.h"
#include "engine/render/pixel_ops.h"
#include "engine/system/atomic_file.h"
#include "engine/system/system.h"

using render_gl::device;

// The game area as rows top to bottom, red in bits 0-7, alpha 255.
static bool readGameArea(std::vector<uint32_t> *pixels, int32_t *width, int32_t *height) {
  render_gl::Device &d = device();
  const render_gl::Surface &bb = d.backBuffer;
  // When the device is not ready, the capture fails before any GL call is made.
  if (!d.ready) {
    KSystem::log("D3D8: GetBackBuffer returned 0x%X for getBackBufferAsImage, ERROR",
                 GL_INVALID_OPERATION);
    return false;
  }
  int32_t w = bb.viewportWidth, h = bb.viewportHeight;
  pixels->resize(static_cast<size_t>(w) * h);
  // Drains errors left by earlier calls, so the glGetError after the read reports only this
  // readback and the framebuffer switch.
  while (glGetError() != GL_NO_ERROR) {
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, bb.framebuffer);
  // Alignment 4 with row length 0 packs rows tightly, because each pixel is four bytes, so the w*h
  // buffer holds the read exactly.
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glPixelStorei(GL_PACK_ROW_LENGTH, 0);
  glReadPixels(bb.viewportLeft, render_gl::glRow(bb, bb.viewportTop, h), w, h, GL_RGBA,
               GL_UNSIGNED_BYTE, pixels->data());
  // Puts the device's current framebuffer back as the read target, so later reads are unaffected
  // by the capture.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, d.current.framebuffer);
  GLenum error = glGetError();
  if (error != GL_NO_ERROR) {
    KSystem::log("D3D8: LockRect returned 0x%X for getBackBufferAsImage, ERROR", error);
    return false;
  }
  // Unless the surface is stored top-down, rows arrive bottom to top. Swapping row y with row
  // h-1-y for the first h/2 rows reverses them; h=5 swaps 0-4 and 1-3 and leaves row 2 in place.
  if (!bb.topDown) {
    for (int32_t y = 0; y < h / 2; y++)
      std::swap_ranges(pixels->begin() + static_cast<size_t>(y) * w,
                       pixels->begin() + static_cast<size_t>(y + 1) * w,
                       pixels->begin() + static_cast<size_t>(h - 1 - y) * w);
  }
  // Alpha is forced to 255, so the capture never carries the back buffer's alpha.
  for (uint32_t &p : *pixels) p |= 0xff000000u;
  *width = w;
  *height = h;
  return true;
}

bool KRenderDevice::captureGameArea(KImage *image, int32_t width, int32_t height) {
  std::vector<uint32_t> area;
  int32_t areaWidth = 0, areaHeight = 0;
  if (!readGameArea(&area, &areaWidth, &areaHeight)) return false;
  // A zero or negative size asks for the logical game size instead.
  if (width <= 0 || height <= 0) {
    width = device().logicalWidth;
    height = device().logicalHeight;
  }
  // Frees any pixels the image held before it is refilled with a new array.
  image->release();
  image->format = KImage::kFormatPixels;
  image->width = width;
  image->height = height;
  image->hasAlpha = false;
  image->highQuality = true;
  image->pixels = new uint32_t[static_cast<size_t>(width) * height];
  // Matching sizes are copied directly; otherwise resampleAverage fits the viewport area into
  // width x height, for example a 1600x1200 viewport into an 800x600 logical size.
  if (width == areaWidth && height == areaHeight)
    memcpy(image->pixels, area.data(), area.size() * sizeof(uint32_t));
  else
    resampleAverage(area.data(), areaWidth, areaHeight, image->pixels, width, height);
  return true;
}

bool KRenderDevice::saveGameArea(const char *path, int32_t type, int32_t width, int32_t height) {
  KImage image;
  if (!captureGameArea(&image, width, height)) return false;
  uint8_t *file = nullptr;
  uint32_t size = 0;
  if (!KImageHandler::encodeImage(type, &image, &file, &size)) {
    KSystem::log("D3D8: failed to encode image in format %d for saveBackBuffer", type);
    return false;
  }
  bool written = writeFileAtomically(path, file, size);
  // The encoded buffer is freed whether or not the write succeeded.
  delete[] file;
  if (!written) KSystem::log("D3D8: cannot write %s for saveBackBuffer, ERROR", path);
  return written;
}

static void applyPixelCallback(KImage &shot, KPixelCallback callback) {
  for (int32_t y = 0; y < shot.height; y++) {
    for (int32_t x = 0; x < shot.width; x++) {
      uint32_t &p = shot.pixels[static_cast<size_t>(y) * shot.width + x];
      // The capture holds red in the low byte. The callback receives blue, green, red and may
      // change them before they are packed back with alpha 255.
      uint8_t red = p & 0xff, green = p >> 8 & 0xff, blue = p >> 16 & 0xff;
      callback(x, y, &blue, &green, &red);
      p = 0xff000000u | static_cast<uint32_t>(blue) << 16 | static_cast<uint32_t>(green) << 8 | red;
    }
  }
}

bool KGraphicGL::grabBackBuffer(KPixelCallback callback) {
  KImage shot;
  if (!KRenderDevice::captureGameArea(&shot, 0, 0)) return false;
  if (callback) applyPixelCallback(shot, callback);
  // Swapping red and blue turns the capture's red-low order into the picture layout, with blue in
  // bits 0-7, that loadFromPixels expects.
  swapRedBlue(shot.pixels, static_cast<int64_t>(shot.width) * shot.height);
  return loadFromPixels(shot.pixels, shot.width, shot.height, true, false);
}
