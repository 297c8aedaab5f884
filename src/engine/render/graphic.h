// KGraphic: a picture on the graphics device and every way of drawing it.
#pragma once

#include <cstdint>

struct KImage;

// Process-wide renderer kinds. Every known kind is served by the OpenGL back-end here.
constexpr int32_t K_RENDERER_DIRECT3D8 = 0;
constexpr int32_t K_RENDERER_OPENGL = 1;
constexpr int32_t K_RENDERER_DIRECT3D9 = 3;

// Load modes of loadFromFile / loadFromMemory.
constexpr int32_t K_LOAD_UPLOAD = 0;          // decode and upload
constexpr int32_t K_LOAD_DECODE_ONLY = 1;     // decode, keep the pixels in the image, no texture
constexpr int32_t K_LOAD_UPLOAD_DECODED = 2;  // upload the pixels kept by an earlier mode-1 load

// Filters, wrap modes and blend presets.
constexpr int32_t K_FILTER_POINT = 0;
constexpr int32_t K_FILTER_LINEAR = 1;
constexpr int32_t K_WRAP_CLAMP = 0;
constexpr int32_t K_WRAP_REPEAT = 1;
constexpr int32_t K_WRAP_MIRROR = 2;

// Offered every captured pixel by grabBackBuffer; may change the three bytes.
using KPixelCallback = void (*)(int32_t x, int32_t y, uint8_t *blue, uint8_t *green, uint8_t *red);

// Coordinates are logical game pixels (origin top-left, y down); source regions are picture pixels
// (x1, y1, x2, y2) with x2, y2 exclusive; angles in degrees, counter-clockwise on screen.
// Fx pivots are the destination's centre plus (centreX, centreY).
class KGraphic {
 public:
  // A new empty picture for the current renderer kind; null for an unknown kind.
  static KGraphic *create();
  static void setRendererKind(int32_t kind);
  static int32_t getRendererKind();

  virtual ~KGraphic() = default;
  // Reads the file through KResource and continues as loadFromMemory; false when missing.
  virtual bool loadFromFile(const char *path, int32_t mode = K_LOAD_UPLOAD) = 0;
  // The codec is chosen by the extension of name.
  virtual bool loadFromMemory(const char *name, const uint8_t *data, uint32_t size,
                              int32_t mode = K_LOAD_UPLOAD) = 0;
  // Pixels in the picture layout (alpha 24-31, red 16-23, green 8-15, blue 0-7); copied and kept.
  virtual bool loadFromPixels(const uint32_t *pixels, int32_t width, int32_t height,
                              bool highQuality, bool hasAlpha) = 0;
  // Back to empty; the picture stays usable for a later load.
  virtual void release() = 0;
  virtual bool createRenderTarget(int32_t width, int32_t height, bool highQuality, bool hasAlpha,
                                  bool withDepth) = 0;
  // The next beginRenderToTarget clears the target to transparent black.
  virtual void requestClear() = 0;
  virtual void beginRenderToTarget() = 0;
  virtual void endRenderToTarget() = 0;
  // True once after the target's contents were lost.
  virtual bool takeTargetLost() = 0;
  // The game area of the back buffer becomes this picture (high quality, no alpha).
  virtual bool grabBackBuffer(KPixelCallback callback) = 0;
  virtual float getWidth() = 0;
  virtual float getHeight() = 0;
  virtual float getTextureWidth() = 0;
  virtual float getTextureHeight() = 0;
  virtual void setSmoothing(bool smooth) = 0;
  // Presets: 0 and 4 additive, 1 normal, 2 premultiplied, 3 erase, 5 multiply; others ignored.
  virtual void setBlendMode(int32_t mode) = 0;
  // Factor numbers 0-10 (see blend.h).
  virtual void setBlendFactors(int32_t source, int32_t destination) = 0;
  virtual void setWrapMode(int32_t mode) = 0;
  // Each clamped to 0..1; modulates every textured draw.
  virtual void setColor(float red, float green, float blue, float alpha) = 0;

  // Untextured shapes, blended with the picture's factors; colours 0..1.
  virtual void drawPoint(float x, float y, float red, float green, float blue, float alpha) = 0;
  virtual void drawLine(float x1, float y1, float x2, float y2, float red, float green, float blue,
                        float alpha) = 0;
  virtual void fillRect(float x1, float y1, float x2, float y2, float red, float green, float blue,
                        float alpha) = 0;
  // Corners in order around the quad.
  virtual void fillQuad(float x1, float y1, float x2, float y2, float x3, float y3, float x4,
                        float y4, float red, float green, float blue, float alpha) = 0;

  virtual void drawRegion(float sx1, float sy1, float sx2, float sy2, int16_t dx, int16_t dy,
                          bool flipX, bool flipY) = 0;
  virtual void drawRegionFx(float sx1, float sy1, float sx2, float sy2, int16_t dx, int16_t dy,
                            float angle, float zoom, bool flipX, bool flipY, float centreX,
                            float centreY) = 0;
  virtual void drawRegionBlended(float sx1, float sy1, float sx2, float sy2, int16_t dx, int16_t dy,
                                 bool flipX, bool flipY) = 0;
  virtual void drawRegionBlendedFx(float sx1, float sy1, float sx2, float sy2, int16_t dx,
                                   int16_t dy, float angle, float zoom, float alpha, bool flipX,
                                   bool flipY, float centreX, float centreY) = 0;
  // Source and destination quads given corner by corner in order around them; blended.
  virtual void drawRegionToQuad(float sx1, float sy1, float sx2, float sy2, float sx3, float sy3,
                                float sx4, float sy4, float dx1, float dy1, float dx2, float dy2,
                                float dx3, float dy3, float dx4, float dy4) = 0;
  virtual void drawRegionStretchedFx(float sx1, float sy1, float sx2, float sy2, float dx1,
                                     float dy1, float dx2, float dy2, float alpha, float angle,
                                     bool flipX, bool flipY, float centreX, float centreY) = 0;
  virtual void drawRegionF(float sx1, float sy1, float sx2, float sy2, float dx, float dy,
                           bool flipX, bool flipY) = 0;
  virtual void drawRegionFxF(float sx1, float sy1, float sx2, float sy2, float dx, float dy,
                             float angle, float zoom, bool flipX, bool flipY, float centreX,
                             float centreY) = 0;
  virtual void drawRegionBlendedF(float sx1, float sy1, float sx2, float sy2, float dx, float dy,
                                  bool flipX, bool flipY) = 0;
  virtual void drawRegionBlendedFxF(float sx1, float sy1, float sx2, float sy2, float dx, float dy,
                                    float angle, float zoom, float alpha, bool flipX, bool flipY,
                                    float centreX, float centreY) = 0;
  // The region modulated by the mask picture's region; both stretched to the destination.
  virtual void drawRegionMasked(float sx1, float sy1, float sx2, float sy2, KGraphic *mask,
                                float mx1, float my1, float mx2, float my2, float dx1, float dy1,
                                float dx2, float dy2, bool flipX, bool flipY) = 0;
  // Divisors turning source pixels into texture coordinates.
  virtual float getTexCoordWidth() = 0;
  virtual float getTexCoordHeight() = 0;
  virtual KImage *getImage() = 0;
};
