// KWindowSDL: creating the window and its GL context, display modes and window services.
#include "engine/window/window_sdl.h"

#include <cstdlib>
#include <cstring>

#include "engine/render/graphic.h"
#include "engine/render/render_device.h"
#include "engine/system/system.h"
#include "engine/window/cursor.h"
#include "engine/window/input.h"
#include "engine/window/software_cursor.h"

KWindow *KWindow::create(KWindowKind kind) { return new KWindowSDL(kind); }

namespace {

// The window that a message dialog must not hide behind: a dialog takes it out of full
// screen until its next flip.
KWindowSDL *dialogOwner = nullptr;

void onDialog(bool opening) {
  if (opening && dialogOwner) dialogOwner->suspendFullScreen();
}

}  // namespace

KWindowSDL::KWindowSDL(KWindowKind kind) : kind_(kind) {
  dialogOwner = this;
  KSystem::setDialogHook(onDialog);
}

// The video system stays up for the rest of the process: unloading the GL driver at this
// point gains nothing and leaves its last allocations without a name for leak reports.
KWindowSDL::~KWindowSDL() {
  if (dialogOwner == this) {
    dialogOwner = nullptr;
    KSystem::setDialogHook(nullptr);
  }
  cleanup();
}

// Headless runs prefer SDL's offscreen driver (EGL, no display needed) and Mesa's software
// renderer, so that their pictures are the same on every machine; a hidden window on the
// default driver (an X server such as Xvfb) is the fallback.
bool KWindowSDL::initVideo(bool offscreenDriver) {
  if (videoStarted_) return true;
  if (offscreenDriver) setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
  // Nothing headless is on screen to keep awake or to type into: the screen saver stays
  // allowed, and the session bus, which SDL would otherwise join (and, with a display, even
  // start a bus for) and never leave while video is up, is given an address that fails.
  if (headless()) {
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
  }
  SDL_SetHint(SDL_HINT_VIDEODRIVER, offscreenDriver ? "offscreen" : nullptr);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    KSystem::log("D3D8: failed to initialize the video system (%s), ERROR", SDL_GetError());
    return false;
  }
  videoStarted_ = true;
  // Without a display SDL falls back to a driver that shows nothing; a window there never
  // gains focus and the game would wait for it forever. Only a run that asks for one (headless,
  // or SDL_VIDEODRIVER) may use it.
  const char *driver = SDL_GetCurrentVideoDriver();
  if (!headless() && !getenv("SDL_VIDEODRIVER") && driver &&
      (strcmp(driver, "offscreen") == 0 || strcmp(driver, "dummy") == 0)) {
    KSystem::log("D3D8: no display to open a window on (video driver %s), ERROR", driver);
    quitVideo();
    return false;
  }
  // Holds the GL driver loaded past the window's destruction (see the destructor).
  SDL_GL_LoadLibrary(nullptr);
  return true;
}

void KWindowSDL::quitVideo() {
  if (!videoStarted_) return;
  SDL_GL_UnloadLibrary();
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  videoStarted_ = false;
}

bool KWindowSDL::readDesktop() {
  if (headless()) {
    // Nothing is shown: the "desktop" is exactly the picture.
    desktopWidth_ = logicalWidth_ > 0 ? logicalWidth_ : 1024;
    desktopHeight_ = logicalHeight_ > 0 ? logicalHeight_ : 768;
    desktopRefresh_ = 60;
    return true;
  }
  if (!initVideo(false)) return false;
  SDL_DisplayMode mode{};
  if (SDL_GetDesktopDisplayMode(0, &mode) != 0) {
    KSystem::log("D3D8: cannot read the desktop display mode (%s), ERROR", SDL_GetError());
    return false;
  }
  desktopWidth_ = mode.w;
  desktopHeight_ = mode.h;
  desktopRefresh_ = mode.refresh_rate > 0 ? mode.refresh_rate : 60;
  return true;
}

int32_t KWindowSDL::getDesktopWidth() {
  if (!window_) readDesktop();
  return desktopWidth_;
}

int32_t KWindowSDL::getDesktopHeight() {
  if (!window_) readDesktop();
  return desktopHeight_;
}

int32_t KWindowSDL::getRefreshRate() {
  if (!window_) readDesktop();
  if (window_ && fullScreen_) {
    SDL_DisplayMode mode{};
    if (SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0) return mode.refresh_rate;
  }
  return desktopRefresh_;
}

bool KWindowSDL::fitsOnDesktop(int32_t width, int32_t height) {
  if (headless()) return true;
  if (!initVideo(false)) return false;
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return false;
  return width <= usable.w && height <= usable.h;
}

