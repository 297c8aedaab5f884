// KRenderDevice: the process-wide OpenGL device state that the window drives and pictures draw with.
#pragma once

#include <cstdint>

struct KImage;

// Slots of the format tables, in the order the window logs them.
constexpr int32_t K_FORMAT_X8R8G8B8 = 0;
constexpr int32_t K_FORMAT_A8R8G8B8 = 1;
constexpr int32_t K_FORMAT_DXT1 = 2;
constexpr int32_t K_FORMAT_DXT5 = 3;

// What the device offers, read by init().
struct KRenderCaps {
  bool s3tc = false;               // DXT1/DXT5 blocks upload compressed (else decoded on the CPU)
  bool nonSquareTextures = true;   // texture sides may differ
  int32_t maxTextureWidth = 0;
  int32_t maxTextureHeight = 0;
  uint32_t videoMemoryBytes = 0;   // 0 when the driver does not say
  bool textureFormats[4] = {};     // per K_FORMAT_*: usable for pictures
  bool targetFormats[4] = {};      // per K_FORMAT_*: usable for render targets
  char adapterName[256] = {};      // the driver's renderer text
};

class KRenderDevice {
 public:
  // Call once a GL 3.3 core context is current: builds shaders and buffers, reads the caps,
  // resets the state cache. withDepth: render targets asking for depth get a depth buffer.
  // False (logged) when the context is unusable.
  static bool init(bool withDepth);
  // Releases every picture texture, batch buffer and device object; the context must still be current.
  static void shutdown();
  static bool isReady();
  static const KRenderCaps &getCaps();
  // Test hook: pretend the device has no S3TC / no non-square textures (between init and loads).
  static void overrideCaps(bool s3tc, bool nonSquareTextures);

  // The window's own framebuffer, width x height pixels, becomes the back buffer; the game
  // area is all of it until setGameArea.
  static void useWindowBackBuffer(int32_t width, int32_t height);
  // Headless runs and tests: an offscreen framebuffer of width x height becomes the back buffer
  // (game area as above).
  static bool useOffscreenBackBuffer(int32_t width, int32_t height);
  // Where the logical picture (logicalWidth x logicalHeight) lands in the back buffer, in back-buffer
  // pixels from the top-left (letterboxing); scale = area width / logical width.
  static void setGameArea(int32_t logicalWidth, int32_t logicalHeight, int32_t left, int32_t top,
                          int32_t width, int32_t height, float scale);

  // Start of a frame (after present): back buffer bound, viewport = game area, the window's view
  // applied again, state cache reset.
  static void beginFrame();
  // End of a frame (before present): ends every render target left open, logging
  // "D3D8: missing endRenderToTarget" for each, and clears every batch's pending state.
  static void endFrame();
  // Waits until the driver has drawn everything asked of it. A frame without a swap (the
  // offscreen surface) calls it, so each frame's drawing is paid within that frame as on screen.
  static void finishFrame();

  static void setClearColor(float red, float green, float blue, float alpha);
  // The window's 2D view: about the centre of the current target, rotate by angle degrees
  // (counter-clockwise on screen), zoom, translate by (tx, ty). clear: fill with the clear colour.
  static void setWorldView(float tx, float ty, float angle, float zoom, bool clear);
  // enabled: drawing only inside this logical rectangle (clamped to the logical area);
  // disabled: the whole game area.
  static void setClipRect(bool enabled, float x1, float y1, float x2, float y2);
  // Paints the back buffer outside the game area opaque black (letterbox / pillarbox bars).
  static void clearOutsideGameArea();
  // Blends this colour over the whole game area whatever the view (the fade veil).
  static void fillGameArea(float red, float green, float blue, float alpha);

  // Reads the game area of the back buffer, resampled to width x height (0: the logical size);
  // pixels in the encoder layout (red in bits 0-7), alpha 255. False (logged) on failure.
  static bool captureGameArea(KImage *image, int32_t width, int32_t height);
  // Captures as above and writes it to path encoded as image type K_IMAGE_*; logs
  // "D3D8: failed to encode image in format %d for saveBackBuffer" when encoding fails.
  static bool saveGameArea(const char *path, int32_t type, int32_t width, int32_t height);

  // Forgets every cached device state so that the next draw sets it again.
  static void resetStateCache();
  // Device draw calls made since init (benchmarks and tests).
  static uint32_t getDrawCallCount();
};
