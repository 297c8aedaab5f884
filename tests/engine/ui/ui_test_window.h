// A KWindow for interface-element tests: a logical 1024 x 768 screen, a frame time the test
// sets, a clipboard in memory, and views handed to the renderer (when a device is open).
#pragma once

#include <string>

#include "engine/render/render_device.h"
#include "engine/window/window.h"

// A KWindow with fixed sizes and capabilities, no real display, and only the frame time, clipboard
// and world view doing anything.
class UiTestWindow final : public KWindow {
 public:
  // Returned by getFrameTime, so tests set the time one update advances animations by.
  double frameTime = 10;
  std::string clipboard;
  int views = 0;  // setWorldView calls

  void setAspectCorrection(bool) override {}
  void setRequirements(int32_t, int32_t, int32_t) override {}
  int32_t getDesktopWidth() override { return 1920; }
  int32_t getDesktopHeight() override { return 1080; }
  int32_t getRefreshRate() override { return 60; }
  bool fitsOnDesktop(int32_t, int32_t) override { return true; }
  bool createGameWindow(int32_t, int32_t, int32_t, bool, const char *) override { return true; }
  bool toggleFullScreen(bool) override { return true; }
  bool isFullScreen() override { return false; }
  void setTitle(const char *) override {}
  void setFadeLevel(float) override {}
  // An empty clipboard is reported as null rather than an empty string.
  const char *getClipboardText() override { return clipboard.empty() ? nullptr : clipboard.c_str(); }
  bool setClipboardText(const char *text) override {
    clipboard = text;
    // Storing always succeeds.
    return true;
  }
  bool isQuitRequested() override { return false; }
  void setQuitRequested(bool) override {}
  void terminate() override {}
  bool hasFocus() override { return true; }
  void *getNativeHandle() override { return nullptr; }
  bool isWidescreen() override { return false; }
  void minimize() override {}
  void restore() override {}
  // The window and its drawing area are both 1024 x 768, while the desktop reports 1920 x 1080.
  int32_t getWidth() override { return 1024; }
  int32_t getHeight() override { return 768; }
  int32_t getAreaWidth() override { return 1024; }
  int32_t getAreaHeight() override { return 768; }
  int32_t getColorDepth() override { return 32; }
  int32_t getVideoMemoryKB() override { return 0; }
  void getAdapterName(char *buffer, int32_t size) override {
    // Writes an empty name only when the buffer has room for the terminator.
    if (size > 0) buffer[0] = 0;
  }
  void getMaxTextureSize(int32_t &width, int32_t &height) override { width = height = 4096; }
  bool supportsNonSquareTextures() override { return true; }
  void setMaxFrameRate(int32_t) override {}
  void resetFrameTiming() override {}
  double getFrameTime() override { return frameTime; }
  void setClearColor(float, float, float, float) override {}
  void setWorldView(float tx, float ty, float angle, float zoom, bool clear) override {
    views++;
    // Counts the call, then forwards it to KRenderDevice.
    KRenderDevice::setWorldView(tx, ty, angle, zoom, clear);
  }
  // The default view: no offset, no angle, zoom 1 and no clear; unlike setWorldView it is not
  // counted.
  void setDefaultView() override { KRenderDevice::setWorldView(0, 0, 0, 1, false); }
  void setClipRect(bool, float, float, float, float) override {}
  void processMessages() override {}
  void flipBackBuffer(bool) override {}
  void setEventHandler(KEventHandler) override {}
  void setSoftwareCursor(bool) override {}
  bool isSoftwareCursorShown() override { return false; }
  // Saving the back buffer always fails.
  bool saveBackBuffer(const char *, int32_t, int32_t, int32_t) override { return false; }
  void suspendFullScreen() override {}
  void injectInput(const KSyntheticInput &) override {}
};