bool KWindowSDL::createGameWindow(int32_t width, int32_t height, int32_t depth, bool windowed,
                                  const char *title) {
  cleanup();
  if (headless()) windowed = true;  // the offscreen back buffer is the logical size
  KSystem::log("D3D8: creating %dx%d game window (%s mode)", width, height,
               windowed ? "windowed" : "fullscreen");
  logicalWidth_ = width;
  logicalHeight_ = height;
  bool offscreenFirst = headless() && !getenv("SDL_VIDEODRIVER");
  bool ok = offscreenFirst && openDevice(title, windowed, depth, true);
  if (!ok) {
    if (offscreenFirst) {
      cleanup();
      quitVideo();
    }
    ok = openDevice(title, windowed, depth, false);
  }
  if (!ok) {
    cleanup();
    return false;
  }
  KSystem::log("D3D8: game window successfully created, actual size is %dx%d", area_.width,
               area_.height);
  return true;
}

bool KWindowSDL::openDevice(const char *title, bool windowed, int32_t depth, bool offscreenDriver) {
  if (!initVideo(offscreenDriver) || !readDesktop()) return false;
  colorDepth_ = depth > 0 ? depth : 32;
  fullScreen_ = !windowed;
  area_ = computeGameArea(logicalWidth_, logicalHeight_, desktopWidth_, desktopHeight_, fullScreen_,
                          aspectCorrection_);
  logGameArea(area_, desktopWidth_, desktopHeight_);
  if (!openWindow(title) || !createContext()) return false;
  KInput::attachWindow(window_, logicalWidth_, logicalHeight_);
  focused_ = headless() || (SDL_GetWindowFlags(window_) & SDL_WINDOW_INPUT_FOCUS) != 0;
  if (headless()) {
    if (!KRenderDevice::useOffscreenBackBuffer(logicalWidth_, logicalHeight_)) return false;
  }
  applyGameArea();
  applySwapInterval();
  KRenderDevice::beginFrame();
  return true;
}

Uint32 KWindowSDL::fullScreenFlag() const {
  // A picture scaled to the desktop keeps the desktop's mode; otherwise the display switches
  // to the picture's own size.
  bool desktopSized = area_.backWidth == desktopWidth_ && area_.backHeight == desktopHeight_;
  return desktopSized ? SDL_WINDOW_FULLSCREEN_DESKTOP : SDL_WINDOW_FULLSCREEN;
}

bool KWindowSDL::openWindow(const char *title) {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);

  // Resizable and maximisable; the picture keeps its shape inside (applyGameArea).
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE;
  if (headless()) flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
  if (fullScreen_) {
    window_ = SDL_CreateWindow(title ? title : "", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               area_.backWidth, area_.backHeight, flags | fullScreenFlag());
    if (window_) {
      KSystem::log("DirectX: switched to fullscreen mode, %dx%dx%d", area_.backWidth,
                   area_.backHeight, colorDepth_);
      SDL_SetWindowMinimumSize(window_, logicalWidth_ / 4, logicalHeight_ / 4);
      return true;
    }
    KSystem::log("DirectX: failed to switch to fullscreen, continuing in windowed mode");
    fullScreen_ = false;
    area_ = computeGameArea(logicalWidth_, logicalHeight_, desktopWidth_, desktopHeight_, false,
                            aspectCorrection_);
  }
  window_ = SDL_CreateWindow(title ? title : "", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             area_.backWidth, area_.backHeight, flags);
  if (!window_) {
    KSystem::log("D3D8: CreateWindowEx ERROR");
    KSystem::log("D3D8: SDL_CreateWindow: %s", SDL_GetError());
    return false;
  }
  SDL_SetWindowMinimumSize(window_, logicalWidth_ / 4, logicalHeight_ / 4);
  return true;
}

bool KWindowSDL::createContext() {
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    KSystem::log("D3D8: cannot create an OpenGL 3.3 core context (%s), ERROR", SDL_GetError());
    return false;
  }
  SDL_GL_MakeCurrent(window_, context_);
  KGraphic::setRendererKind(K_RENDERER_DIRECT3D8);
  if (!KRenderDevice::init(false)) {
    SDL_GL_DeleteContext(context_);
    context_ = nullptr;
    return false;
  }
  KSystem::log("D3D8: device created successfully");
  if (fullScreen_) {
    KSystem::log("D3D8: switched to fullscreen mode, %dx%dx%d", area_.backWidth, area_.backHeight,
                 colorDepth_);
  }
  logDeviceCaps();
  arrow_ = makeArrowPicture();
  return meetsRequirements();
}

