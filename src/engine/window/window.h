// KWindow: the game's single window, owner of the graphics device, its events and frame timing.
#pragma once

#include <cstdint>

#include "engine/window/event.h"

struct KSyntheticInput;

// OnScreen: a real window. Headless: nothing on screen (an offscreen or hidden window with an
// offscreen back buffer), and a virtual clock on which every frame lasts exactly 10 ms.
enum class KWindowKind { OnScreen, Headless };

class KWindow {
 public:
  static constexpr double kHeadlessFrameTime = 10.0;

  // A new window object of the one platform back-end (no window is shown until
  // createGameWindow).
  static KWindow *create(KWindowKind kind);

  // Single-instance test: holds an exclusive lock on a file named after the window class name
  // "__vandu_wclass_<name>__" in lockFolder for the rest of the process. True when another
  // process holds it (that instance is running).
  static bool isAlreadyRunning(const char *name, const char *lockFolder);
  // "__vandu_default_wclass_" until isAlreadyRunning chose one.
  static const char *getClassName();

  virtual ~KWindow() = default;

  // Before creation: let full screen keep the picture's aspect ratio on any desktop.
  virtual void setAspectCorrection(bool on) = 0;
  // Minimums that createGameWindow checks (defaults 512-pixel textures, 4 MB of video memory
  // when the driver tells it); flags bit 0: render targets are required.
  virtual void setRequirements(int32_t minTextureSize, int32_t minVideoMemory, int32_t flags) = 0;
  virtual int32_t getDesktopWidth() = 0;
  virtual int32_t getDesktopHeight() = 0;
  virtual int32_t getRefreshRate() = 0;
  // Whether a window with a client area of this size fits the usable desktop.
  virtual bool fitsOnDesktop(int32_t width, int32_t height) = 0;
  // Creates the window, its GL 3.3 core context and the device; false (logged) on failure.
  virtual bool createGameWindow(int32_t width, int32_t height, int32_t depth, bool windowed,
                                const char *title) = 0;
  virtual bool toggleFullScreen(bool fullScreen) = 0;
  virtual bool isFullScreen() = 0;
  virtual void setTitle(const char *title) = 0;
  // 1 shows the frame as drawn; below 1 darkens it at the flip.
  virtual void setFadeLevel(float level) = 0;
  // Plain text on the clipboard, or null; valid until the next call.
  virtual const char *getClipboardText() = 0;
  // Puts UTF-8 text on the clipboard; false when there is no clipboard.
  virtual bool setClipboardText(const char *text) {
    (void)text;
    return false;
  }

  virtual bool isQuitRequested() = 0;
  virtual void setQuitRequested(bool quit) = 0;
  virtual void terminate() = 0;
  virtual bool hasFocus() = 0;
  virtual void *getNativeHandle() = 0;
  virtual bool isWidescreen() = 0;
  virtual void minimize() = 0;
  virtual void restore() = 0;

  virtual int32_t getWidth() = 0;
  virtual int32_t getHeight() = 0;
  virtual int32_t getAreaWidth() = 0;
  virtual int32_t getAreaHeight() = 0;
  virtual int32_t getColorDepth() = 0;
  // Device facts: total video memory in KB rounded up (0 when unknown), the adapter's name
  // (copied, always terminated), the largest texture, and non-square texture support.
  virtual int32_t getVideoMemoryKB() = 0;
  virtual void getAdapterName(char *buffer, int32_t size) = 0;
  virtual void getMaxTextureSize(int32_t &width, int32_t &height) = 0;
  virtual bool supportsNonSquareTextures() = 0;

  // 0: paced at the desktop refresh rate when windowed; negative: unpaced, no vertical sync.
  virtual void setMaxFrameRate(int32_t rate) = 0;
  virtual void resetFrameTiming() = 0;
  // Mean duration of the last eight frames in milliseconds (16.666666666666668 while there is
  // none; always 10 on the headless virtual clock).
  virtual double getFrameTime() = 0;

  virtual void setClearColor(float red, float green, float blue, float alpha) = 0;
  virtual void setWorldView(float tx, float ty, float angle, float zoom, bool clear) = 0;
  virtual void setDefaultView() = 0;
  virtual void setClipRect(bool enabled, float x1, float y1, float x2, float y2) = 0;

  // Delivers every waiting event of the window system to the event handler.
  virtual void processMessages() = 0;
  // Presents the frame; with waitForFocus, blocks while the window is in the background.
  virtual void flipBackBuffer(bool waitForFocus) = 0;

  // Receives every KEvent; returning false consumes it.
  virtual void setEventHandler(KEventHandler handler) = 0;
  // Draw the engine's arrow instead of the system cursor.
  virtual void setSoftwareCursor(bool on) = 0;
  virtual bool isSoftwareCursorShown() = 0;
  // Writes the game area (scaled to width x height; 0 x 0 for the logical size) as an image
  // file of the codec type number.
  virtual bool saveBackBuffer(const char *path, int32_t type, int32_t width, int32_t height) = 0;
  // Full screen: windowed now, full screen again at the next flip (before message boxes).
  virtual void suspendFullScreen() = 0;

  // Queues scripted input; the next processMessages delivers it.
  virtual void injectInput(const KSyntheticInput &input) = 0;
};
