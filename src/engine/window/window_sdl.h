// KWindowSDL: KWindow on an SDL2 window with an OpenGL 3.3 core context.
#pragma once

#include <SDL.h>

#include <deque>
#include <string>

#include "engine/window/frame_timer.h"
#include "engine/window/game_area.h"
#include "engine/window/window.h"

class KGraphic;

// Holds the window, GL context, game area, focus and pacing state that all its members share. SDL
// events, whether polled or injected, pass through processMessages into handleEvent and reach the
// handler as KEvents. flipBackBuffer ends each frame in order: present, pump events, wait for
// focus, confine the pointer, pace, then record the flip.
class KWindowSDL : public KWindow {
 public:
  explicit KWindowSDL(KWindowKind kind);
  ~KWindowSDL() override;

  void setAspectCorrection(bool on) override { aspectCorrection_ = on; }
  void setRequirements(int32_t minTextureSize, int32_t minVideoMemory, int32_t flags) override;
  int32_t getDesktopWidth() override;
  int32_t getDesktopHeight() override;
  int32_t getRefreshRate() override;
  bool fitsOnDesktop(int32_t width, int32_t height) override;
  bool createGameWindow(int32_t width, int32_t height, int32_t depth, bool windowed,
                        const char *title) override;
  bool toggleFullScreen(bool fullScreen) override;
  bool isFullScreen() override { return fullScreen_; }
  void setTitle(const char *title) override;
  void setFadeLevel(float level) override { fadeLevel_ = level; }
  const char *getClipboardText() override;
  bool setClipboardText(const char *text) override;

  bool isQuitRequested() override { return quitRequested_; }
  void setQuitRequested(bool quit) override { quitRequested_ = quit; }
  void terminate() override;
  bool hasFocus() override { return focused_; }
  // Returns the SDL_Window pointer, which is null until a window has been opened.
  void *getNativeHandle() override { return window_; }
  bool isWidescreen() override { return area_.widescreen; }
  void minimize() override;
  void restore() override;

  // The logical size is the surface the game draws on; area_ is where that surface lands in window
  // pixels, and injectInput maps between the two.
  int32_t getWidth() override { return logicalWidth_; }
  int32_t getHeight() override { return logicalHeight_; }
  int32_t getAreaWidth() override { return area_.width; }
  int32_t getAreaHeight() override { return area_.height; }
  int32_t getColorDepth() override { return colorDepth_; }
  int32_t getVideoMemoryKB() override;
  void getAdapterName(char *buffer, int32_t size) override;
  void getMaxTextureSize(int32_t &width, int32_t &height) override;
  bool supportsNonSquareTextures() override;

  void setMaxFrameRate(int32_t rate) override;
  void resetFrameTiming() override { timer_.reset(); }
  double getFrameTime() override;

  void setClearColor(float red, float green, float blue, float alpha) override;
  void setWorldView(float tx, float ty, float angle, float zoom, bool clear) override;
  // Identity view: no translation, no rotation, zoom 1, and no clear.
  void setDefaultView() override { setWorldView(0, 0, 0, 1, false); }
  void setClipRect(bool enabled, float x1, float y1, float x2, float y2) override;

  void processMessages() override;
  void flipBackBuffer(bool waitForFocus) override;

  void setEventHandler(KEventHandler handler) override { handler_ = handler; }
  void setSoftwareCursor(bool on) override { softwareCursor_ = on; }
  bool isSoftwareCursorShown() override;
  bool saveBackBuffer(const char *path, int32_t type, int32_t width, int32_t height) override;
  void suspendFullScreen() override;
  void injectInput(const KSyntheticInput &input) override;

 private:
  // A headless window skips focus waits, pacing and pointer confinement, and times its frames with
  // virtualClock_ instead of the steady clock.
  bool headless() const { return kind_ == KWindowKind::Headless; }
  bool initVideo(bool offscreenDriver);
  void quitVideo();
  bool readDesktop();
  bool openDevice(const char *title, bool windowed, int32_t depth, bool offscreenDriver);
  bool openWindow(const char *title);
  bool createContext();
  void logDeviceCaps();
  bool meetsRequirements();
  void cleanup();
  Uint32 fullScreenFlag() const;
  // Recomputes the game area for the current mode and hands it to the device and KInput.
  void applyGameArea();
  void applySwapInterval();
  // Full screen with focus: the pointer stays inside the game area (the bars are not the
  // game's); otherwise it goes free.
  void confinePointer();
  void releasePointer();

  void handleEvent(const SDL_Event &event);
  void handleWindowEvent(const SDL_WindowEvent &event);
  void handleKey(const SDL_KeyboardEvent &event);
  void handleText(const char *utf8, uint32_t message);
  void handleButton(const SDL_MouseButtonEvent &event);
  void send(KEvent &event, uint32_t message);
  void injectText(const char *text, Uint32 windowId);
  void waitForFocus();
  void pace();
  double now() const;

  KWindowKind kind_;
  SDL_Window *window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  bool videoStarted_ = false;
  bool aspectCorrection_ = false;
  bool fullScreen_ = false;
  // flipBackBuffer consumes this flag at the very end of a frame, clearing it and then calling
  // toggleFullScreen(true).
  bool pendingFullScreen_ = false;
  // Set when focus is lost while windowed; the next flipBackBuffer that asks to wait for focus
  // clears it and skips that one wait.
  bool skipFocusWait_ = false;
  bool focused_ = false;
  bool quitRequested_ = false;
  bool softwareCursor_ = false;
  int32_t logicalWidth_ = 0, logicalHeight_ = 0;
  // desktopRefresh_ starts at 60 and becomes pace's cap for a windowed game whose maxFrameRate_ is
  // 0.
  int32_t desktopWidth_ = 0, desktopHeight_ = 0, desktopRefresh_ = 60;
  int32_t colorDepth_ = 32;
  KGameArea area_;
  // Together with confinement_, this remembers the last rectangle given to SDL, so confinePointer
  // applies a new one only when the game area changes.
  bool pointerConfined_ = false;
  SDL_Rect confinement_{};
  // A positive value is the cap. Zero means the desktop refresh rate when windowed. In every other
  // case pace passes a cap of 0.
  int32_t maxFrameRate_ = 0;
  // These defaults are what meetsRequirements checks unless setRequirements replaces them: a
  // 512-pixel texture side, 0x400000 bytes (4 MB) of video memory, and no flags.
  int32_t minTextureSize_ = 512;
  int32_t minVideoMemory_ = 0x400000;
  int32_t requirementFlags_ = 0;
  // 1 means no fade. Below 1, the game area is covered with black at alpha 1 - level; for example,
  // 0.25 gives 75% black.
  float fadeLevel_ = 1.0f;
  KFrameTimer timer_;
  // Headless time in milliseconds; it grows by kHeadlessFrameTime on each flip.
  double virtualClock_ = 0;
  KEventHandler handler_ = nullptr;
  KGraphic *arrow_ = nullptr;  // the software cursor
  std::string clipboard_;
  // Holds synthetic events in the order they were injected; processMessages drains them before it
  // polls SDL.
  std::deque<SDL_Event> injected_;
};