// Full screen follows the window's real size (the window system may resize it after the
// mode change); a window the player resized or maximised shows the picture as large as fits,
// between bars. Drawing happens in pixels, which are more than window units on hi-DPI
// displays, so the area is scaled into the drawable for the device.
void KWindowSDL::applyGameArea() {
  if (!window_) return;
  int windowWidth = 0, windowHeight = 0;
  SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
  if (fullScreen_ && windowWidth > 0 && windowHeight > 0) {
    area_ = computeGameArea(logicalWidth_, logicalHeight_, windowWidth, windowHeight, true,
                            aspectCorrection_);
  } else if (!fullScreen_ && !headless()) {
    area_ = fitGameArea(logicalWidth_, logicalHeight_, windowWidth, windowHeight);
  }
  KInput::setGameArea(area_);
  if (headless()) {
    KRenderDevice::setGameArea(logicalWidth_, logicalHeight_, 0, 0, logicalWidth_, logicalHeight_,
                               1.0f);
    return;
  }
  int pixelWidth = 0, pixelHeight = 0;
  SDL_GL_GetDrawableSize(window_, &pixelWidth, &pixelHeight);
  KRenderDevice::useWindowBackBuffer(pixelWidth, pixelHeight);
  KPixelArea pixels = pixelAreaOf(area_, windowWidth, windowHeight, pixelWidth, pixelHeight);
  KRenderDevice::setGameArea(logicalWidth_, logicalHeight_, pixels.left, pixels.top, pixels.width,
                             pixels.height, static_cast<float>(pixels.width) / logicalWidth_);
}

// Full screen waits for the vertical retrace unless the frame rate is unlimited (negative);
// windowed frames are presented at once.
void KWindowSDL::applySwapInterval() {
  if (!context_ || headless()) return;
  SDL_GL_SetSwapInterval(fullScreen_ && maxFrameRate_ >= 0 ? 1 : 0);
}

void KWindowSDL::setMaxFrameRate(int32_t rate) {
  maxFrameRate_ = rate;
  applySwapInterval();
}

bool KWindowSDL::toggleFullScreen(bool fullScreen) {
  if (!window_) return false;
  KSystem::log("D3D8: toggling display mode to %s, depth %d", fullScreen ? "fullscreen" : "windowed",
               colorDepth_);
  if (headless()) return true;  // nothing is on screen to change
  int32_t gameX = KInput::getMouseX(), gameY = KInput::getMouseY();
  readDesktop();
  area_ = computeGameArea(logicalWidth_, logicalHeight_, desktopWidth_, desktopHeight_, fullScreen,
                          aspectCorrection_);
  logGameArea(area_, desktopWidth_, desktopHeight_);
  if (SDL_SetWindowFullscreen(window_, fullScreen ? fullScreenFlag() : 0) != 0) {
    KSystem::log("D3D8: cannot change the display mode (%s), ERROR", SDL_GetError());
    area_ = computeGameArea(logicalWidth_, logicalHeight_, desktopWidth_, desktopHeight_,
                            fullScreen_, aspectCorrection_);
    return false;
  }
  fullScreen_ = fullScreen;
  if (!fullScreen) {
    SDL_SetWindowSize(window_, logicalWidth_, logicalHeight_);
    SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  } else {
    KSystem::log("D3D8: toggled to fullscreen mode, %dx%d", area_.backWidth, area_.backHeight);
  }
  applyGameArea();
  applySwapInterval();
  SDL_RaiseWindow(window_);
  KInput::setMousePosition(gameX, gameY);
  KInput::releaseAll();
  return true;
}

void KWindowSDL::suspendFullScreen() {
  if (!fullScreen_) return;
  toggleFullScreen(false);
  pendingFullScreen_ = true;
}

void KWindowSDL::setTitle(const char *title) {
  if (!window_) return;
  char text[256];
  SDL_snprintf(text, sizeof text, "%s", title ? title : "");
  SDL_SetWindowTitle(window_, text);
}

const char *KWindowSDL::getClipboardText() {
  if (!videoStarted_ || !SDL_HasClipboardText()) return nullptr;
  char *text = SDL_GetClipboardText();
  clipboard_ = text ? text : "";
  SDL_free(text);
  return clipboard_.empty() ? nullptr : clipboard_.c_str();
}

bool KWindowSDL::setClipboardText(const char *text) {
  return videoStarted_ && SDL_SetClipboardText(text ? text : "") == 0;
}

void KWindowSDL::terminate() {
  quitRequested_ = true;
  if (!videoStarted_) return;
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
}

void KWindowSDL::minimize() {
  if (window_) SDL_MinimizeWindow(window_);
}

void KWindowSDL::restore() {
  if (window_) SDL_RestoreWindow(window_);
}

// The headless window has no system pointer at all, so the pointer counts as over it.
bool KWindowSDL::isSoftwareCursorShown() {
  return focused_ && window_ && (headless() || SDL_GetMouseFocus() == window_);
}

void KWindowSDL::cleanup() {
  bool hadWindow = window_ != nullptr;
  releasePointer();
  delete arrow_;
  arrow_ = nullptr;
  if (context_) {
    KRenderDevice::shutdown();
    SDL_GL_DeleteContext(context_);
    context_ = nullptr;
  }
  if (window_) {
    SDL_DestroyWindow(window_);
    window_ = nullptr;
  }
  KCursor::releaseArrow();
  KInput::detachWindow();
  injected_.clear();
  if (hadWindow) KSystem::log("D3D8: cleaned up");
}
