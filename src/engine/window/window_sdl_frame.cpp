// KWindowSDL: the end of a frame (bars, fade, present), focus wait, pacing and frame timing.
#include <chrono>
#include <thread>

#include "engine/render/graphic.h"
#include "engine/render/render_device.h"
#include "engine/system/system.h"
#include "engine/window/input.h"
#include "engine/window/software_cursor.h"
#include "engine/window/window_sdl.h"

double KWindowSDL::now() const {
  using namespace std::chrono;
  return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

double KWindowSDL::getFrameTime() {
  return headless() ? kHeadlessFrameTime : timer_.getFrameTime();
}

void KWindowSDL::setClearColor(float red, float green, float blue, float alpha) {
  KRenderDevice::setClearColor(red, green, blue, alpha);
}

void KWindowSDL::setWorldView(float tx, float ty, float angle, float zoom, bool clear) {
  if (!context_) return;
  KRenderDevice::setWorldView(tx, ty, angle, zoom, clear);
}

void KWindowSDL::setClipRect(bool enabled, float x1, float y1, float x2, float y2) {
  if (!context_) return;
  KRenderDevice::setClipRect(enabled, x1, y1, x2, y2);
}

bool KWindowSDL::saveBackBuffer(const char *path, int32_t type, int32_t width, int32_t height) {
  if (!context_) return false;
  return KRenderDevice::saveGameArea(path, type, width, height);
}

void KWindowSDL::flipBackBuffer(bool waitForFocus) {
  if (!context_) return;
  setDefaultView();
  if (softwareCursor_ && arrow_ && isSoftwareCursorShown()) {
    arrow_->drawRegionBlended(0, 0, kArrowWidth, kArrowHeight, static_cast<int16_t>(KInput::getMouseX()),
                              static_cast<int16_t>(KInput::getMouseY()), false, false);
  }
  if (area_.aspectActive) KRenderDevice::clearOutsideGameArea();
  if (fadeLevel_ < 1.0f) KRenderDevice::fillGameArea(0, 0, 0, 1.0f - fadeLevel_);
  KRenderDevice::endFrame();
  // Without a swap nothing ends the frame for the driver: a software rasterizer would queue
  // dozens of frames and draw them all at the next texture upload, a stall of seconds.
  if (headless()) {
    KRenderDevice::finishFrame();
  } else {
    SDL_GL_SwapWindow(window_);
  }
  processMessages();

  if (waitForFocus) {
    if (skipFocusWait_) {
      skipFocusWait_ = false;
    } else {
      this->waitForFocus();
    }
  }
  confinePointer();
  pace();
  if (headless()) {
    virtualClock_ += kHeadlessFrameTime;
    timer_.recordFlip(virtualClock_);
  } else {
    timer_.recordFlip(now());
  }
  KRenderDevice::beginFrame();
  if (pendingFullScreen_) {
    pendingFullScreen_ = false;
    toggleFullScreen(true);
  }
}

// In the background the game does not advance: block on the window system until the window
// is in front again (or closed), then start the frame timing afresh. The headless window has
// no window system to wait on; its frames go on so that scripted input can bring it back.
void KWindowSDL::waitForFocus() {
  if (headless() || focused_) return;
  SDL_Event event;
  while (window_ && !focused_ && !quitRequested_ && SDL_WaitEvent(&event)) {
    handleEvent(event);
    processMessages();
  }
  timer_.reset();
}

// The cap is the maximum frame rate, or the desktop refresh rate for a windowed game without
// one; sleeps 1 ms at a time until the frame's share of a second has passed.
void KWindowSDL::pace() {
  if (headless()) return;
  int32_t cap = maxFrameRate_ > 0 ? maxFrameRate_ : (maxFrameRate_ == 0 && !fullScreen_ ? desktopRefresh_ : 0);
  double target = timer_.beginPacing(cap);
  if (target < 0) return;
  while (now() < target) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void KWindowSDL::confinePointer() {
  if (headless() || !window_) return;
  if (!fullScreen_ || !focused_) return releasePointer();
  SDL_Rect rect{area_.left, area_.top, area_.width, area_.height};
  if (pointerConfined_ && SDL_RectEquals(&rect, &confinement_)) return;
  // A refusal is logged once per area, not once per frame.
  if (SDL_SetWindowMouseRect(window_, &rect) != 0) {
    KSystem::log("Window: cannot confine the pointer to the game area (%s), WARNING", SDL_GetError());
  }
  pointerConfined_ = true;
  confinement_ = rect;
}

void KWindowSDL::releasePointer() {
  if (!pointerConfined_) return;
  pointerConfined_ = false;
  if (window_) SDL_SetWindowMouseRect(window_, nullptr);
}
